// A plain picture viewer: callers set its size, caption and picture and show it modally.
#pragma once

#include <QDialog>

namespace designer {

class PictureCanvas;

class TFormHxImage : public QDialog {
public:
    explicit TFormHxImage(QWidget* parent = nullptr);

    PictureCanvas* ImageParts;  // the picture, centred and fitted both ways
};

}  // namespace designer
