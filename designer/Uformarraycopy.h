// The array-copy dialog: counts and spacings of the copies.
#pragma once

#include <QDialog>

class QLineEdit;

namespace designer {

class TFormArrayCopy : public QDialog {
public:
    explicit TFormArrayCopy(QWidget* parent = nullptr);

    QLineEdit* EditCountX;
    QLineEdit* EditCountY;
    QLineEdit* EditDisX;  // mm
    QLineEdit* EditDisY;  // mm
};

}  // namespace designer
