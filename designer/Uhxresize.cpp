// The scale dialog.
#include "designer/Uhxresize.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace designer {

TFormHxresize::TFormHxresize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHxresize"));
    setWindowTitle(QStringLiteral("比例调整"));
    auto* rows = new QFormLayout(this);
    EditPrasize = Named(new QLineEdit(this), "EditPrasize");
    EditViewsize = Named(new QLineEdit(QStringLiteral("3000"), this), "EditViewsize");
    rows->addRow(QStringLiteral("实际尺寸（mm）："), EditPrasize);
    rows->addRow(QStringLiteral("测量尺寸（mm）："), EditViewsize);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
