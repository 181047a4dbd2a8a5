// The other scene texts in the ".qv3d" record form: the basic export (hex-named copies and
// meshes in the side folder), the render text for the online render service and the template
// text. Each is one GBK line of "!"-joined records with its side folder beside it.
#pragma once

#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneWrite.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// `BuildBasicNodeRecord`: "name", "qv2dname", "side" (a wall with a geometry record),
// "meshdata" (inline geometry), "file" (file name only), the size, position and turns, "typeid",
// "nodetype", then as they apply "area", "plength", "flip", "info" (protocol::PackProductRecord),
// "Reflect" and "smaterial" (the basic material text, pictures copied hex-named into
// `sideFolder`). While a scene path is known, a model from outside the program's "\media" folder
// is named as a hex-named ".c3d" in `sideFolder`, written there (with its material file) unless
// one of that name exists.
[[nodiscard]] std::string BuildBasicNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node,
                                               std::string_view sideFolder);

// `BuildRenderNodeRecord`: "name", "IndexID" (place in nodeList, -1), "qv2dname", "meshdata"
// (inline geometry: single-alpha nodes mapped, kind 18 in world space), "file" (the full working
// path, a model's as it was loaded), the size, position and turns (zero for kind 18), "typeid",
// "nodetype", "flip", "Reflect", "LightDaiData" (a light band's Info with "&" as "$"), "UrlPath"
// (its last "/" part) and "smaterial" (the render material text; `copyMode` decides the
// picture copies into `sideFolder`). A model whose file cannot travel names a ".c3d" in
// `sideFolder`; when that file is missing too, its geometry goes inline. Writes no file.
[[nodiscard]] std::string BuildRenderNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node,
                                                int copyMode, std::string_view sideFolder);

// `BuildTemplateNodeRecord`: "name=meshobj", "IndexID", "file" (the Info's "PartsNumber" unless
// empty or "SubType" is "2", else the lower-case base name), the size, position, "rot", "xrot",
// "zrot" (negated), "matrix" (the 16 numbers of the node's world transformation, "%g"),
// "Moved=1" (a transform still in the undo list), "typeid", "nodetype", "flip", "Reflect",
// "LightDaiData", "UrlPath" and "smaterial" as in the render record.
[[nodiscard]] std::string BuildTemplateNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node,
                                                  int copyMode, std::string_view sideFolder);

// `BuildRenderLightRecord`: the light record with "LightName" (the light node's name) after
// "name=light", without "NodeID", and with the light's world position.
[[nodiscard]] std::string BuildRenderLightRecord(const SceneWrite& scene, const SceneLight& light);

// The nodes of the render and template texts: with `allNodes` every shown node of nodeList;
// else what the frame would draw (the pick-ray grid for a large scene seen by the main camera,
// the nodes in view of the active camera); without an active camera all of nodeList.
[[nodiscard]] std::vector<irr::scene::ISceneNode*> SelectRenderNodes(const SceneWrite& scene, bool allNodes);

// The whole texts, UTF-8, with the side folder filled as their records say.
[[nodiscard]] std::string BuildBasicSceneText(const SceneWrite& scene, std::string_view sideFolder);
[[nodiscard]] std::string BuildRenderSceneText(const SceneWrite& scene, std::string_view sideFolder,
                                               bool allNodes, int copyMode);
[[nodiscard]] std::string BuildTemplateSceneText(const SceneWrite& scene, std::string_view sideFolder,
                                                 bool allNodes, int copyMode);

// The request of the render and template text commands: the path ("Qv3dFile"), "RenderAll"
// exactly "1" for every shown node, and "CopyMat" by the atoi rule (0 when empty).
struct SceneVariantRequest {
    std::string path;
    bool allNodes = false;
    int copyMode = 0;
};
[[nodiscard]] SceneVariantRequest ReadSceneVariantRequest(std::string_view text);

// `SaveSceneTextBasic`, `SaveRenderSceneText`, `SaveSceneTemplateText`: write the text at `path`
// and make `path` the current scene. A file that cannot be written or a side folder that cannot
// be made is told to the user ("软件提示") and gives false. The template writer then posts
// "command=SendTemple&TempleName=" with the template file name, when there is one.
[[nodiscard]] bool SaveSceneTextBasic(const SceneWrite& scene, std::string_view path);
[[nodiscard]] bool SaveRenderSceneText(const SceneWrite& scene, std::string_view path, bool allNodes,
                                       int copyMode);
[[nodiscard]] bool SaveSceneTemplateText(const SceneWrite& scene, std::string_view path, bool allNodes,
                                         int copyMode);

}  // namespace lib3d
