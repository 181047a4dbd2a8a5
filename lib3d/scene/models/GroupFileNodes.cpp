// Models of a group file made into scene nodes.
#include "lib3d/scene/models/GroupFileNodes.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/models/GroupXml.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/NodeGroups.h"
#include "platform/fs/PathResolve.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <vector>

namespace lib3d {

irr::scene::ISceneNode* LoadNodeGroupFile(SceneBuild& build, std::string_view path)
{
    GroupFileRecord record;
    if (!ReadGroupXml(record, path))
        return nullptr;
    const std::string folder = GetFolderPart(path);
    std::vector<irr::scene::ISceneNode*> made;
    for (const GroupObjectRecord& object : record.objects) {
        // A model name from the file stays inside the group's folder.
        if (!platform::fs::Join(folder, object.modelfile))
            continue;
        // Positions and turns as the group's saver writes them: plan offsets in mm from the
        // first model, and the vertical turn as the third rotation value.
        const irr::core::vector3df at = PlanToScene(object.position.x, object.position.y, object.position.z);
        irr::scene::ISceneNode* node = AddModelNode(build, folder + "\\" + object.modelfile, at.X, at.Z, at.Y,
                                                    static_cast<float>(protocol::MmToScene<double>(object.width)),
                                                    static_cast<float>(protocol::MmToScene<double>(object.length)),
                                                    static_cast<float>(protocol::MmToScene<double>(object.height)),
                                                    static_cast<float>(object.rotation.z));
        if (!node)
            continue;
        quvavr::SetNodeText(node, protocol::keys::PartsName, object.name);
        made.push_back(node);
    }
    if (made.size() >= 2) {
        if (std::unique_ptr<CNodeGroup> group = CreateNodeGroup(build.document.nodeGroupList, made, record.groupname)) {
            group->info = record.info;
            build.document.nodeGroupList.push_back(std::move(group));
        }
    }
    return made.empty() ? nullptr : made.front();
}

}  // namespace lib3d
