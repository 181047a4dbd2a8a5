// The settings dialog "参数设置": grid and snapping, wall drawing and 3D acceleration, and the
// shop's details, one page shown at a time by its caller. Created at start and kept: the values
// typed stay from one showing to the next. The grid values are kept in mm.
#pragma once

#include "designer/PlanDialogHost.h"
#include "designer/SnapSetValues.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace designer {

class TFormSnapSet : public QDialog {
    Q_OBJECT

public:
    explicit TFormSnapSet(QWidget* parent = nullptr);

    // A page's visibility in PageControl1 (VCL's TabVisible).
    void SetTabVisible(QWidget* sheet, bool visible);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "网格设置"
    QWidget* TabSheet2;  // "综合设置"
    QWidget* TabSheet3;  // "店面信息"
    QWidget* TabSheet4;  // "线形参数", a polyline's parameters: hidden, no caller shows it

    QLineEdit* EditGridSize;    // mm
    QLineEdit* EditGridExtent;  // mm
    QCheckBox* CheckBoxSnapGrid;
    QCheckBox* CheckBoxSnapCenter;
    QCheckBox* CheckBoxSnapEnd;
    QCheckBox* CheckBoxSnapEdge;
    QCheckBox* CheckBoxAlign;  // hidden
    QLineEdit* EditMinDis;     // mm, 200 to 500

    QRadioButton* RadioButtonMiddle;
    QRadioButton* RadioButtonInside;
    QRadioButton* RadioButtonOutside;
    QLineEdit* EditWallHeight;  // mm, filled by the main window's first showing
    QLineEdit* EditWallThick;
    QRadioButton* RadioButtonHard;
    QRadioButton* RadioButtonSoft;
    QPushButton* BitBtn1;  // "确认"

    QLineEdit* EditSaleName;
    QLineEdit* EditSaleAdd;
    QLineEdit* EditSaleTel;
    QLineEdit* EditSaleShop;  // hidden, written back unchanged
    QPushButton* Button1;     // "确定"

    QLineEdit* EditThickness;
    QCheckBox* CheckBoxClosed;
    QComboBox* ComboBoxVertNum;  // an item a vertex: its coordinates "x,y" in the item's data
    QLineEdit* EditVertPosX;     // mm
    QLineEdit* EditVertPosY;
    QComboBox* ComboBoxType;
    QPushButton* ButtonSelParts;  // "预算项目"
    QLineEdit* EditPartsName;     // read-only

    int GridSizeMm = 200;      // at least 100 once left or closed
    int GridExtentMm = 20000;  // at least 10000 once left or closed
    int LineThickness = 120;
    int VertexX = 0;
    int VertexY = 0;

    // The main window's movie variables (SnapMinDis).
    PlanDialogHost Host;

    // Handlers.
    void EditGridSizeChange();
    void EditGridExtentChange();
    void EditGridSizeExit();
    void EditGridExtentExit();
    void EditMinDisChange();
    void EditMinDisExit();
    void RadioButtonSoftClick();
    void BitBtn1Click();
    void Button1Click();
    void EditThicknessChange();
    void EditVertPosXChange();
    void EditVertPosYChange();
    void CheckBoxClosedClick();
    void ComboBoxVertNumChange();
    void EditVertPosXKeyDown(int key);
    void EditVertPosYKeyDown(int key);
    void ComboBoxTypeChange();

    // What the callers hand on: the grid page's variables against the movie's grid values, the
    // wall-drawing choice, and the general and shop pages' quva3d.ini values.
    [[nodiscard]] MovieAssignments GridPageAssignments(std::string_view movieGridSize,
                                                       std::string_view movieGridExtent) const;
    [[nodiscard]] std::string DrawWallType() const;
    void StoreGeneralSettings(StringList& ini) const;
    void ShowShopInfo(const StringList& ini);
    void StoreShopInfo(StringList& ini) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGridPage();
    void BuildGeneralPage();
    void BuildShopPage();
    void BuildPolylinePage();
    // The chosen vertex item takes the coordinate edits' texts, "x,y".
    void StoreVertexText();
    // A grid edit's text as its value; a non-number puts the value back with a message.
    void GridEditExit(QLineEdit* edit, int& value, int minimum);
    [[nodiscard]] ShopInfo ShopTexts() const;

    int minDisMm = 200;
    QString wallHeightShown;
    QString wallThickShown;
};

}  // namespace designer
