// The one message of an opened scene that names the model files its pieces name and that were
// found nowhere: the pieces stand as grey boxes that keep their records.
#pragma once

#include "platform/win/WindowHandle.h"

#include <string>
#include <vector>

namespace lib3d {

// Shows "软件提示" listing the names (the first 20 of them, then how many there are) over
// `owner`, unless there are none, and empties the list: a load's missing models are told once.
void TellMissingModels(std::vector<std::string>& names, platform::win::WindowHandle owner);

}  // namespace lib3d
