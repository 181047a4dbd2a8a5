// The seamless pattern tool: cross-fades the picture's edge strips so that it repeats without
// visible seams, showing the tile and a surface covered with it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace designer {

// Shows a picture centred, reduced with its proportions kept when it is larger, never enlarged.
class FittedPicture : public QWidget {
public:
    explicit FittedPicture(QWidget* parent = nullptr);
    void SetPicture(QImage picture);
    [[nodiscard]] const QImage& Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
};

class TFormFlower : public QDialog {
public:
    explicit TFormFlower(QWidget* parent = nullptr);

    // The picture to work on, set by the caller before showing.
    QImage SourcePicture;
    // The tile, read by the caller after OK.
    [[nodiscard]] const QImage& Tile() const { return Image1->Picture(); }

    FittedPicture* Image1;
    QGroupBox* GroupBox1;
    QSlider* Xtbar;
    QLineEdit* EditX;
    QLabel* Label3;
    QSlider* Ytbar;
    QLineEdit* EditY;
    QPushButton* ButtonOk;
    FittedPicture* Image2;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Recompute();
    void FillPreview(const QImage& tile);
};

}  // namespace designer
