// The floor-plan picture preview: the picture and its measured scale.
#pragma once

#include <QDialog>

class QLabel;

namespace designer {

class TFormHxPreview : public QDialog {
public:
    explicit TFormHxPreview(QWidget* parent = nullptr);

    QLabel* ImageMat;         // the picture
    double MmPerPixel = 1.0;  // millimetres per picture pixel, from the scale measurement
};

}  // namespace designer
