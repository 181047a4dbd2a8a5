// The frame-set choice of the 定制 menu's "换边框...": one of the sets the selected door can take.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

namespace designer {

class FrameSetDialog : public QDialog {
public:
    // Offers the set names; OK stays off when there are none.
    FrameSetDialog(const std::vector<std::string>& names, QWidget* parent = nullptr);

    QComboBox* ComboFrameGroup;

    // The name chosen now ("" with nothing to choose).
    [[nodiscard]] std::string Choice() const;
};

}  // namespace designer
