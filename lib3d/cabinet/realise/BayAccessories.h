// Accessories standing in a wardrobe's bays: clothes rails, storage boxes and the like, picked
// from the accessory plan by the kind of the unit or section they furnish and set out in a row.
#pragma once

#include <vector3d.h>

#include <string_view>
#include <vector>

namespace lib3d {

class CabinetRealiser;
class CComposeGroup;
class CGuiGroup;

// Where the bays come from: top, bottom, left and right in mm of the composition's frame. The
// scene's probes answer them; tests give their own.
class AccessoryBays {
public:
    virtual ~AccessoryBays() = default;
    // `GetGroupBay`: false for no bay.
    virtual bool GroupBay(CGuiGroup& group, std::vector<double>& bay) = 0;
    // `GetPointBay` round a scene point of the composition: false for no bay.
    virtual bool PointBay(CComposeGroup& composition, const irr::core::vector3df& point, std::vector<double>& bay) = 0;
};

// The bays the scene's probes find among the composition's boards.
class SceneAccessoryBays final : public AccessoryBays {
public:
    explicit SceneAccessoryBays(CabinetRealiser& realiser) : realiser_(realiser) {}
    bool GroupBay(CGuiGroup& group, std::vector<double>& bay) override;
    bool PointBay(CComposeGroup& composition, const irr::core::vector3df& point, std::vector<double>& bay) override;

private:
    CabinetRealiser& realiser_;
};

// `PlaceGroupAccessories`: the free models inside the composition leave the scene (one
// "DeleteObjs" undo text for them), then every unit and every section of the body gets its row
// of accessories (one "CreateObjs" undo text naming the nodes made). Answers the nodes made.
int PlaceGroupAccessories(CabinetRealiser& realiser, CComposeGroup& composition, AccessoryBays& bays);

// `PlaceAccessoryInBay`: one row of the plan's model for the kind across a section of the
// cabinet, `left` and `floor` in mm of its frame. Answers the nodes made (0: no model fits).
int PlaceAccessoryInBay(CabinetRealiser& realiser, CComposeGroup& cabinet, std::string_view kind, double width,
                        double freeHeight, double left, double floor);

}  // namespace lib3d
