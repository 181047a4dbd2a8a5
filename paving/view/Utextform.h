// The text dialog "文字": the text, its font and colour, and its angle. Every change is written
// into the text at once and the canvas redrawn; "确定" refuses an empty text.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace paving {

class TMyCanvas;
class TText;

class Ttextform : public QDialog {
public:
    explicit Ttextform(QWidget* parent = nullptr);

    // The text box takes the text's words and the angle box its angle.
    void Setup(TText& text, TMyCanvas& canvas);

    QLabel* Label1 = nullptr;
    QLineEdit* textbox = nullptr;
    QPushButton* btncolor = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* angle = nullptr;
    QPushButton* btnok = nullptr;

    void textboxChange();
    void btncolorClick();
    void angleChange();
    void btnokClick();

private:
    // Measure, outline and redraw after an edit.
    void Refresh();

    TText* text = nullptr;
    TMyCanvas* canvas = nullptr;
};

}  // namespace paving
