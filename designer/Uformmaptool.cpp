// The image tool.
#include "designer/Uformmaptool.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormMaptool::TFormMaptool(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMaptool"));
    setWindowTitle(QStringLiteral("图案生成器"));
    auto* rows = new QFormLayout(this);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
