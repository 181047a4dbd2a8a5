// The cabinets of a wall or a room handed to the composition writers with the record of the
// wall or floor they stand at.
#include "lib3d/commands/cabinet/CabinetXmlExport.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/commands/cabinet/CabinetLibraryFiles.h"
#include "lib3d/cabinet/production/SceneExports.h"
#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"

namespace lib3d {

namespace ui = platform::ui;

std::vector<CComposeGroup*> CollectCabinetsInRoom(CabinetCommandContext& c, const irr::scene::ISceneNode* floor,
                                                  std::string_view name)
{
    // The pointers handed back are borrowed: the compositions stay owned by the cabinet lists, so
    // the result must not outlive an entry there. A null floor gives an empty list.
    std::vector<CComposeGroup*> found;
    if (!floor)
        return found;
    SceneBuild build = c.host.MakeBuild();
    for (const std::unique_ptr<CComposeGroup>& composition : c.cabinet.Lists().compositions) {
        if (!name.empty() && composition->GoodsType != name)
            continue;
        const ObjectPlacement& p = composition->placement;
        // The middle of the box is worked out in the composition's own frame and then taken to the
        // plan, so a turned cabinet is judged by its true centre. One of 800 x 600 x 2000 is
        // tested at its local (400, 300, 1000).
        const Vec3d centre = composition->LocalToWorld({p.SizeX / 2, p.SizeY / 2, p.SizeZ / 2});
        if (build.services.FindFloorUnderPoint(PlanToScene(centre.x, centre.y, centre.z)) == floor)
            found.push_back(composition.get());
    }
    return found;
}

bool ExportWallCabinetsXml(CabinetCommandContext& c, irr::scene::ISceneNode* wall, std::string_view path)
{
    std::vector<CComposeGroup*> compositions;
    c.cabinet.Realiser().ListCompositionsOnWall(wall, compositions);
    if (compositions.empty()) {
        (void)ui::MessageBox("墙面没有柜体。", "软件提示", ui::Buttons::Ok, ui::Icon::Information);
        return false;
    }
    std::string file(path);
    if (file.empty()) {
        std::optional<std::string> chosen = AskSavePath("墙面柜体数据(*.xml)|*.xml", {}, {}, SavedBeside::Nothing);
        if (!chosen)
            return false;
        file = std::move(*chosen);
    }
    irr::scene::ISceneManager& scene = c.host.MakeBuild().scene;
    // Plan positions before the change, one for each composition and in the same order, so the
    // loop after the writer can put them back by index.
    std::vector<Vec3d> kept;
    const float wallBase = wall->getPosition().Y;
    for (CComposeGroup* composition : compositions) {
        ObjectPlacement& p = composition->placement;
        kept.push_back({p.PositionX, p.PositionY, p.PositionZ});
        // Asked while the placement still holds its plan position; the offset replaces PositionX
        // afterwards.
        const double along = GroupOffsetAlongWall(scene, *composition);
        p.PositionX = along;
        p.PositionY = 0;
        // The wall's base is in scene units and the placement in mm, so it is converted first. A
        // cabinet at 2900 on a wall whose base is 2800 is written at 100.
        p.PositionZ -= protocol::SceneToMm<double>(wallBase);
    }
    const irr::core::vector3df size = GetNodeSize(*wall);
    // The record takes its name, SizeX and SizeZ from the wall; its other fields keep their
    // defaults.
    ObjectPlacement record;
    record.ClassName = "wall";
    record.ObjectName = wall->getName();
    record.SizeX = size.X;
    record.SizeZ = size.Z;
    const bool written = ExportWallCompose(file, compositions, record);
    // Put back whatever the writer made of the file.
    for (std::size_t i = 0; i < compositions.size(); ++i) {
        // The placement numbers are all that was changed; no node was moved in between, so
        // restoring the numbers is enough.
        ObjectPlacement& p = compositions[i]->placement;
        p.PositionX = kept[i].x;
        p.PositionY = kept[i].y;
        p.PositionZ = kept[i].z;
    }
    return written;
}

bool ExportRoomCabinetsXml(CabinetCommandContext& c, irr::scene::ISceneNode* floor, std::string_view path,
                           std::string_view name)
{
    const std::vector<CComposeGroup*> compositions = CollectCabinetsInRoom(c, floor, name);
    std::string file(path);
    if (file.empty()) {
        std::optional<std::string> chosen = AskSavePath("房间柜体数据(*.xml)|*.xml", {}, {}, SavedBeside::Nothing);
        if (!chosen)
            return false;
        file = std::move(*chosen);
    }
    const irr::core::vector3df size = GetNodeSize(*floor);
    // Here the compositions keep their plan positions. The floor's corner goes into the record in
    // plan coordinates too, so the two can be related and nothing has to be restored after
    // writing.
    const Vec3d origin = SceneToPlan(WorldBox(*floor).MinEdge);
    ObjectPlacement record;
    record.ClassName = "floor";
    record.ObjectName = floor->getName();
    record.SizeX = size.X;
    record.SizeY = size.Y;
    record.SizeZ = size.Z;
    record.PositionX = origin.x;
    record.PositionY = origin.y;
    record.PositionZ = origin.z;
    return ExportRoomCompose(file, compositions, record);
}

}  // namespace lib3d
