// The object property panel "物体属性": a frameless, shaped panel beside the point where an
// object was selected, with a pointer toward it. It shows the product's name, number, price,
// seller and picture and the object's size, position and rotation; edits go back to the plan
// editor or to the 3D library.
#pragma once

#include "designer/ObjectPanelRules.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace designer {

class TFormMain;
class UpDown;

class TFormPop : public QWidget {
public:
    // `main` gives the view, the movie, the 3D library, the folders and the preview window.
    explicit TFormPop(TFormMain& main);

    std::string ObjectText;
    QPoint PointerPoint;
    QPoint AnchorPoint{600, 400};
    bool FirstShow = true;
    // Shows the product's large photo (the picture viewer's entry point); none: nothing shown.
    std::function<void(const std::string& path)> ShowPhoto;

    QWidget* ShapeWin;
    QLabel* ImageRight;
    QLabel* LabelCaption;
    QToolButton* SpeedButton2;
    QLabel* LabelPartsName;
    QLabel* LabelPartsNumber;
    QLabel* LabelPartsPrice;
    QLabel* LabelSalesName;
    QLabel* PanelImage;
    QLabel* ImageParts;
    QToolButton* SButtonBuy;
    QWidget* GroupProduct;  // the product rows and 购买
    QWidget* LowerBlock;    // 尺寸, 位置, 转角 and the buttons
    QLineEdit* EditLength;
    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QLineEdit* EditXpos;
    QLineEdit* EditYpos;
    QLineEdit* EditZpos;
    QLineEdit* EditRot;
    QToolButton* SButtonProp;
    QToolButton* SButton3D;

    // Places the panel and fills it from the object text.
    void LoadObjectInfo();

    // Handlers.
    void EditXposExit(QLineEdit* edit);
    void EditXposEnter(QLineEdit* edit);
    void SpeedButton2Click();
    void ImagePartsClick();
    void SButtonPropClick();
    void SButton3DClick();
    void SButtonBuyClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void ShowPicture();
    [[nodiscard]] std::array<QLineEdit*, 7> Edits() const
    {
        return {EditXpos, EditYpos, EditZpos, EditLength, EditWidth, EditHeight, EditRot};
    }

    TFormMain& main;
    QRect body = PopShapeRect;  // ShapeWin's place: shorter without the product rows
    bool lengthFromWidth = false;  // 长 is the record's `width`, 宽 its `length` (PopButtons)
};

}  // namespace designer
