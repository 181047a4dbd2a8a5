// `MeshCache`: the scene controller's list of loaded meshes by their file path as the readers
// were given it, and what else a mesh reader needs from the library. The list lasts from scene
// to scene: keyed by a lowered path, it gave a design the mesh of a twin folder's model.
#pragma once

#include "lib3d/scene/NodeMaterialText.h"

#include <IMesh.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class MeshCache {
public:
    virtual ~MeshCache() = default;
    // `FindCachedMesh`: the mesh kept under the name, or null.
    [[nodiscard]] virtual irr::scene::IMesh* FindCachedMesh(std::string_view name) = 0;
    // Keeps a reference to the mesh under the name; a name may be added more than once.
    virtual void AddCachedMesh(std::string name, irr::scene::IMesh* mesh) = 0;
};

// `FindCachedMesh` over a list of entries with `name` and `mesh` fields: the list stays unsorted
// while entries are added and is sorted (byte order, stable) before a lookup when it needs it;
// of equal names the first added is found.
template <class Entry>
[[nodiscard]] irr::scene::IMesh* FindInMeshList(std::vector<Entry>& entries, std::string_view name)
{
    const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    if (!std::is_sorted(entries.begin(), entries.end(), byName))
        std::stable_sort(entries.begin(), entries.end(), byName);
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), name,
                         [](const Entry& entry, std::string_view wanted) { return entry.name < wanted; });
    return found != entries.end() && found->name == name ? found->mesh.get() : nullptr;
}

struct MeshReadContext {
    MeshCache* cache = nullptr;  // null: nothing is looked up or kept
    bool alwaysReload = false;   // `AlwaysReloadMeshes`: the binary readers do not take cached meshes
    // The driver that loads the pictures of the material records and the picture look-up of the
    // library; missing ones leave the pictures out.
    MaterialTextServices services;
};

}  // namespace lib3d
