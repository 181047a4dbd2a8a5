// The scene text loader: a saved ".qv3d" scene text rebuilt into a scene build.
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "quvavr/EngineDevice.h"

#include <string_view>

namespace lib3d {

// `LoadSceneRecords`: adds the scene of the text (records joined by "!", UTF-8) to whatever the
// build's document holds; clearing it first is the caller's business. First pass: header
// values, node groups, nodes without product data, free lights, cameras, the background; then
// a redraw and "command=Refresh" to the host. Second pass: product models, attached lights and
// "command=LoadProgress&Percent=<p>" after every record. At the end the selection is cleared
// (an empty selection text goes to the host). A piece ("meshobj") whose model file cannot be
// found or read stands as a grey box that keeps its record (StandInNodes.h); the files found
// nowhere are added to the document's missingModelFiles for the caller to tell, except those of
// products that name a download address ("UrlPath"), which the host fetches. Other nodes,
// lights, cameras and pictures that cannot be made are skipped; their builders and loaders
// report on their own. Composition records are not rebuilt. The password, the starting view,
// frames and host events go to the build's services.
void LoadSceneRecords(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view text);

}  // namespace lib3d
