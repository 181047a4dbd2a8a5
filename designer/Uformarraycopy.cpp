// The array-copy dialog.
#include "designer/Uformarraycopy.h"

#include "designer/FormParts.h"
#include "designer/Upubfuntion.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

// Asks for the spacing and the number of copies in two directions, starting from 0 mm and 2
// copies. accept closes the dialog only when all four texts parse, and it keeps no parsed number,
// so the texts in the edits are the result.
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
    AddOkButton(this, rows)->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
}

void TFormArrayCopy::accept()
{
    // Each check overwrites these two; only whether the parse succeeded counts.
    int count = 0;
    double distance = 0;
    const auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
    // The first text that fails ends the checks. Returning without QDialog::accept leaves the
    // dialog open with the typed texts in place.
    if (!TryStrToInt(text(EditCountX), count) || !TryStrToInt(text(EditCountY), count)
        || !platform::text::TryParseDouble(text(EditDisX), distance)
        || !platform::text::TryParseDouble(text(EditDisY), distance)) {
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    QDialog::accept();
}

}  // namespace designer
