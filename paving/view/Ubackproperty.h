// The background property dialog "属性" of the laying canvas: the background map (from a file),
// the size one copy of it covers, its rotation and offsets, or a plain colour instead. Every
// edit goes into the canvas at once and is drawn; there is no OK.
#pragma once

#include "paving/view/MaterialControls.h"

#include <QDialog>

class QPushButton;

namespace paving {

class TMyCanvas;

class TBackProperty : public QDialog {
public:
    TBackProperty(TMyCanvas& canvas, QWidget* parent = nullptr);

    MaterialControls Material;
    QPushButton* btncolor = nullptr;  // "纯色填充"

    void FillControls();
    void materialwidthChange();
    void materialheightChange();
    void anglebarChange();
    void meterialangleChange();
    void xposChange();
    void yposChange();
    void btnlocalClick();
    // "产品库": a product of the local database; its size texts become the map's size.
    void btnchangeClick();
    void btncolorClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The map taken: the canvas lays it (a plain colour had switched the map off) and the size
    // boxes show the texts, which their handlers take as the map's size.
    void TakeMap(PictureFile map, const QString& widthText, const QString& heightText);

    TMyCanvas& EditCanvas;
    bool Ready = false;
};

}  // namespace paving
