// The light of the selected lamp, which the lamp and light commands both work on.
#pragma once

#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/session/SceneSession.h"

namespace lib3d {

// The scene light of the selection, or null.
[[nodiscard]] inline SceneLight* SelectedLight(SceneSession& s)
{
    return FindSceneLightOfNode(s.document.lights, s.selection.node);
}

}  // namespace lib3d
