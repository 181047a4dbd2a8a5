// A scene text or file read into the session's scene, for the loads and the open command alike.
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "quvavr/EngineDevice.h"

#include <string_view>

namespace lib3d {

struct SceneSession;

// A reader of a scene text or file (its text or path) into a build; the engine gives it the
// driver for pictures and materials.
using SceneReader = void (*)(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view text);

// The reader over one build of the session's document with the session's scene host and the
// library's settings. Nothing without a device.
void ReadIntoSession(SceneSession& s, SceneReader reader, std::string_view text);

}  // namespace lib3d
