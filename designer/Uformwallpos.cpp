// The object position window.
#include "designer/Uformwallpos.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormWallPos::TFormWallPos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWallPos"));
    setWindowTitle(QStringLiteral("离墙距离"));
    auto* rows = new QFormLayout(this);
    (void)rows;
}

}  // namespace designer
