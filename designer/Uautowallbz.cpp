// The automatic wall dimension dialog.
#include "designer/Uautowallbz.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormAutoWallBz::TFormAutoWallBz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAutoWallBz"));
    setWindowTitle(QStringLiteral("户型墙体标注"));
    auto* rows = new QFormLayout(this);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
