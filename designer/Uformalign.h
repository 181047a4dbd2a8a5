// The object alignment window "物体对齐", shown non-modally and kept on top: each OK sends the
// chosen horizontal and vertical alignment, so several can be sent in a row.
#pragma once

#include "designer/PlanDialogHost.h"

#include <QDialog>

#include <array>
#include <string>

class QPushButton;
class QRadioButton;

namespace designer {

class TFormAlign : public QDialog {
public:
    explicit TFormAlign(QWidget* parent = nullptr);

    PlanDialogHost Host;
    std::string HorizontalAlign = "none";  // none, left, right, center, link
    std::string VerticalAlign = "none";    // none, top, bottom, center, link

    // 不变, 左对齐, 右对齐, 中心对齐, 左右相接
    std::array<QRadioButton*, 5> HorizontalButtons{};
    // 不变, 上对齐, 下对齐, 中心对齐, 上下相接
    std::array<QRadioButton*, 5> VerticalButtons{};
    QPushButton* BitBtn1;

    void RadioButton1Click();
    void RadioButton4Click();
    void BitBtn1Click();  // sends setalign_command
};

}  // namespace designer
