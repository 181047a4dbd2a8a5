// The floor-plan picture preview.
#include "designer/Uformhxpreview.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QLabel>

namespace designer {

TFormHxPreview::TFormHxPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHxPreview"));
    setWindowTitle(QStringLiteral("户型图预览"));
    auto* rows = new QFormLayout(this);
    ImageMat = Named(new QLabel(this), "ImageMat");
    ImageMat->setScaledContents(true);
    ImageMat->setMinimumSize(320, 240);
    rows->addRow(ImageMat);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
