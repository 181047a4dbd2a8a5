// The two door classes: their roles, copies and frame sets.
#include "lib3d/cabinet/groups/CSlidingDoor.h"

#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lib3d {
namespace {

// Keeps track of which children play which role in a door, and applies frame sets to them. Roles
// are plain pointers to the door's own children, so ForgetChild must drop a part that leaves, and
// copying finds the matching child by index instead of taking the pointer over. ApplyFrameSet
// looks a set up, profiles the bars, passes their sizes to the variables, and then evaluates
// formulas and rebuilds nodes. The pivot door builds on the same copying and lookup, adding a
// handle, an opening side and a swing angle.
void Forget(const CCabinetPart* part, CCabinetPart*& role)
{
    if (role == part)
        role = nullptr;
}

void Forget(const CCabinetPart* part, std::vector<CCabinetPart*>& roles)
{
    // Compares addresses and removes each occurrence, keeping the order of the rest.
    std::erase(roles, part);
}

// An empty type text means 1; otherwise its leading integer.
int TypeFromText(std::string_view text)
{
    return text.empty() ? 1 : platform::text::ParseInt(text);
}

// A set that names no section leaves the bar's own: a bar without a section would vanish.
void TakeSection(const FrameBarSpec& barSpec, std::string& sectfile)
{
    if (!barSpec.xmlfile.empty())
        sectfile = barSpec.xmlfile;
}

// A side bar's face width runs along x, a cross bar's along z; the thickness is the depth.
void ProfileBar(CCabinetPart* part, const FrameBarSpec& barSpec)
{
    // A null role fails both casts and is passed over, so callers need not check for missing bars.
    if (auto* vbar = dynamic_cast<CVbarPart*>(part)) {
        vbar->placement.SizeX = barSpec.size;
        vbar->placement.SizeY = barSpec.thick;
        TakeSection(barSpec, vbar->sectfile);
    } else if (auto* hbar = dynamic_cast<CHbarPart*>(part)) {
        hbar->placement.SizeZ = barSpec.size;
        hbar->placement.SizeY = barSpec.thick;
        TakeSection(barSpec, hbar->sectfile);
    }
}

// The handle stands half a stile in from the edge the door does not turn about.
std::string HandleXFormula(int oldOpenDir)
{
    // Takes the side before the flip: with W 450 and VW 50, an old 1 puts the handle at 425 and an
    // old 0 at 25.
    return oldOpenDir == 1 ? "W-VW/2" : "VW/2";
}

constexpr double kDegreesToRadians = 0.017453292519943295;

}  // namespace

CSlidingDoor::CSlidingDoor()
{
    GoodsType = "移门";
    AlignX = 0;
    AlignZ = 1;
}

void CSlidingDoor::ClearRoles()
{
    // Drops only the pointers; the parts stay children of the door.
    LeftVbar = RightVbar = TopHbar = BottomHbar = FrameLoft = nullptr;
    MiddleHbars.clear();
    PanelParts.clear();
}

std::string CSlidingDoor::GetInfoText() const
{
    std::string text;
    for (const CCabinetPart* leaf : PanelParts) {
        if (!text.empty())
            text += ';';
        // One entry is name, width, height and image file, parted by commas, with semicolons
        // between panels. The sizes are the material's, not the placement's.
        text += leaf->placement.ObjectName + ',' + platform::text::FormatG(leaf->material.width) + ',' +
                platform::text::FormatG(leaf->material.height) + ',' + leaf->material.imagefile;
    }
    return text;
}

void CSlidingDoor::ForgetChild(const CCabinetPart* part)
{
    // Pointers to the role fields let the loop null each one in place; the part itself is only
    // compared, not read.
    for (CCabinetPart** role : {&LeftVbar, &RightVbar, &TopHbar, &BottomHbar, &FrameLoft})
        Forget(part, *role);
    Forget(part, MiddleHbars);
    Forget(part, PanelParts);
}

void CSlidingDoor::MapRole(const CSlidingDoor& copy, const CCabinetPart* role, CCabinetPart*& target) const
{
    // Relies on the copy holding its children in the same order as this door. A null role, or one
    // that is no child here, maps to null.
    const int index = role ? IndexOfChild(role) : -1;
    target = index >= 0 ? copy.Child(static_cast<std::size_t>(index)) : nullptr;
}

void CSlidingDoor::FillDoorCopy(CSlidingDoor& copy) const
{
    // Must come first: the mapping below looks up children that the copy has only after this.
    FillCopy(copy);
    // A copy starts unrotated; MirrorCopy puts the angle back itself.
    copy.placement.RotationZ = 0;
    copy.FrameGroup = FrameGroup;
    copy.frameSet = frameSet;
    // The copy's roles are its own parts at the places the roles hold here, never ours.
    MapRole(copy, LeftVbar, copy.LeftVbar);
    MapRole(copy, RightVbar, copy.RightVbar);
    MapRole(copy, TopHbar, copy.TopHbar);
    MapRole(copy, BottomHbar, copy.BottomHbar);
    MapRole(copy, FrameLoft, copy.FrameLoft);
    for (auto [from, to] : {std::pair{&MiddleHbars, &copy.MiddleHbars}, std::pair{&PanelParts, &copy.PanelParts}}) {
        to->clear();
        for (const CCabinetPart* role : *from) {
            CCabinetPart* mapped = nullptr;
            MapRole(copy, role, mapped);
            // Roles without a counterpart are left out, so the lists gain no null entries that
            // GetInfoText would dereference.
            if (mapped)
                to->push_back(mapped);
        }
    }
}

std::unique_ptr<CGuiGroup> CSlidingDoor::CloneGroup() const
{
    auto copy = std::make_unique<CSlidingDoor>();
    FillDoorCopy(*copy);
    return copy;
}

bool CSlidingDoor::TakeFrameSet(std::string_view name, int doorType, int trackType)
{
    if (!EnsureDoorFrameSets())
        return false;
    const int index = FindDoorFrameSet(name, doorType, trackType);
    if (index < 0)
        return false;
    // The index counts within the list for this door and track type, so both calls must get the
    // same pair. On the failing paths above, the present set stays untouched.
    frameSet = (*FindDoorFrameSetList(doorType, trackType))[static_cast<std::size_t>(index)];
    return true;
}

bool CSlidingDoor::ReloadFrameSet()
{
    // Refreshes the stored set alone; bars and variables change only through ApplyFrameSet.
    return TakeFrameSet(FrameGroup, frameSet.DoorType, frameSet.TrackType);
}

bool CSlidingDoor::ApplyFrameSet(std::string_view setName, std::string_view doorTypeText,
                                 std::string_view trackTypeText)
{
    // A pivot door uses door type 0 whatever the text says.
    const int doorType = GoodsType == "掩门" ? 0 : TypeFromText(doorTypeText);
    if (!TakeFrameSet(setName, doorType, TypeFromText(trackTypeText)))
        return false;
    // Nothing on the door has changed before this point, so an unknown set leaves it as it was.
    FrameGroup = frameSet.Name;
    ProfileBar(LeftVbar, frameSet.VbarS);
    ProfileBar(RightVbar, frameSet.VbarS);
    ProfileBar(TopHbar, frameSet.HbarT);
    ProfileBar(BottomHbar, frameSet.HbarB);
    for (CCabinetPart* bar : MiddleHbars)
        ProfileBar(bar, frameSet.HbarM);
    // The variables must hold the new bar sizes before the formulas run, and the nodes are rebuilt
    // last from the results.
    SetVarValue("VW", frameSet.VbarS.size);
    SetVarValue("TH", frameSet.HbarT.size);
    SetVarValue("BH", frameSet.HbarB.size);
    SetVarValue("MH", frameSet.HbarM.size);
    EvaluateFormulas();
    RebuildNodes();
    return true;
}

CPivotDoor::CPivotDoor()
{
    GoodsType = "掩门";
    AlignX = 0;
    AlignZ = 0;
    frameSet.DoorType = 0;
}

void CPivotDoor::ForgetChild(const CCabinetPart* part)
{
    CSlidingDoor::ForgetChild(part);
    Forget(part, Handle);
    Forget(part, PivotFrameLoft);
}

std::unique_ptr<CGuiGroup> CPivotDoor::CloneGroup() const
{
    auto copy = std::make_unique<CPivotDoor>();
    FillDoorCopy(*copy);
    copy->OpenDir = OpenDir;
    MapRole(*copy, Handle, copy->Handle);
    MapRole(*copy, PivotFrameLoft, copy->PivotFrameLoft);
    return copy;
}

bool CPivotDoor::ReloadFrameSet()
{
    // Fixes the door type at 0 instead of trusting the one in the stored set.
    return TakeFrameSet(FrameGroup, 0, frameSet.TrackType);
}

void CPivotDoor::SetSizeVariables(double width, double height, double depth)
{
    // Writes only variables the template has and leaves placement alone; a missing W, H or D is
    // passed over.
    for (TemplateVar& var : variables) {
        if (var.NickName == "W")
            var.Value = width;
        else if (var.NickName == "H")
            var.Value = height;
        else if (var.NickName == "D")
            var.Value = depth;
    }
    EvaluateFormulas();
}

CCabinetPart* CPivotDoor::FindHandle()
{
    const int index = FindHandleChild();
    // Replaces the stored role even when nothing is found, so an old handle does not linger.
    Handle = index >= 0 ? Child(static_cast<std::size_t>(index)) : nullptr;
    return Handle;
}

std::unique_ptr<CPivotDoor> CPivotDoor::MirrorCopy() const
{
    auto copy = std::make_unique<CPivotDoor>();
    FillDoorCopy(*copy);
    MapRole(*copy, Handle, copy->Handle);
    MapRole(*copy, PivotFrameLoft, copy->PivotFrameLoft);
    // Swaps 0 and 1, so OpenDir must be one of these.
    copy->OpenDir = 1 - OpenDir;
    // The formula takes this door's side, which is the copy's side before the flip; it changes the
    // copy's own handle, not ours.
    if (copy->Handle)
        copy->Handle->fx = HandleXFormula(OpenDir);
    // FillDoorCopy set the rotation to 0, and the mirrored door is to keep this one's.
    copy->placement.RotationZ = placement.RotationZ;
    copy->EvaluateFormulas();
    return copy;
}

void CPivotDoor::FlipOpenSide()
{
    const int old = OpenDir;
    OpenDir = 1 - OpenDir;
    if (Handle) {
        Handle->fx = HandleXFormula(old);
        // Only the handle's formulas depend on the new fx here, so the rest of the door is not
        // evaluated.
        Handle->EvaluateFormulas();
    }
}

bool CPivotDoor::SetOpenAngle(double step)
{
    const double old = placement.RotationZ;
    // The argument is added to the present angle, not taken as the angle to reach.
    const double angle = old + step;
    const double half = parent ? parent->placement.SizeY * 0.5 : 0.0;
    // A door at or beyond half its parent's depth counts as a front door; without a parent the
    // limit is 0.
    const bool front = placement.PositionY >= half;
    // The range is 180 degrees from low, ends included: front doors get 0 to 180 or -180 to 0, the
    // others 180 to 360 or 0 to 180, for OpenDir 0 and 1. A step beyond it changes nothing.
    const double low = front ? (OpenDir == 0 ? 0.0 : -180.0) : (OpenDir == 0 ? 180.0 : 0.0);
    if (angle < low || angle > low + 180.0)
        return false;
    placement.RotationZ = angle;
    if (OpenDir == 1) {
        const double w = placement.SizeX;
        const double from = old * kDegreesToRadians;
        const double to = angle * kDegreesToRadians;
        // With OpenDir 1 the door turns about its far edge, so the origin moves to hold that edge
        // still. For width 400 from 0 to -90 degrees both coordinates grow by 400, and the far
        // edge stays where it was.
        placement.PositionX += w * (std::cos(from) - std::cos(to));
        placement.PositionY += w * (std::sin(from) - std::sin(to));
    }
    RebuildNodes();
    return true;
}

}  // namespace lib3d
