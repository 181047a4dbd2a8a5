// The object alignment window.
#include "designer/Uformalign.h"

#include "designer/FormParts.h"

#include <QFormLayout>

namespace designer {

TFormAlign::TFormAlign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAlign"));
    setWindowTitle(QStringLiteral("物体对齐"));
    auto* rows = new QFormLayout(this);
    (void)rows;
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace designer
