// The size of a whole cabinet for the 定制 menu's "柜体尺寸...": width, height, depth and board
// thickness in mm, as the 3D library reports the cabinet now.
#pragma once

#include "designer/CabinetCommandRules.h"

#include <QDialog>

#include <functional>
#include <string_view>
#include <vector>

class QPushButton;
class QSpinBox;

namespace designer {

// Whether the selection is a whole cabinet (a composition): only then does the selection text
// hold the sizes the dialog starts from, rather than those of a door or board in it.
[[nodiscard]] bool SelectsWholeCabinet(std::string_view selection);

class CabinetSizeDialog : public QDialog {
public:
    // The fields start from the cabinet's variables W, H, D and T in the library's report of the
    // picked group (`report`, "command=RefGroup&..&Params=.."): what its parameters were set to
    // since the pick. A size the report lacks comes from the selection's "width", "height",
    // "length" (its depth) and "ThickNess" (18 when it gives none); for a part of a cabinet, from
    // its cabinet's.
    CabinetSizeDialog(std::string_view selection, std::string_view report, QWidget* parent = nullptr);

    QSpinBox* EditWidth;
    QSpinBox* EditHeight;
    QSpinBox* EditDepth;
    QSpinBox* EditThickNess;
    QPushButton* ButtonOk;  // "确定": the sizes go to the library through Apply

    // "Width", "Height", "Depth" and "ThickNess" of the fields the user changed: the selection
    // the fields started from may be older than the cabinet (its parameters set since), and a
    // size left as shown must not put an older value back. The library keeps a size not given.
    [[nodiscard]] CabinetAnswers Answers() const;

    // Sends the changed sizes; false when the library refused them (it has told the user why):
    // the dialog then stays open with the values typed, to be corrected. Without it, or with
    // nothing changed, 确定 closes the dialog at once.
    std::function<bool(const CabinetAnswers&)> Apply;

    void accept() override;

private:
    struct Field {
        const char* key;
        QSpinBox* box;
        int shown;
    };
    std::vector<Field> fields;
};

}  // namespace designer
