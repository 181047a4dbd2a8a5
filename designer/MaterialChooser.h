// The chooser of the bundled material library ("选择材料"): materials by category with their
// thumbnails, name, size and price. It answers what the online catalogue page answers: the
// chosen material's product record.
#pragma once

#include "designer/MaterialLibrary.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace designer {

class MaterialChooser : public QDialog {
public:
    // Shows the materials of `category` first (every material for a category it does not offer).
    MaterialChooser(std::vector<LibraryMaterial> materials, const std::string& category, QWidget* parent = nullptr);

    // The record of the selected material; nothing while none is selected.
    [[nodiscard]] std::optional<std::string> ChosenRecord() const;

    QListWidget* ListCategory;
    QListWidget* ListMaterials;
    QLabel* LabelInfo;
    QDialogButtonBox* Buttons;

private:
    void ShowCategory();
    void ShowSelection();

    std::vector<LibraryMaterial> materials;
};

// Shows the chooser over the program folder's library modally: the chosen record, or nothing when
// the user cancelled or the library is empty (then a message names the missing list).
[[nodiscard]] std::optional<std::string> ChooseLibraryMaterial(const std::string& programFolder,
                                                               const std::string& category);

}  // namespace designer
