// Doors (and other single-cabinet templates) dropped onto a cabinet of a whole-cabinet
// composition: the track check, the old front doors replaced, the door sized to the opening and
// laid out in as many leaves as the opening takes or the user answers; later laid again when the
// composition's size changes.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <vector3d.h>

#include <memory>
#include <optional>
#include <string_view>

namespace lib3d {

// How many leaves a dropped door is laid in, asked of the user on a free composition (grade 0)
// before anything of it is taken away: `mode` 1 asks the count only, 2 (hinged doors) the count
// and whether the leaves sit inside the carcass or cover it; `count`, what fills the opening, is
// the answer's starting value.
struct LeafCountQuestion {
    int mode = 1;
    int count = 0;
};

// The user's answer: `count` the count entered, 0 when the question was cancelled (the computed
// count stands); `cover` the choice last clicked, 1 over the carcass, 0 inside it, which holds
// even after a cancel.
struct LeafCountAnswer {
    int count = 0;
    int cover = 1;
};

// `PlaceDoor` in two steps around its questions, which the caller asks: `Begin` drops the
// template file (kept as the group's TemplateFile) onto `onto`, a cabinet body ("柜体"), shelf
// group ("层板") or group of the template's own kind in a composition, where the user dropped it
// (`point`, scene units); `AsksToReplace` and `Question` are what to ask then, in that order, if
// anything; `Finish` lays the door with the answer.
// A sliding door ("移门") needs a track space (composition variable GD above 0), a hinged door
// ("掩门") none above 50 mm and a composition of size grade 4 or below; each refusal is told. On
// a free composition replacing a group of the same kind is asked first. Nothing is taken
// away before everything is checked: a door of no width, no leaves, or no width for the
// composition's grade is refused with "门与柜体尺寸不匹配。" while the old doors still stand. The
// leaves are realised with undo entries. A placement begun and not finished leaves the
// composition as it found it. Once doors are laid, the composition's name states their count
// (`NameForDoorCount`) and the partitions behind hinged leaves stand at their joints
// (`AlignPartitionsToJoints`, which tells the user when the carcass cannot follow).
class DoorPlacement {
public:
    explicit DoorPlacement(CabinetRealiser& realiser) : realiser(realiser) {}
    DoorPlacement(const DoorPlacement&) = delete;
    DoorPlacement& operator=(const DoorPlacement&) = delete;
    ~DoorPlacement();

    // False, nothing changed, when the drop is refused.
    [[nodiscard]] bool Begin(CGuiGroup& onto, std::string_view templatePath, const irr::core::vector3df& point);
    // After a `Begin` that returned true: whether the drop replaces a group of its own kind (a
    // door, every door over the front) on a free composition, which the user must confirm before
    // the leaf count is asked; when declined, the placement is not finished.
    [[nodiscard]] bool AsksToReplace() const { return replacing && composition->GroupType < 1; }
    // After a `Begin` that returned true: the question of a door on a free composition.
    [[nodiscard]] const std::optional<LeafCountQuestion>& Question() const { return question; }
    // Once, after a `Begin` that returned true; the answer counts only when there was a
    // question. False, nothing changed, when nothing was placed; the caller draws the frame.
    [[nodiscard]] bool Finish(const LeafCountAnswer& answer);

private:
    CabinetRealiser& realiser;
    CComposeGroup* composition = nullptr;
    CGuiGroup* picked = nullptr;
    // The template's group until it joins the composition, when it replaces a group.
    std::unique_ptr<CGuiGroup> loaded;
    // The group dropped beside the others, in the composition but not realised until `Finish`.
    CGuiGroup* added = nullptr;
    bool sliding = false;
    bool hinged = false;
    bool replacing = false;
    bool onSampleBody = false;
    int leafCount = 0;
    std::optional<LeafCountQuestion> question;
};

// The doors a drop laid over the front of `composition` (its full-height front doors of one
// kind, none with a place or width formula of its own across the width, side by side as the drop
// lays them) laid again over its opening as it stands now, between the side boards (TL and TR,
// else T): as many leaves as it takes at about their present width, sharing it as the drop
// shares it, closed, a new leaf of the hand a drop gives it. Call it after the composition's size
// or variables changed; nothing happens when they are no such row, and only the next step when
// the doors already cover the opening: leaves inside the carcass, shut, are fitted to their bays
// from bottom board to top board. Leaves come and go without undo entries; the name and the
// partitions follow the leaves laid, as after a drop.
void FitFrontDoorsToOpening(CabinetRealiser& realiser, CComposeGroup& composition);

}  // namespace lib3d
