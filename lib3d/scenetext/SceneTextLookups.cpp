// The per-save look-ups of the scene text writer.
#include "lib3d/scenetext/SceneTextLookups.h"

namespace lib3d {

SceneTextLookups::SceneTextLookups(const NodeGroupList& groups, const FaceMaterialEntries& faces)
    : laidFaces_(LaidFacesByNode(faces))
{
    for (std::size_t slot = 0; slot < groups.size(); ++slot) {
        bool first = true;
        for (irr::scene::ISceneNode* node : groups[slot]->nodes) {
            ++work_;
            // The first group and the first place win, as the group list answers them.
            groupOf_.try_emplace(node, GroupSlot{static_cast<int>(slot), first});
            first = false;
        }
    }
}

SceneTextLookups::GroupSlot SceneTextLookups::GroupOf(const irr::scene::ISceneNode* node) const
{
    ++work_;
    const auto found = groupOf_.find(node);
    return found == groupOf_.end() ? GroupSlot{} : found->second;
}

std::span<const FaceMaterialEntry* const> SceneTextLookups::LaidFacesOf(const irr::scene::ISceneNode* node) const
{
    return lib3d::LaidFacesOf(laidFaces_, node);
}

}  // namespace lib3d
