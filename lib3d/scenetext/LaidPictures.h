// The pictures and designs of the material-laying editor wait in "\temp\pavork" until a scene
// saved for the user takes them into its side folder; the folder is then emptied of them.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneWrite.h"
#include "quvavr/SMaterial.h"

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// Whether a save at `path` takes the laid pictures along: not the program's own backup and
// upload saves, whose side folders are emptied before each save.
[[nodiscard]] bool KeepsLaidPictures(std::string_view path);

// Whether a save at `path` is the automatic backup, which names copies of the laid pictures in
// its side folder while the scene keeps its own: a backup must open whole when the laying
// folder has been emptied or laid again since.
[[nodiscard]] bool CopiesLaidPictures(std::string_view path);

// What AdoptLaidPictures changed: the slots' pictures and the table's designs before it. Valid
// while the scene's nodes and table stay as they are.
struct LaidPictureAdoption {
    struct SlotPicture {
        quvavr::SMaterial* material = nullptr;
        irr::video::ITexture* picture = nullptr;
    };
    struct TableDesign {
        FaceMaterialEntry* entry = nullptr;
        std::string designFile;
    };
    std::vector<SlotPicture> pictures;
    std::vector<TableDesign> designs;

    // Points the slots and the table back at what they named before.
    void Revert();
};

// Copies every slot picture that lies in the laying folder, with its design beside it, and
// every design of the face-material table that lies there, into `sideFolder`, and points the
// slots and the table at the copies. A file that cannot be copied stays where it is.
LaidPictureAdoption AdoptLaidPictures(const SceneWrite& scene, std::string_view sideFolder);

// Deletes the files of the laying folder that no slot or design entry names any more.
void EmptyLaidPictureFolder(const SceneDocument& document);

}  // namespace lib3d
