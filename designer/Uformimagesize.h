// The image size dialog: new width and height in pixels, optionally kept in proportion.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace designer {

class TFormImageSize : public QDialog {
public:
    explicit TFormImageSize(QWidget* parent = nullptr);

    // "确定": closes with OK unless the size is refused with its message.
    void accept() override;

    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QCheckBox* CheckBoxSame;
    QPushButton* ButtonOk;
    float AspectRatio = 1.0f;  // width / height of the picture
};

}  // namespace designer
