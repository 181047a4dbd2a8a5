// The scale dialog: actual and measured distance in mm and their ratio.
#pragma once

#include <QDialog>

class QLineEdit;

namespace designer {

class TFormHxresize : public QDialog {
public:
    explicit TFormHxresize(QWidget* parent = nullptr);

    QLineEdit* EditPrasize;   // actual distance, mm
    QLineEdit* EditViewsize;  // measured distance, mm
    double ScaleRatio = 1.0;  // actual / measured, after OK
};

}  // namespace designer
