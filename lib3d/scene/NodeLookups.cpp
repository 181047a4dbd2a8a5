// Lookups in the node lists and among the scene root's children.
#include "lib3d/scene/NodeLookups.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

#include <algorithm>
#include <string>

namespace lib3d {

namespace {

// Looks at direct children only. The result is a separate list of plain pointers, so it does not
// follow later changes to the root's children.
template <class Match>
std::vector<irr::scene::ISceneNode*> CollectRootChildren(const irr::scene::ISceneNode& root, Match match)
{
    std::vector<irr::scene::ISceneNode*> found;
    for (irr::scene::ISceneNode* child : root.getChildren()) {
        if (match(child))
            found.push_back(child);
    }
    return found;
}

// The view points into the node's own name, so it must not outlive the node or a change of that
// name.
std::string_view NameOf(const irr::scene::ISceneNode* node)
{
    return node->getName();
}

// Name of material 0's first texture: the system's record where the node has records, else
// Irrlicht's own material.
std::string FirstTextureName(irr::scene::ISceneNode* node)
{
    const irr::video::ITexture* texture = nullptr;
    // Once the node has records they alone decide: an empty Texture1 gives "" and Irrlicht's
    // material is not asked.
    if (const auto records = quvavr::NodeMaterials(node); !records.empty())
        texture = records[0].Texture1;
    else if (node->getMaterialCount() > 0)
        texture = node->getMaterial(0).getTexture(0);
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

}  // namespace

int IndexInNodeArray(std::span<irr::scene::ISceneNode* const> nodes, const irr::scene::ISceneNode* node)
{
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    return found == nodes.end() ? -1 : static_cast<int>(found - nodes.begin());
}

NodePlaces::NodePlaces(std::span<irr::scene::ISceneNode* const> nodes)
{
    places_.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        places_.try_emplace(nodes[i], static_cast<int>(i));
}

int NodePlaces::Of(const irr::scene::ISceneNode* node) const
{
    const auto found = places_.find(node);
    return found == places_.end() ? -1 : found->second;
}

int FindRoomCameraIndex(std::span<irr::scene::ICameraSceneNode* const> roomCameras, std::string_view text)
{
    for (std::size_t i = 0; i < roomCameras.size(); ++i) {
        // Null entries are skipped but still count in the index. An empty text matches the first
        // camera that is not null.
        if (roomCameras[i] && NameOf(roomCameras[i]).find(text) != std::string_view::npos)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<irr::scene::ISceneNode*> CollectCameraNodes(const irr::scene::ISceneNode& root)
{
    return CollectRootChildren(root, [](const irr::scene::ISceneNode* child) {
        return quvavr::GetNodeKind(child) == NodeKindCamera;
    });
}

// The camera must not be null, because its name is read without a test.
bool IsUserNamedCamera(const irr::scene::ISceneNode* camera)
{
    const std::string_view name = NameOf(camera);
    return !name.empty() && name != RoomCameraName;
}

irr::scene::ISceneNode* FindSpareCameraNode(const irr::scene::ISceneNode& root,
                                            const irr::scene::ISceneNode* planCamera)
{
    // Goes through the cameras in the root's order. A null plan camera rules none out.
    for (irr::scene::ISceneNode* camera : CollectCameraNodes(root)) {
        if (!IsUserNamedCamera(camera) && camera != planCamera)
            return camera;
    }
    return nullptr;
}

irr::scene::ISceneNode* FindRootChildById(const irr::scene::ISceneNode& root, irr::s32 id)
{
    for (irr::scene::ISceneNode* child : root.getChildren()) {
        if (child->getID() == id)
            return child;
    }
    return nullptr;
}

std::vector<irr::scene::ISceneNode*> CollectDownloadPlaceholders(const irr::scene::ISceneNode& root,
                                                                 std::string_view fileName)
{
    // Lowered once here rather than for each child. Only ASCII letters are folded, so other
    // letters must match exactly. The lambda may hold a reference to it because it runs before
    // this function returns.
    const std::string wanted = LowerAscii(fileName);
    return CollectRootChildren(root, [&wanted](const irr::scene::ISceneNode* child) {
        return quvavr::GetNodeKind(child) == NodeKindDownloadPlaceholder && LowerAscii(NameOf(child)) == wanted;
    });
}

// A null node is allowed and gives null, which ShadowKindOfNode relies on. Only direct children
// are searched, and the match is case-sensitive.
irr::scene::ISceneNode* FindShadowNode(const irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    for (irr::scene::ISceneNode* child : node->getChildren()) {
        if (NameOf(child).find("shadow.3ds") != std::string_view::npos)
            return child;
    }
    return nullptr;
}

int ShadowKindOfNode(const irr::scene::ISceneNode* node)
{
    irr::scene::ISceneNode* shadow = FindShadowNode(node);
    if (!shadow)
        return 0;
    // The whole base name must match: a picture file "shadowc.png" gives 2, while "shadow2.png"
    // gives 0. A shadow without a picture gives an empty name and so 0 as well.
    const std::string picture = GetFileBaseName(FirstTextureName(shadow));
    if (picture == "shadow")
        return 1;
    if (picture == "shadowc")
        return 2;
    return 0;
}

}  // namespace lib3d
