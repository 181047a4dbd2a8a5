// The simple room dialog "简单房间": a rectangular or L-shaped room's sides, turn, height, wall
// thickness and measuring method, in mm. The main window reads the controls after OK.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace designer {

class TFormRoom : public QDialog {
public:
    explicit TFormRoom(QWidget* parent = nullptr);

    QComboBox* ComboBox1;     // 0 "矩形房间", 1 "L形房间"
    QComboBox* ComboBoxType;  // 0 "内墙", 1 "中轴"
    QLineEdit* EditAL;
    QLineEdit* EditBL;
    QLineEdit* EditCL;
    QLineEdit* EditDL;
    QComboBox* ComboBox2;  // the turn: "0", "90", "180", "270"
    QLineEdit* EditHeight;
    QLineEdit* EditThick;
    QPushButton* BitBtnOk;
    QPushButton* BitBtnClose;
};

}  // namespace designer
