// The frame-set dialog.
#include "designer/FrameSetDialog.h"

#include "designer/FormParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace designer {

FrameSetDialog::FrameSetDialog(const std::vector<std::string>& names, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrameSetDialog"));
    setWindowTitle(QStringLiteral("换边框"));
    auto* rows = new QFormLayout(this);
    ComboFrameGroup = Named(new QComboBox(this), "ComboFrameGroup");
    // The first name added to an empty box becomes current by itself, so with names given Choice()
    // has an answer before the user touches the list.
    for (const std::string& name : names)
        ComboFrameGroup->addItem(QString::fromStdString(name));
    ComboFrameGroup->setMinimumWidth(180);
    rows->addRow(QStringLiteral("边框组合："), ComboFrameGroup);
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
    // Set once, after the names are in, since the count is read only here. With no names just
    // Cancel or closing the window is left.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ComboFrameGroup->count() > 0);
}

std::string FrameSetDialog::Choice() const
{
    return ComboFrameGroup->currentText().toStdString();
}

}  // namespace designer
