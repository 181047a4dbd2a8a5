// A wine rack filling the bay at the drop point, in front of the back board there.
#include "lib3d/cabinet/realise/WineRackPlacement.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/realise/BayDepthFormulas.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace lib3d {

// Turns the drop point into the edges of a bay, then loads a rack, sizes it to those edges and
// realises it. The type check on the loaded group comes before the AddChild call, as the static
// cast after it relies on that check. From AddChild on the composition owns the rack, so a failed
// realisation has to delete it again. Size, position and depth formulas are set before the grid is
// laid out.
bool PlaceWineRackInBay(CabinetRealiser& realiser, CComposeGroup& composition, const irr::core::vector3df& point,
                        std::string_view templatePath)
{
    std::vector<double> bay;
    if (!GetPointBay(realiser, composition, point, bay) || bay.size() < BayEdgeCount)
        return false;
    if (PeekSingleGroupType(templatePath) != "酒格架")
        return true;
    std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(templatePath);
    if (!dynamic_cast<CWineRack*>(loaded.get()))
        return false;
    auto& rack = static_cast<CWineRack&>(*composition.AddChild(std::move(loaded)));
    rack.GroupType = 1;
    rack.TemplateFile = std::string(templatePath);

    const Vec3d at = composition.WorldToLocal(SceneToPlan(point));
    // Corner cabinets keep the plain depth formula for racks.
    const BayDepthFormulas depth = MakeBayDepthFormulas(composition.FindBackPanelAt(at.x, at.y, at.z), nullptr);
    double gd = 0;
    if (!composition.GetVarValue("GD", gd))
        gd = 0;
    // Bay edges at 20 and 820 give a width of 800; a composition 600 deep, a back face at 30 and
    // GD 20 leave a depth of 550. A missing GD counts as 0.
    rack.SetSizeVariables(bay[BayRight] - bay[BayLeft], bay[BayTop] - bay[BayBottom],
                          composition.placement.SizeY - depth.backFace - gd);
    rack.placement.PositionX = bay[BayLeft];
    rack.placement.PositionY = depth.backFace;
    rack.placement.PositionZ = bay[BayBottom];
    rack.fy = depth.backFaceFormula;
    rack.fsy = depth.depthFormula;

    rack.LayoutGrid();
    rack.EvaluateFormulas();
    if (!composition.material.imagefile.empty())
        rack.SetMaterial(composition.material, false);
    if (!realiser.RealiseWineRackGroup(rack, true)) {
        realiser.DeleteCabinetGroup(rack);
        return false;
    }
    return true;
}

}  // namespace lib3d
