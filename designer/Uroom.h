// The simple room dialog "简单房间": a rectangular or L-shaped room's sides, turn, height, wall
// thickness and measuring method, in mm, with a preview of the shape. OK only with whole numbers;
// the main window reads the controls after OK (Input, Command).
#pragma once

#include "designer/PlanObjectValues.h"

#include <QDialog>

#include <QList>

#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace planmovie {
class RoomShapePreview;
}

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
    planmovie::RoomShapePreview* ShockwaveFlash1;

    void ComboBox1Change();  // the shape: preview and the L-room's controls
    void ComboBox2Change();  // the turn: preview
    void SetPreviewVariable(std::string_view name, std::string_view value);

    [[nodiscard]] RoomWizardInput Input() const;
    void accept() override;

private:
    QList<QWidget*> lControls_;  // enabled for "L形房间" only
};

}  // namespace designer
