// The node material text: the materials of one scene node as one line of text, the form the
// scene texts, material files, undo entries and material summaries carry. A head "count,shadow"
// and one record per slot, joined by ";"; a record is 28 fields joined by ",".
#pragma once

#include "quvavr/SMaterial.h"

#include <ISceneNode.h>
#include <IVideoDriver.h>

#include <functional>
#include <string>
#include <string_view>

namespace lib3d {

struct SceneDocument;

// The full record of one material from the record and its two texture paths as they are to be
// written (field 5 and field 20). Reals with two decimals, colours as unsigned decimals, the
// type as a signed decimal. A "," or ";" in the material name would split the record, so they
// are written as "，" and "；".
// A colour field of a material record: "0x" and hexadecimal, or a decimal number of which the
// low 32 bits count, so that the unsigned and the signed forms of a colour read the same.
[[nodiscard]] irr::video::SColor ParseColourField(std::string_view field);

[[nodiscard]] std::string FormatMaterialRecord(const quvavr::SMaterial& material, std::string_view texture1Path,
                                               std::string_view texture2Path);

// `BuildMaterialText`: the full record of material `slot` of the node ("" for a slot it does
// not have). A picture that is missing at its path is looked for beside the node's model file;
// a picture whose file name holds record syntax is copied beside itself under the MD5 of its
// content, and that copy is named. With a copy folder the pictures are also copied there
// (never over an existing file). Paths are the system's path texts.
[[nodiscard]] std::string BuildMaterialText(irr::scene::ISceneNode* node, int slot, std::string_view copyFolder);

// `NodeMaterialSummary`: material count, ",", shadow kind, then ";" and the full record of each
// slot; nothing is copied.
[[nodiscard]] std::string NodeMaterialSummary(irr::scene::ISceneNode* node);

// What reading a material text needs from the rest of the library. A missing service leaves
// its step out.
struct MaterialTextServices {
    irr::video::IVideoDriver* driver = nullptr;  // loads the pictures
    // AttachShadowNode: gives the node the shadow of that kind (0: none).
    std::function<void(irr::scene::ISceneNode& node, int shadowKind)> attachShadow;
    // ResolveTextureFile: the path of a picture found for a path or name in the picture folders,
    // or "".
    std::function<std::string(std::string_view path)> resolveTextureFile;
    // Holds the picture every light band shows, made on first use; none: a light band keeps its
    // recorded picture.
    SceneDocument* document = nullptr;
};

// `LoadMeshTextures`: puts a node material text back on the node. Record r describes slot r-1;
// records beyond the node's slots are ignored and slots without a record keep their material.
// Older, shorter records set only the fields they have (a missing field is never read).
void LoadMeshTextures(irr::scene::ISceneNode* node, std::string_view text, const MaterialTextServices& services);

}  // namespace lib3d
