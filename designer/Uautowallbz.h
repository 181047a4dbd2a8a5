// The automatic wall dimension dialog "户型墙体标注", created per use: the side and the kind of size.
#pragma once

#include <QDialog>

#include <array>

class QRadioButton;

namespace designer {

class TFormAutoWallBz : public QDialog {
public:
    explicit TFormAutoWallBz(QWidget* parent = nullptr);

    int Side = 4;           // 1 left, 2 below, 3 right, 4 above
    int DimensionKind = 1;  // 1 inner wall size, 2 axis size

    // By side number minus one: 左侧, 下侧, 右侧, 上侧.
    std::array<QRadioButton*, 4> SideButtons{};
    QRadioButton* RButton1;  // 内墙尺寸
    QRadioButton* RButton2;  // 轴线尺寸

    void RBupClick();
    void RButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace designer
