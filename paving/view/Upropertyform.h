// The object property dialog "属性" of a laid region: its name and place in millimetres, the
// material laid in it (picture, tile size, rotation, opacity, offsets) or a plain colour, and
// the size of a rectangle, circle, rectangular ring, circular ring or diamond. Every edit goes
// into the object at once and is drawn; there is no OK.
#pragma once

#include "paving/view/MaterialControls.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace paving {

class TMyCanvas;
class TObjectWD;

class TPropertyForm : public QDialog {
public:
    explicit TPropertyForm(QWidget* parent = nullptr);

    void SetObject(TObjectWD& object, TMyCanvas& canvas);

    QLineEdit* regionname = nullptr;
    QLineEdit* xposition = nullptr;
    QLineEdit* yposition = nullptr;
    QPushButton* btncolor = nullptr;
    MaterialControls Material;
    QGroupBox* RectGroup = nullptr;  // "矩形参数"
    QLineEdit* rectwidth = nullptr;
    QLineEdit* rectheight = nullptr;
    QCheckBox* CheckBoxRectXY = nullptr;
    QGroupBox* CircleGroup = nullptr;  // "圆形参数"
    QLineEdit* circleradius = nullptr;
    QGroupBox* RectRingGroup = nullptr;  // "矩形环参数"
    QLineEdit* rectringwidth = nullptr;
    QLineEdit* rectringheight = nullptr;
    QLineEdit* rectringthick = nullptr;
    QGroupBox* CircleRingGroup = nullptr;  // "圆形环参数"
    QLineEdit* circleringsmallradius = nullptr;
    QLineEdit* circleringbigradius = nullptr;
    QGroupBox* DiamondGroup = nullptr;  // "菱形参数"
    QLineEdit* diamondwidth = nullptr;
    QLineEdit* diamondheight = nullptr;

    void FillControls();
    void regionnameChange();
    void positionChange(bool horizontal);
    void materialSizeChange(bool width);
    void anglebarChange();
    void meterialangleChange();
    void alphabarChange();
    void alphatextChange();
    void offsetChange(bool horizontal);
    void rectwidthChange();
    void rectheightChange();
    void CheckBoxRectXYClick();
    void circleradiusChange();
    void rectringChange();
    void circleringChange();
    void diamondChange();
    void btnlocalClick();
    // "产品库": a product of the local database; its size texts become the tile size.
    void btnchangeClick();
    void btncolorClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowShapeGroup();
    // The picture into the object (and the preview), the size boxes showing the texts.
    void TakePicture(PictureFile taken, const QString& widthText, const QString& heightText,
                     std::string productRecord);
    [[nodiscard]] int Pixels(int mm) const;
    [[nodiscard]] QString MmText(double pixels) const;
    // A rebuilt shape: its bounds again, drawn.
    void Reshaped();

    TObjectWD* EditObject = nullptr;
    TMyCanvas* EditCanvas = nullptr;
    bool Ready = false;
    float HeightToWidth = 1.0f;
};

}  // namespace paving
