// The font dialog of the Qt backend, laid out as the Windows font dialog that the forms used:
// family, one of the four styles (Windows offers them for every font, synthesising where the
// font has no such face), size in points, strike-out, underline and colour.
#pragma once

#include "platform/ui/UiTypes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFont;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace platform::ui {

[[nodiscard]] QFont ToQFont(const FontSpec& chosen);

class FontChooser : public QDialog {
public:
    FontChooser(const FontSpec& initial, QWidget* parent);

    // The font as chosen so far. The initial family name stays as given ("黑体") unless the
    // user picks another family, even when Qt draws it with a substitute.
    [[nodiscard]] FontSpec Font() const;

    // The controls, for the colour button and for tests that act as the user.
    void SetColor(Rgb color);
    QFontComboBox* familyBox;
    QComboBox* styleBox;  // 常规, 倾斜, 粗体, 粗偏斜
    QComboBox* sizeBox;
    QCheckBox* strikeOutBox;
    QCheckBox* underlineBox;

private:
    void UpdateSample();

    QPushButton* colorButton;
    QLabel* sample;
    std::string initialName;
    bool familyChanged = false;
    Rgb color;
};

}  // namespace platform::ui
