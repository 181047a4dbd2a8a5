// The array-copy dialog.
#include "designer/Uformarraycopy.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace designer {

TFormArrayCopy::TFormArrayCopy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormArrayCopy"));
    setWindowTitle(QStringLiteral("阵列复制"));
    auto* rows = new QFormLayout(this);
    EditDisX = Named(new QLineEdit(QStringLiteral("0"), this), "EditDisX");
    EditDisY = Named(new QLineEdit(QStringLiteral("0"), this), "EditDisY");
    EditCountX = Named(new QLineEdit(QStringLiteral("2"), this), "EditCountX");
    EditCountY = Named(new QLineEdit(QStringLiteral("2"), this), "EditCountY");
    rows->addRow(QStringLiteral("横向间距（mm）："), EditDisX);
    rows->addRow(QStringLiteral("纵向间距（mm）："), EditDisY);
    rows->addRow(QStringLiteral("横向数量（个）："), EditCountX);
    rows->addRow(QStringLiteral("纵向数量（个）："), EditCountY);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
