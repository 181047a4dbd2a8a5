// The array-copy dialog "阵列复制": counts and spacings of the copies; OK only with whole counts
// and numbers for the spacings.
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

    void accept() override;
};

}  // namespace designer
