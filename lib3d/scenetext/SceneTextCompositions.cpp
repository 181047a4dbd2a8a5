// The cabinets of a saved scene text.
#include "lib3d/scenetext/SceneTextCompositions.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/HostPaths.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {

// Keeps a reference to the document's node group list, not a copy, so the scene's document must
// outlive this object.
SceneCabinets::SceneCabinets(const SceneWrite& scene) : nodeGroups_(scene.document.nodeGroupList)
{
    // Without a cabinet list the optional stays empty, and both queries below then answer false
    // without looking anything up.
    if (scene.cabinets)
        cabinets_.emplace(*scene.cabinets);
}

bool SceneCabinets::IsCabinetNode(const irr::scene::ISceneNode* node) const
{
    return cabinets_ && cabinets_->CabinetOf(nodeGroups_, node);
}

bool SceneCabinets::IsCabinetNodeGroup(const CNodeGroup* group) const
{
    return cabinets_ && cabinets_->IsCabinetNodeGroup(group);
}

// An empty vector means there is nothing to save; nullopt means a file could not be written, so
// callers must tell the two apart.
std::optional<std::vector<std::string>> CompositionRecords(const SceneWrite& scene, std::string_view sideFolder)
{
    std::vector<std::string> records;
    if (!scene.cabinets)
        return records;
    for (const std::unique_ptr<CComposeGroup>& composition : scene.cabinets->compositions) {
        // This must come before SaveXml, or the file would hold the parts' earlier materials
        // instead of those now on the nodes.
        SyncPartMaterialsFromNodes(*composition);
        const std::string file = std::string(sideFolder) + "\\ComposeGroup" + PartNodeIDText(*composition) + ".xml";
        if (!composition->SaveXml(file)) {
            // Saved without it, the wardrobe would be gone on reopening.
            (void)platform::ui::MessageBox("整体衣柜“" + composition->placement.ObjectName + "”的数据无法保存到" +
                                               platform::fs::DisplayPath(file) + "，场景没有保存。",
                                           "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Warning);
            // One failure drops the records gathered so far, but files already written for earlier
            // compositions stay in the folder.
            return std::nullopt;
        }
        const ObjectPlacement& p = composition->placement;
        // Only the position is converted to scene coordinates; the sizes and rotation below go out
        // as the placement holds them.
        const irr::core::vector3df at = PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
        std::string record = "name=ComposeGroup";
        if (!composition->Qv2dName.empty())
            record += "&qv2dname=" + composition->Qv2dName;
        record += "&guiname=" + p.ObjectName;
        record += "&width=" + NumberToText(p.SizeX) + "&length=" + NumberToText(p.SizeY) +
                  "&height=" + NumberToText(p.SizeZ);
        record += "&xpos=" + NumberToText(at.X) + "&ypos=" + NumberToText(at.Y) + "&zpos=" + NumberToText(at.Z);
        record += "&rot=" + NumberToText(p.RotationZ);
        // A composition without a wall node writes 0, which also keeps a null node out of the
        // identity look-up.
        record += "&WallNodeID=" + std::to_string(composition->wallNode ? SceneNodeIdentity(scene.engine, composition->wallNode) : 0);
        record += "&XmlFile=" + platform::fs::HostPath(file);  // the host opens it as given
        records.push_back(std::move(record));
    }
    return records;
}

void SyncCompositionMaterials(const SceneWrite& scene)
{
    if (!scene.cabinets)
        return;
    // Only the parts in memory change here; XML files already written by CompositionRecords keep
    // their contents.
    for (const std::unique_ptr<CComposeGroup>& composition : scene.cabinets->compositions)
        SyncPartMaterialsFromNodes(*composition);
}

}  // namespace lib3d
