// The scene text loader: a saved ".qv3d" scene text rebuilt into the controller's scene.
#pragma once

#include <string_view>

namespace lib3d {

class CSceneController;

// `LoadSceneRecords`: adds the scene of the text (records joined by "!", UTF-8) to whatever the
// controller's scene holds; clearing it first is the caller's business. First pass: header
// values, node groups, nodes without product data, free lights, cameras, the background; then
// a redraw and "command=Refresh" to the host. Second pass: product models, attached lights and
// "command=LoadProgress&Percent=<p>" after every record. At the end the selection is cleared
// (an empty selection text goes to the host). Nodes, lights, cameras and pictures that cannot
// be made are skipped; their builders and loaders report on their own. Composition records are
// not rebuilt. Nothing without a device.
void LoadSceneRecords(CSceneController& controller, std::string_view text);

}  // namespace lib3d
