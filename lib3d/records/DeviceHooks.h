// Work that libraries the controller does not link add to the making of the 3D device: the
// shared library registers it, the controller runs it after its own start-up files.
#pragma once

#include <functional>

namespace lib3d {

// Appends a callback; callbacks run in the order they were added, on the GUI thread.
void AddDeviceCreationHook(std::function<void()> hook);

// Runs every callback; the controller calls it once per device it makes.
void RunDeviceCreationHooks();

}  // namespace lib3d
