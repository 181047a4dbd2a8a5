// The short-cut key window.
#include "designer/Uformkeyhelp.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormKeyHelp::TFormKeyHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKeyHelp"));
    setWindowTitle(QStringLiteral("三维快捷键"));
    auto* rows = new QFormLayout(this);
    (void)rows;
}

}  // namespace designer
