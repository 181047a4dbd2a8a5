// The room parameter dialog "房间参数": surfaces, pictures, colours, skirting, crown and waist
// lines, wall thickness, room name, top and ring ceiling of one room, wall, square column or
// floor. Created per use: the caller puts the plan's property record into ObjectPropertyText,
// hides the tabs that do not apply (SetTabVisible) and shows it; on OK ObjectPropertyText holds
// the rewritten record.
#pragma once

#include "designer/RoomParaValues.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace designer {

class TFormRoomPara : public QDialog {
    Q_OBJECT

public:
    explicit TFormRoomPara(QWidget* parent = nullptr);

    // The record under edit: read when the dialog is shown, rewritten by OK.
    std::string ObjectPropertyText;

    // A tab sheet's visibility in PageControl1 (VCL's TabVisible).
    void SetTabVisible(QWidget* sheet, bool visible);

    QTabWidget* PageControl1;
    QWidget* TabSheetFloor;  // "地面"
    QWidget* TabSheetWall;   // "墙面"
    QWidget* TabSheetWall1;  // "外墙面"
    QWidget* TabSheetTop;    // "顶面"

    QLabel* LabelRoomType;
    QComboBox* ComboBoxSType;
    QLabel* ImageFloor;
    QLineEdit* Editbmpw;
    QLineEdit* Editbmpl;

    QLabel* ImageWall;
    QLabel* ShapeWall;
    QLineEdit* Editwbmpw;
    QLineEdit* Editwbmpl;
    QCheckBox* CheckBoxTj;
    QCheckBox* CheckBoxTh;
    QCheckBox* CheckBoxYao;
    QLineEdit* EditYaoh;
    QLineEdit* EditYaoz;
    QLabel* ImageYao;
    QCheckBox* CheckBoxBool;
    QLineEdit* EditThick;

    QCheckBox* CheckBoxSame;
    QLabel* ImageWall1;
    QLabel* ShapeWall1;
    QLineEdit* Editwbmpw1;
    QLineEdit* Editwbmpl1;
    QCheckBox* CheckBoxTj1;
    QCheckBox* CheckBoxTh1;
    QCheckBox* CheckBoxYao1;
    QLineEdit* EditYaoh1;
    QLineEdit* EditYaoz1;
    QLabel* ImageYao1;

    QLabel* ImageTop;
    QLabel* ShapeTop;
    QLineEdit* Edittbmpw;
    QLineEdit* Edittbmpl;
    QCheckBox* CheckBoxMakeTop;
    QLabel* LabelTopZpos;
    QLineEdit* EditTopZpos;
    QCheckBox* CheckBoxRingTh;
    QLineEdit* EditRingThick;
    QLineEdit* EditRingDepth;
    QCheckBox* CheckBoxCao;
    QCheckBox* CheckBoxTopline;

    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    // Handlers.
    void FormCreate();
    void BitBtn1Click();
    void CheckBoxYaoClick();
    void CheckBoxYao1Click();
    void CheckBoxSameClick();
    void ShapeMouseDown(QLabel* shape);
    void ImageClick(QLabel* image);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFloorTab();
    void BuildWallTab();
    void BuildWall1Tab();
    void BuildTopTab();
    void ShowValues();
    void CommitEdits();
    void ShowPicture(QLabel* image, const RoomParaPicture& picture);
    void ShowColour(QLabel* shape, std::uint32_t colour);

    // A whole-number edit and the value it feeds, held within [low, high] when it is left.
    struct NumberEdit {
        QLineEdit* edit;
        int RoomParaValues::*value;
        int low;
        int high;
    };
    void NumberEditExit(const NumberEdit& bound);

    std::vector<NumberEdit> numberEdits;
    RoomParaValues values;
    bool read = false;
};

}  // namespace designer
