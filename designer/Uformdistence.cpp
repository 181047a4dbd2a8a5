// The distance dialog.
#include "designer/Uformdistence.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace designer {

TFormDistence::TFormDistence(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDistence"));
    setWindowTitle(QStringLiteral("复制间距"));
    auto* rows = new QFormLayout(this);
    Label1 = Named(new QLabel(QStringLiteral("模块间距（mm）："), this), "Label1");
    Edit1 = Named(new QLineEdit(QStringLiteral("0"), this), "Edit1");
    LabelX = Named(new QLabel(QStringLiteral("横向偏移（mm）："), this), "LabelX");
    EditX = Named(new QLineEdit(QStringLiteral("0"), this), "EditX");
    LabelY = Named(new QLabel(QStringLiteral("纵向偏移（mm）："), this), "LabelY");
    EditY = Named(new QLineEdit(QStringLiteral("0"), this), "EditY");
    rows->addRow(Label1, Edit1);
    rows->addRow(LabelX, EditX);
    rows->addRow(LabelY, EditY);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
