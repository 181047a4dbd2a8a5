// The size of a whole cabinet for the 定制 menu's "柜体尺寸...": width, height, depth and board
// thickness in mm, first as the selection text gives them.
#pragma once

#include "designer/CabinetCommandRules.h"

#include <QDialog>

#include <string_view>
#include <vector>

class QSpinBox;

namespace designer {

// Whether the selection is a whole cabinet (a composition): only then does the selection text
// hold the sizes the dialog starts from, rather than those of a door or board in it.
[[nodiscard]] bool SelectsWholeCabinet(std::string_view selection);

class CabinetSizeDialog : public QDialog {
public:
    // The fields start from the selection's "width", "height", "length" (its depth) and
    // "ThickNess" (18 when it gives none); for a part of a cabinet, from its cabinet's.
    explicit CabinetSizeDialog(std::string_view selection, QWidget* parent = nullptr);

    QSpinBox* EditWidth;
    QSpinBox* EditHeight;
    QSpinBox* EditDepth;
    QSpinBox* EditThickNess;

    // "Width", "Height", "Depth" and "ThickNess" of the fields the user changed: the selection
    // the fields started from may be older than the cabinet (its parameters set since), and a
    // size left as shown must not put an older value back. The library keeps a size not given.
    [[nodiscard]] CabinetAnswers Answers() const;

private:
    struct Field {
        const char* key;
        QSpinBox* box;
        int shown;
    };
    std::vector<Field> fields;
};

}  // namespace designer
