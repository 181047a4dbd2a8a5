// The composition's searches over its cabinets and their parts: trims, end panels, skirts,
// boards at a point or a height, feet, tall doors and wave valances.
#include "lib3d/cabinet/compose/CComposeGroup.h"

#include "lib3d/records/TextMatch.h"

#include <algorithm>

namespace lib3d {
namespace {

// The first cabinet of the composition that `test` accepts.
template <class Test>
CGuiGroup* FirstComposeChild(const CComposeGroup& composition, Test test)
{
    // The scan follows child order, so when two cabinets pass the test the one with the lower
    // child index is returned.
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(composition.Child(i));
        // A child that is not a group gives null here and is skipped, which lets the test take its
        // cabinet by reference.
        if (cabinet && test(*cabinet))
            return cabinet;
    }
    return nullptr;
}

// Every cabinet of the composition that `test` accepts, in order; the list is replaced.
template <class Test>
void CollectComposeChildren(const CComposeGroup& composition, std::vector<CGuiGroup*>& found, Test test)
{
    // Results left from an earlier call are dropped first, so a caller may reuse one vector
    // between searches.
    found.clear();
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CGuiGroup* cabinet = AsGroup(composition.Child(i));
        if (cabinet && test(*cabinet))
            found.push_back(cabinet);
    }
}

// The parts of the first cabinet; none when there is no cabinet.
std::vector<CCabinetPart*> ComposeBodyParts(const CComposeGroup& composition)
{
    std::vector<CCabinetPart*> parts;
    if (composition.ChildCount() > 0) {
        if (const CGuiGroup* body = AsGroup(composition.Child(0)))
            body->CollectParts(parts, "");
    }
    return parts;
}

// Searches the parts of the whole composition, not just its first cabinet. The name must match in
// full, unlike the searches that use Contains, and the first match in collection order is
// returned, or null.
CCabinetPart* FindComposePart(const CComposeGroup& composition, std::string_view className, std::string_view name)
{
    std::vector<CCabinetPart*> parts;
    composition.CollectParts(parts, className);
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [name](const CCabinetPart* part) { return part->placement.ObjectName == name; });
    return found == parts.end() ? nullptr : *found;
}

}  // namespace

CGuiGroup* CComposeGroup::FindCrownMoulding() const
{
    return FirstComposeChild(*this, [](const CGuiGroup& cabinet) {
        return cabinet.GoodsType == "角线" && cabinet.placement.ObjectName == "顶角线";
    });
}

CGuiGroup* CComposeGroup::FindSkirtingLine() const
{
    return FirstComposeChild(*this, [](const CGuiGroup& cabinet) {
        return cabinet.GoodsType == "角线" && cabinet.placement.ObjectName == "贴脚线";
    });
}

// Left means an origin below half the composition's width together with a turn of exactly 90
// degrees. With a width of 2000, a panel at x 0 turned by 90 passes, while the same panel turned
// by 0 or 270 does not. `except` leaves one cabinet out of the search; null leaves out none.
CGuiGroup* CComposeGroup::FindLeftEndPanel(const CGuiGroup* except) const
{
    const double half = placement.SizeX / 2;
    return FirstComposeChild(*this, [except, half](const CGuiGroup& cabinet) {
        return &cabinet != except && cabinet.GoodsType == "见光板" && cabinet.placement.PositionX < half &&
               cabinet.placement.RotationZ == 90.0;
    });
}

// Mirror of the left search with a turn of 270 degrees. The halves do not overlap: an origin
// exactly at half the width counts as right.
CGuiGroup* CComposeGroup::FindRightEndPanel(const CGuiGroup* except) const
{
    const double half = placement.SizeX / 2;
    return FirstComposeChild(*this, [except, half](const CGuiGroup& cabinet) {
        return &cabinet != except && cabinet.GoodsType == "见光板" && cabinet.placement.PositionX >= half &&
               cabinet.placement.RotationZ == 270.0;
    });
}

CCabinetPart* CComposeGroup::FindFrontSkirt() const
{
    return FindComposePart(*this, "hbar", "前裙板");
}

CCabinetPart* CComposeGroup::FindLeftSkirt() const
{
    return FindComposePart(*this, "dbar", "左裙板");
}

CCabinetPart* CComposeGroup::FindRightSkirt() const
{
    return FindComposePart(*this, "dbar", "右裙板");
}

// Looks in the first cabinet alone. The origin must lie strictly above half the composition's
// height, which keeps out lower boards with a similar name: at a height of 2400, a board at 2382
// passes and one at 1200 does not.
CCabinetPart* CComposeGroup::FindTopBoard() const
{
    const double half = placement.SizeZ / 2;
    for (CCabinetPart* part : ComposeBodyParts(*this)) {
        if (part->GetThinAxis() == 3 && Contains(part->placement.ObjectName, "顶板") &&
            part->placement.PositionZ > half)
            return part;
    }
    return nullptr;
}

// The point is given in the composition's own frame and goes through world coordinates into the
// frame of each candidate. Width and height are compared there, edges included; depth is not, so
// the point may lie in front of the panel or behind it.
CCabinetPart* CComposeGroup::FindBackPanelAt(double x, double y, double z) const
{
    // The point (0, 0, 0) acts as a request for the first back panel, wherever that panel stands.
    const bool origin = x == 0.0 && y == 0.0 && z == 0.0;
    const Vec3d world = LocalToWorld({x, y, z});
    for (CCabinetPart* part : ComposeBodyParts(*this)) {
        if (part->GetThinAxis() != 1 || !Contains(part->placement.ObjectName, "背板"))
            continue;
        if (origin)
            return part;
        const Vec3d local = part->WorldToLocal(world);
        if (local.x >= 0.0 && local.x <= part->placement.SizeX && local.z >= 0.0 && local.z <= part->placement.SizeZ)
            return part;
    }
    return nullptr;
}

// Takes the point in world coordinates, where FindBackPanelAt takes it in the composition's frame.
// The test covers the part's width and depth but not its height, and the first part that passes is
// returned.
CCabinetPart* CComposeGroup::FindPartByNameAt(std::string_view text, double x, double y, double z) const
{
    std::vector<CCabinetPart*> parts;
    CollectParts(parts, "");
    for (CCabinetPart* part : parts) {
        if (!Contains(part->placement.ObjectName, text))
            continue;
        const Vec3d local = part->WorldToLocal({x, y, z});
        if (local.x >= 0.0 && local.x <= part->placement.SizeX && local.y >= 0.0 && local.y <= part->placement.SizeY)
            return part;
    }
    return nullptr;
}

void CComposeGroup::CollectFeet(std::vector<CGuiGroup*>& feet) const
{
    CollectComposeChildren(*this, feet, [](const CGuiGroup& cabinet) { return cabinet.GoodsType == "柜脚"; });
}

// Tall enough means at least 0.8 of the composition's height, and near the front means less than
// 100 behind its full depth. For a composition 2400 high and 600 deep, a door must be 1920 or
// higher and have its y above 500.
void CComposeGroup::CollectFullHeightDoors(std::vector<CGuiGroup*>& doors) const
{
    const double minHeight = 0.8 * placement.SizeZ;
    const double minY = placement.SizeY - 100;
    CollectComposeChildren(*this, doors, [minHeight, minY](const CGuiGroup& cabinet) {
        return (cabinet.GoodsType == "移门" || cabinet.GoodsType == "掩门") && cabinet.placement.SizeZ >= minHeight &&
               cabinet.placement.PositionY > minY;
    });
}

int CComposeGroup::CollectWaveValances(std::vector<CGuiGroup*>& valances) const
{
    const double half = placement.SizeX / 2;
    CollectComposeChildren(*this, valances, [half](const CGuiGroup& cabinet) {
        return cabinet.GoodsType == "帘头" && cabinet.placement.SizeX > half &&
               Contains(cabinet.placement.ObjectName, "波浪");
    });
    return static_cast<int>(valances.size());
}

void CComposeGroup::RebuildWaveValances()
{
    // The valances are gathered before the first rebuild, so the loop does not walk the child list
    // while cabinets are being rebuilt.
    std::vector<CGuiGroup*> valances;
    (void)CollectWaveValances(valances);
    for (CGuiGroup* valance : valances)
        valance->RebuildValance();
}

// Returns the boards ordered by x, at most one for each x. `keys` and `boards` grow in step: the
// same index in both means the same board.
int CComposeGroup::CollectSideBoardsAtHeight(double z, std::vector<CCabinetPart*>& boards) const
{
    boards.clear();
    std::vector<double> keys;  // each listed board's x in the composition, ascending
    std::vector<CCabinetPart*> parts;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        const CGuiGroup* cabinet = AsGroup(Child(i));
        if (!cabinet)
            continue;
        // Emptied for each cabinet, because the sums below add this cabinet's position to that of
        // its own parts.
        parts.clear();
        cabinet->CollectParts(parts, "panel");
        for (CCabinetPart* part : parts) {
            if (!ContainsAny(part->placement.ObjectName, {"侧板", "竖板", "竖隔板"}))
                continue;
            const double base = cabinet->placement.PositionZ + part->placement.PositionZ;
            // Both ends are excluded: a board from 100 to 2100 is not listed for z 100 or z 2100.
            if (!(base < z && z < base + part->placement.SizeZ))
                continue;
            // One board per x: the first met keeps its place.
            const double key = cabinet->placement.PositionX + part->placement.PositionX;
            // With keys 0 and 782, a board at 400 goes in at index 1, while another at 782 is
            // dropped.
            const auto at = std::lower_bound(keys.begin(), keys.end(), key);
            if (at != keys.end() && *at == key)
                continue;
            // `boards` has to be filled first, since inserting into `keys` invalidates `at`, from
            // which the index is computed.
            boards.insert(boards.begin() + (at - keys.begin()), part);
            keys.insert(at, key);
        }
    }
    return static_cast<int>(boards.size());
}

}  // namespace lib3d
