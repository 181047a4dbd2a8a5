// Ceiling cornices: a profile from a section file swept along an outline into a free mesh node
// (kind 6, "天花角线" + count, engine id -1) whose ObjData keeps the sweep for a later rebuild.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// The section is scaled to width x height (scene units) and laid on `side` of the path (the
// loft's Xside); `smooth` sweeps it in one smoothed piece (outlines with arcs), else one piece
// per segment with sharp corners. A section file missing at its path is taken from "\sects\"
// of the program folder by its file name. Null, nothing added, when the section cannot be read.
irr::scene::ISceneNode* BuildCeilingCornice(SceneBuild& context, const PointList& points, float y,
                                            float sectionWidth, float sectionHeight, std::string_view sectionFile,
                                            bool closed, int side, bool smooth);

// The section's picture (the section file's folder + base name + ".bmp"), when it can be read,
// goes on every slot of the cornice, fitted `sectionHeight` (scene units) high at the picture's
// aspect; then every slot gets shininess 20, picture or not.
void ApplySectionPicture(SceneBuild& context, irr::scene::ISceneNode* cornice, std::string_view sectionFile,
                         float sectionHeight);

}  // namespace lib3d
