// The ".cvr" binary scene file reader: the file's cameras, sky box, meshes, nodes and lights
// added to a scene build.
#pragma once

#include "lib3d/formats/SceneFileParse.h"
#include "lib3d/scene/SceneBuild.h"
#include "quvavr/EngineDevice.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>

#include <string_view>

namespace lib3d {

// `CreateCameraFromRecord`: CreateCameraNode at the record's position and target, field of view
// record degrees * 3.14159 * 0.0055555557 radians, far value 100000, named as the record.
[[nodiscard]] irr::scene::ICameraSceneNode* CreateCameraFromRecord(irr::scene::ISceneManager& scene,
                                                                  const CvrCameraRecord& record);

// `ReadSceneFile`: adds the contents of the ".cvr" at the path (a system path text) to the build's
// document without clearing it first. Texture names are looked up with ResolveTextureFile, so the caller
// first makes the path the current scene path (the document's scenePath). A file that cannot be opened, or that
// is damaged (counts or lengths past its end, indices past their vertices), shows "CVR文件" +
// DisplayPath(path) + "无法读取！" (caption "软件提示") and changes nothing; one that is not a ".cvr" (too
// short, another magic or format name) changes nothing silently. After every node entry
// "command=LoadProgress&Percent=<(i + 1) * 100 / N>" goes to the host. Sets TemplateFile to
// the file's template name ("" before version 10). The main camera becomes the view's starting
// view through the build's services.
void ReadSceneFile(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view path);

// The same for a file already read.
void AddSceneFileContent(SceneBuild& build, quvavr::EngineDevice& engine, const CvrSceneFileContent& file);

}  // namespace lib3d
