#include "lib3d/scene/NodeListName.h"

#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"

#include <ISceneNode.h>

#include <array>
#include <string_view>
#include <utility>

namespace lib3d {

namespace {

// The pieces the walls are closed with, by the model or mesh name they are built under.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> ShellPieces{{
    {"walltop", "墙顶"},
    {"wallside", "墙端"},
    {"wallbt", "墙底"},
    {"tjline", "踢脚线"},
    {"thline", "顶角线"},
}};

}  // namespace

std::string NodeListName(const irr::scene::ISceneNode& node)
{
    const std::string baseName = GetFileBaseName(node.getName());
    for (const auto& [piece, name] : ShellPieces) {
        if (baseName.starts_with(piece))
            return std::string(name);
    }
    const int kind = quvavr::GetNodeKind(&node);
    const std::string planName = quvavr::GetNodeText(&node, "Qv2dName");
    if (kind == NodeKindFloor) {
        // A floor is its room; its product name is the material laid on it.
        if (std::string room = GetRecordValue("roomname", quvavr::GetNodeText(&node, "ObjData")); !room.empty())
            return room;
        if (!planName.empty())
            return planName;
    }
    if (kind == NodeKindWall && !planName.empty())
        return planName;
    const std::string partsName = quvavr::GetNodeText(&node, protocol::keys::PartsName);
    return partsName.empty() ? baseName : partsName;
}

}  // namespace lib3d
