// The scale dialog.
#include "designer/Uhxresize.h"

#include "designer/FormParts.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace designer {

// Turns a real and a measured distance into a scale ratio and keeps the dialog open until that
// works. For example, 3000 over 1500 gives 2. A zero divisor is refused before dividing, and a
// quotient too large for a double is refused after it.
std::optional<double> DistanceRatio(std::string_view real, std::string_view measured)
{
    double a = 0;
    double b = 0;
    if (!platform::text::TryParseDouble(real, a) || !platform::text::TryParseDouble(measured, b) || b == 0)
        return std::nullopt;
    const double ratio = a / b;
    if (!std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

TFormHxresize::TFormHxresize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHxresize"));
    setWindowTitle(QStringLiteral("比例调整"));
    auto* rows = new QFormLayout(this);
    Label7 = Named(new QLabel(QStringLiteral("实际距离（毫米）"), this), "Label7");
    EditPrasize = Named(new QLineEdit(QStringLiteral("3000"), this), "EditPrasize");
    Label1 = Named(new QLabel(QStringLiteral("测量距离（毫米）"), this), "Label1");
    EditViewsize = Named(new QLineEdit(QStringLiteral("3000"), this), "EditViewsize");
    rows->addRow(Label7, EditPrasize);
    rows->addRow(Label1, EditViewsize);
    // The measured distance comes from the preview's line, not from typing.
    Label1->hide();
    // Though hidden and disabled, the field is still read by accept; left at its initial 3000
    // against a real distance of 3000, it gives a ratio of 1.
    EditViewsize->hide();
    EditViewsize->setEnabled(false);
    auto* buttons = AddOkCancelButtons(this, rows);
    BitBtn1 = Named(buttons->button(QDialogButtonBox::Ok), "BitBtn1");
    BitBtn1->setText(QStringLiteral("确定"));
    BitBtn3 = Named(buttons->button(QDialogButtonBox::Cancel), "BitBtn3");
    BitBtn3->setText(QStringLiteral("取 消"));
}

void TFormHxresize::accept()
{
    const auto ratio = DistanceRatio(EditPrasize->text().trimmed().toStdString(),
                                     EditViewsize->text().trimmed().toStdString());
    // Returning without the base accept keeps the dialog open and leaves Ratio as it was.
    if (!ratio) {
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    // Stored before the base call, which closes the dialog and emits accepted, so handlers of that
    // signal already see the new ratio.
    Ratio = *ratio;
    QDialog::accept();
}

}  // namespace designer
