// The door and window dialog.
#include "designer/Uformwindoor.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormWindoor::TFormWindoor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWindoor"));
    setWindowTitle(QStringLiteral("门窗参数"));
    auto* rows = new QFormLayout(this);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
