// The select-by-name dialog.
#include "designer/Uselbyname.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormSelByName::TFormSelByName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelByName"));
    setWindowTitle(QStringLiteral("选择物体"));
    auto* rows = new QFormLayout(this);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
