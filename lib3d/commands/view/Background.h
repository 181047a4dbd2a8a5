// The view's background: a picture on the sky box or the clear colour.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ITexture.h>

#include <string_view>

namespace lib3d {

// An existing picture becomes the sky box (and, fitted to the view, the backdrop); an empty
// text asks for the clear colour (scene modes 3 and 4) or a picture.
void SetSceneBackground(SceneSession& s, std::string_view text);
// The sky box replaced by one showing the picture on all six faces.
void ReplaceSkyBox(SceneSession& s, irr::video::ITexture* texture);

}  // namespace lib3d
