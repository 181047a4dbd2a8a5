// The offset dialog.
#include "designer/Uoffsetcopy.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace designer {

TFormOffset::TFormOffset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOffset"));
    setWindowTitle(QStringLiteral("偏移复制"));
    auto* rows = new QFormLayout(this);
    Edit1 = Named(new QLineEdit(QStringLiteral("240"), this), "Edit1");
    rows->addRow(QStringLiteral("偏移距离（mm）："), Edit1);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
