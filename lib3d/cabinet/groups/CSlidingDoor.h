// Doors: the sliding door ("移门") and the hinged door ("掩门"), groups whose frame bars,
// panels, handle and frame loft are known by role so that a frame set can re-profile them.
#pragma once

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The role fields and lists are observers into the door's own children: taking a child out
// of the door clears every role that points at it.
class CSlidingDoor : public CGuiGroup {
public:
    CSlidingDoor();

    std::string FrameGroup;  // the name of the door's frame set
    DoorFrameSet frameSet;   // the door's own copy of it
    CCabinetPart* LeftVbar = nullptr;
    CCabinetPart* RightVbar = nullptr;
    CCabinetPart* TopHbar = nullptr;
    CCabinetPart* BottomHbar = nullptr;
    CCabinetPart* FrameLoft = nullptr;
    std::vector<CCabinetPart*> MiddleHbars;
    std::vector<CCabinetPart*> PanelParts;

    // A copy with copies of the parts and variables, its roles on the copied parts, and turned
    // back to rotation 0 until the caller turns it; like CGuiGroup::CloneGroup it is in no child
    // list (CloneIntoParent puts it last in the parent's).
    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;

    // Copies the set named `FrameGroup` for the door's own door and track type into the
    // door, loading the lists first when needed. False, nothing changed, when the lists do not
    // load, the name is empty or no such set exists. Parts and variables stay as they are.
    virtual bool ReloadFrameSet();
    // Takes the named set (door type from its text, 1 when empty, always 0 for a hinged door;
    // track type likewise) into the door: the role bars get its widths, thicknesses and
    // sections, the variables VW, TH, BH and MH its bar widths; then the door is evaluated
    // and its nodes refreshed. False, nothing changed, when no such set is found.
    virtual bool ApplyFrameSet(std::string_view setName, std::string_view doorTypeText,
                               std::string_view trackTypeText);

    // Empties every role field and list.
    void ClearRoles();

    // The leaves' materials for the host's door editor: "name,width,height,file" per leaf
    // ("%g" sizes in mm), joined by ";"; "" without leaves.
    [[nodiscard]] std::string GetInfoText() const;

protected:
    void ForgetChild(const CCabinetPart* part) override;
    // Copies the set found for the name and types into `frameSet`, loading the lists first
    // when needed; false, nothing changed, when none is found.
    bool TakeFrameSet(std::string_view name, int doorType, int trackType);
    // Fills `copy` as CloneGroup does (the caller made it of the right kind).
    void FillDoorCopy(CSlidingDoor& copy) const;
    // Points `copy`'s role at the copied child of the same place as `role` here.
    void MapRole(const CSlidingDoor& copy, const CCabinetPart* role, CCabinetPart*& target) const;
};

class CPivotDoor : public CSlidingDoor {
public:
    CPivotDoor();

    int OpenDir = 0;  // 1 opens on the right: the hinges go to the far edge
    CCabinetPart* Handle = nullptr;
    CCabinetPart* PivotFrameLoft = nullptr;

    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
    // Hinged sets are always looked up with door type 0.
    bool ReloadFrameSet() override;
    // W, H and D exactly as given, past their Min and Max, then evaluated.
    void SetSizeVariables(double width, double height, double depth) override;

    // The first "model" child with "拉手" in its name, also stored as `Handle`; null when none.
    CCabinetPart* FindHandle();
    // A clone of the other hand with this door's rotation: its handle's x formula is "VW/2"
    // when this door opens on the left, "W-VW/2" when on the right. In no child list, as
    // CloneGroup; needs a parent for its formulas.
    [[nodiscard]] std::unique_ptr<CPivotDoor> MirrorCopy() const;
    // The door opens on the other side, its handle moved across as MirrorCopy does.
    void FlipOpenSide();
    // Opens the door further by `step` degrees (negative closes). A door in the front half of
    // its parent's depth turns within 0..180 when it opens on the left, -180..0 on the right;
    // one in the back half within 180..360 and 0..180. A right-opening door turns about its far
    // edge, which stays in place. False, nothing changed, outside the range.
    [[nodiscard]] bool SetOpenAngle(double step);

protected:
    void ForgetChild(const CCabinetPart* part) override;
};

// Files the part (already a child of the door) under its role: the side, top and bottom bars
// by their names, middle bars by "中横框" in the name or a `type` of "HbarM", panels, depth
// bars, shaped bars and "门板" models as panels, the loft frame; on a hinged door a "拉手"
// model is the handle and the loft frame is `PivotFrameLoft`. A later part of a single role
// replaces the earlier. `typeText` is the template's `type` attribute of a bar.
void AssignDoorRole(CSlidingDoor& door, CCabinetPart& part, std::string_view typeText);

}  // namespace lib3d
