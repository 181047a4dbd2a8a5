// The wardrobe dialog of the 定制 menu: which template, its size, how many equal bays and shelf
// rows, the style, and where along the selected wall it stands.
#pragma once

#include "designer/CabinetCommandRules.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace designer {

class WardrobeDialog : public QDialog {
public:
    // Offers `templates` (program-folder paths) by their base names.
    WardrobeDialog(const std::vector<std::string>& templates, QWidget* parent = nullptr);

    QComboBox* ComboTemplate;
    QSpinBox* EditWidth;
    QSpinBox* EditHeight;
    QSpinBox* EditDepth;
    QSpinBox* EditCountX;
    QSpinBox* EditCountY;
    QComboBox* ComboStyle;
    QComboBox* ComboPosType;
    QSpinBox* EditDistance;

    // What the fields hold now.
    [[nodiscard]] WardrobeChoice Choice() const;
    // The fields set from earlier answers (a template no longer offered leaves the one shown).
    void SetChoice(const WardrobeChoice& choice);
};

}  // namespace designer
