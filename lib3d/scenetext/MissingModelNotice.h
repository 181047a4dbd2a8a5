// The messages of an opened or rebuilt scene that name the files it needs and that were found
// nowhere: the models its pieces name (the pieces stand as grey boxes that keep their records),
// and the laid pictures of faces whose laid products it keeps.
#pragma once

#include "platform/win/WindowHandle.h"

#include <string>
#include <vector>

namespace lib3d {

// Shows "软件提示" listing the names (the first 20 of them, then how many there are) over
// `owner`, unless there are none, and empties the list: a load's missing models are told once.
void TellMissingModels(std::vector<std::string>& names, platform::win::WindowHandle owner);

// As TellMissingModels, for the laid pictures (SceneDocument::missingLaidPictures): the faces show
// no tiles, and their laid products keep their place and price.
void TellMissingLaidPictures(std::vector<std::string>& pictures, platform::win::WindowHandle owner);

}  // namespace lib3d
