// A drawer ("抽屉"): a group whose parts form the box and its front, with the four cover modes
// of its front and the rail it runs on. It fits itself and its front into the bay around it,
// chooses a rail for the depth there, and lays out the inner fittings of grid-rack ("格子架")
// and trouser-rack ("裤架") drawers.
#pragma once

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/scene/SceneCoordinates.h"

#include <cstdint>
#include <vector>

namespace lib3d {

class CDrawerUnit : public CGuiGroup {
public:
    CDrawerUnit();

    // How far the front covers the board beside its bay: 0 not at all, 1 half its thickness,
    // 2 all of it.
    std::int32_t CoverLeft = 0;
    std::int32_t CoverRight = 0;
    std::int32_t CoverUp = 0;
    std::int32_t CoverDown = 0;
    DrawerRail Rail;

    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;

    // The first child named with "面板" or "门芯", or the first "loftframe" child named with
    // "边框"; null when none. Either is detached from its x and z formulas and Align values,
    // so that FitToBay alone sizes it.
    CCabinetPart* GetFront();
    CCabinetPart* GetFrame();
    // The "model" children named with "拉手"; the list is replaced. Answers their number.
    int CollectHandles(std::vector<CCabinetPart*>& handles) const;

    // Sets the depth from a rail that fits the parent, then fits the front into the bay the
    // scene finds, with the cover modes and gaps. False without a parent, without a bay and
    // its four board entries, for a bay wider than W's Max, or without a front.
    bool FitToBay();
    // Whether H has a non-empty Min equal to its Max.
    [[nodiscard]] bool IsHeightFixed() const;
    // (width, rail length, height less 50) in mm.
    [[nodiscard]] Vec3d GetBoxSize() const;

    [[nodiscard]] bool IsGridRack() const;
    [[nodiscard]] bool IsTrouserRack() const;
    // Grid dividers across the width ("格子架竖隔板", thin along x) and across the depth
    // ("格子架横隔板", thin along y); the list is replaced. Answers their number.
    int CollectWidthDividers(std::vector<CCabinetPart*>& dividers) const;
    int CollectDepthDividers(std::vector<CCabinetPart*>& dividers) const;
    // Spreads as many dividers each way as the inner width and depth call for. False for
    // another drawer or when either kind of divider is missing.
    bool LayoutGridRack();
    // `LayoutRacks`: the grid rack or the trouser rack laid out for the drawer's size; nothing
    // for a plain drawer.
    void LayoutRacks();
    // The tubes ("钢管", "裤管"); the list is replaced. Answers their number.
    int CollectTubes(std::vector<CCabinetPart*>& tubes) const;
    // Centres tubes 64 mm apart over the inner width, the support boards shown only under a
    // bottom-mount rail. A drawer too narrow for one tube keeps none. False for another
    // drawer or without a tube.
    bool LayoutTrouserRack();
    // Support boards ("支撑板", thin along z) 80 mm wide when shown, 0 (unseen) otherwise.
    int ShowSupportBoards(bool show);

private:
    // Deletes surplus parts from the end of the list, or adds copies of the first through the
    // scene, until the list holds `wanted`.
    void FitPartCount(std::vector<CCabinetPart*>& parts, std::size_t wanted);
};

}  // namespace lib3d
