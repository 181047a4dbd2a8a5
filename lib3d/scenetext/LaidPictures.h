// The pictures a scene shows, taken into the side folder of a save: the laying editor's pictures
// and designs, which wait in "\temp\pavork" until a scene saved for the user takes them (the
// files it took then leave that folder; those of other windows stay), and every other picture
// that lies outside the side folder and the program's libraries (another design's side folder,
// the backup's, a user's folder), so that a saved design names no file it does not carry.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneWrite.h"

#include <ITexture.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// Whether a save at `path` takes the pictures along: not the program's own backup and
// upload saves, whose side folders are emptied before each save.
[[nodiscard]] bool KeepsLaidPictures(std::string_view path);

// Whether a save at `path` is the automatic backup, which names copies of the pictures in its
// side folder while the scene keeps its own: a backup must open whole when the laying folder has
// been emptied or laid again since, or the design it was made of has gone.
[[nodiscard]] bool CopiesLaidPictures(std::string_view path);

// What AdoptScenePictures changed: the slots' pictures and the table's designs before it, and the
// files of the laying folder they named. Valid while the scene's nodes, background and table stay
// as they are.
struct PictureAdoption {
    struct SlotPicture {
        irr::video::ITexture** slot = nullptr;
        irr::video::ITexture* picture = nullptr;
    };
    struct TableDesign {
        FaceMaterialEntry* entry = nullptr;
        std::string designFile;
    };
    std::vector<SlotPicture> pictures;
    std::vector<TableDesign> designs;
    // The laying folder's pictures and designs whose copies the scene names now.
    std::vector<std::string> laidFiles;

    // Points the slots and the table back at what they named before.
    void Revert();
};

// Copies into `sideFolder` every picture that a listed node's material slots show (the first
// picture, and the second where the material shows one) or the background shows, with the tile
// layout beside it (same name, ".pa"), and every design of the face-material table, where it lies
// neither in the side folder nor in the program's libraries (FilePlaces.h), and points the slots
// and the table at the copies. A copy keeps its file's name unless the side folder holds another
// file of that name (a different picture, or a layout that is not this picture's): it then takes
// the first free "<name>_<n>", its layout with it. A file already there under its name is not
// written again. Only regular files are copied; a link out of its folder is left out
// (MayCopySideFile), and a file that cannot be copied stays where it is.
PictureAdoption AdoptScenePictures(const SceneWrite& scene, std::string_view sideFolder);

// Deletes the laying folder's files that the adoption took into the scene's side folder, unless a
// slot or design entry of the scene still names them. Every other file there stays: the laying
// folder is the program folder's, and another window of the program lays into it too.
void RemoveAdoptedLaidFiles(const PictureAdoption& adoption, const SceneDocument& document);

}  // namespace lib3d
