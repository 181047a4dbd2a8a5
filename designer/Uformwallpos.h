// The object-to-wall distance window "离墙距离", shown non-modally: the selected object's distances
// to the walls behind, in front, left and right; a changed distance moves the object at once. A
// tool window of its parent, kept above it while the user works in the view, in a fixed frame
// holding its whole layout.
#pragma once

#include "designer/PlanDialogHost.h"
#include "designer/PlanObjectValues.h"

#include <QDialog>

#include <array>
#include <string>

class QSpinBox;

namespace designer {

class TFormWallPos : public QDialog {
public:
    explicit TFormWallPos(QWidget* parent = nullptr);

    // The movie's record in the plan view, the NodeWallPos event text in the 3D view.
    std::string PositionText;
    PlanDialogHost Host;

    // Takes a new record and shows it: read again in place while the window shows, else shown.
    void ShowPosition(const std::string& text);
    // The selection may have changed or moved (a click, a move, the end of a drag): while the
    // window shows, it asks the view showing, the library or the plan editor, for the distances
    // again once the current event is done (several ask once).
    void FollowSelection();

    QSpinBox* EditBpos;
    QSpinBox* EditFpos;
    QSpinBox* EditLpos;
    QSpinBox* EditRpos;

    // Applies the side's edit (1 B, 2 F, 3 L, 4 R) and sends it.
    void ApplySide(int side);
    // "type=<side>&dis=<text>": to the 3D library in the 3D view, else to the plan editor.
    void SendDistance(int side, const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] std::array<QSpinBox*, 4> Edits() const { return {EditBpos, EditFpos, EditLpos, EditRpos}; }
    void ShowValues();

    WallPosValues values_;
    bool askPending_ = false;
};

}  // namespace designer
