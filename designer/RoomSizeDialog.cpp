// The room size dialog.
#include "designer/RoomSizeDialog.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

namespace {

// The validator and the edit both get a Qt parent, so they go when the dialog does. While the user
// types, an empty field counts as unfinished input and not as refused input, so a side can stay
// blank.
QLineEdit* MillimetreEdit(QDialog* dialog, const char* name)
{
    auto* edit = Named(new QLineEdit(dialog), name);
    edit->setValidator(new QIntValidator(1, 1000000, edit));
    edit->setMinimumWidth(120);
    return edit;
}

}  // namespace

RoomSizeDialog::RoomSizeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RoomSizeDialog"));
    setWindowTitle(QStringLiteral("房间尺寸"));
    auto* rows = new QFormLayout(this);
    EditRoomWidth = MillimetreEdit(this, "EditRoomWidth");
    EditRoomLength = MillimetreEdit(this, "EditRoomLength");
    EditRoomHeight = MillimetreEdit(this, "EditRoomHeight");
    rows->addRow(QStringLiteral("宽(mm)："), EditRoomWidth);
    rows->addRow(QStringLiteral("长(mm)："), EditRoomLength);
    rows->addRow(QStringLiteral("高(mm)："), EditRoomHeight);
    // The box comes back with its standard buttons in place, and only their captions are replaced
    // here.
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
}

CabinetAnswers RoomSizeDialog::Choice() const
{
    // All three keys are present in every answer. The text is passed on unconverted, so an empty
    // field arrives as an empty value.
    return {{"RoomWidth", EditRoomWidth->text().toStdString()},
            {"RoomLength", EditRoomLength->text().toStdString()},
            {"RoomHeight", EditRoomHeight->text().toStdString()}};
}

}  // namespace designer
