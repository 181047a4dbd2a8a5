// The models one save of a scene text takes into its side folder: each model once, however many
// pieces of the scene share it.
#pragma once

#include <ISceneNode.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace lib3d {

// Lives for one save's build of its text, over the side folder `sideFolder` (which must exist).
class SideFolderModels {
public:
    explicit SideFolderModels(std::string_view sideFolder) : sideFolder_(sideFolder) {}

    [[nodiscard]] std::string_view SideFolder() const { return sideFolder_; }

    // Takes the model the node was loaded from (`loaded`, the node's name) into the side folder
    // and gives the file name the node's record names, in lower case: the model copied, with
    // its material file written from the node beside it; a model the viewer cannot keep as it
    // is (.3ds, .x by its own extension), a missing one and a link out of its folder written as
    // a ".c3d" mesh of the node (with its material file); every companion (".wir", ".png",
    // ".qvw") of its base name that lies beside it either way, a link out of its folder left out
    // (MayCopySideFile); nothing else of the folder. Failed copies are skipped silently.
    // The first piece of a model does all that (a file name that an earlier piece of another
    // model claimed keeps that one's copy: ClaimSideFile); a later piece of the same model
    // looks nothing up again and only writes the material file anew when `materials` (its
    // NodeMaterialSummary, the file's text) differs from what the file was last given: as each
    // piece once wrote it, the material file holds the last piece's materials.
    [[nodiscard]] std::string Take(irr::scene::ISceneNode& node, std::string_view loaded, std::string_view materials);

private:
    struct Taken {
        std::string fileName;
        bool copied = false;  // the model itself, not a mesh of it
    };
    struct MaterialFile {
        std::string loaded;     // the model the text came from: pictures are copied beside it
        std::string materials;  // the text last written
    };

    std::string TakeFirst(irr::scene::ISceneNode& node, std::string_view loaded, std::string_view materials,
                          Taken& taken);
    void WriteMaterials(irr::scene::ISceneNode& node, std::string_view loaded, const std::string& fileName,
                        std::string_view materials, bool always);

    std::string sideFolder_;
    std::unordered_map<std::string, Taken> models_;               // by the name the pieces were loaded from
    std::unordered_map<std::string, MaterialFile> materialFiles_;  // by the material file's path text
};

}  // namespace lib3d
