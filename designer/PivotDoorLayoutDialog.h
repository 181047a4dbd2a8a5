// The hinged-door layout the library asks for when a hinged door is dropped on a cabinet
// ("command=NewPivotDoor"): how the door covers the boards above, below, left and right of the
// opening, and one or two leaves; the answer goes back as the board layout command.
#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <string_view>

class QComboBox;
class QRadioButton;

namespace designer {

// The choice: each side's cover as the board layout codes it (0 covers the board, 1 half of it,
// 2 stops at its face), in the order up, down, left, right; and whether two leaves share it.
struct PivotDoorLayout {
    std::array<int, 4> covers{0, 0, 0, 0};
    bool twoLeaves = false;
};

class PivotDoorLayoutDialog : public QDialog {
public:
    explicit PivotDoorLayoutDialog(QWidget* parent = nullptr);

    std::array<QComboBox*, 4> ComboCovers;  // ComboUp, ComboDown, ComboLeft, ComboRight
    QRadioButton* RadioOneLeaf;
    QRadioButton* RadioTwoLeaves;

    [[nodiscard]] PivotDoorLayout Choice() const;
};

// The board layout command's text for the event's `GuiNode`, drop point and `XmlFile`: laid
// out at the point ("FindType=0"), the covers as "CoverType=up=..,down=..,left=..,right=..",
// "CountType=1" for two leaves. "" when the event names no composition or template.
[[nodiscard]] std::string PivotDoorLayoutText(std::string_view eventText, const PivotDoorLayout& layout);

}  // namespace designer
