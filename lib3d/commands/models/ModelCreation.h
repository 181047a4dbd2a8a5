// Models made in the scene from a parameter text: a product's model at the cursor, a download
// placeholder, and the wire outline a newly loaded model gets.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// `CreateOrReplaceModel`: the model of a parameter text loaded, listed, sized, turned, placed
// at the cursor (or from the record with `partsfile`), given its lamp light, and replacing
// the target when asked. A model that takes its download placeholder's place also takes the
// place of the stand-in of the placeholder's record (FindStandInOfRecord). Null when nothing
// was made.
irr::scene::ISceneNode* CreateOrReplaceModel(SceneSession& s, std::string_view text);
// `CreateObjectFromParams`: the download placeholder of a product (scene command 5073), at
// the cursor or, with `xpos`, `ypos`, `zpos`, by PlaceDownloadPlaceholder.
irr::scene::ISceneNode* CreateObjectFromParams(SceneSession& s, std::string_view text);
// The wire outline rule: a node made from a model file not yet in the mesh cache gets its
// outline in scene modes 4 and 5, or while outlines are on.
void ApplyWireOutlineRule(SceneSession& s, irr::scene::ISceneNode* node, bool wasCached);

}  // namespace lib3d
