// The picture viewer.
#include "designer/Uformimage.h"

#include "designer/FormParts.h"
#include "designer/Uformhxpreview.h"

#include <QVBoxLayout>

namespace designer {

// Builds a 648 by 514 window filled to its edges by one PictureCanvas, so a resized window refits
// the picture that a caller puts into ImageParts.
TFormHxImage::TFormHxImage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHxImage"));
    setWindowTitle(QStringLiteral("图片查看"));
    resize(648, 514);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    ImageParts = Named(new PictureCanvas(this), "ImageParts");
    rows->addWidget(ImageParts);
}

}  // namespace designer
