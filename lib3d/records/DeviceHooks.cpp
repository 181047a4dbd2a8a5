// The run-wide list of device-creation callbacks.
#include "lib3d/records/DeviceHooks.h"

#include <utility>
#include <vector>

namespace lib3d {
namespace {

// A function-local list, so that callbacks added during static start-up find it made.
std::vector<std::function<void()>>& DeviceCreationHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void AddDeviceCreationHook(std::function<void()> hook)
{
    DeviceCreationHooks().push_back(std::move(hook));
}

void RunDeviceCreationHooks()
{
    for (const std::function<void()>& hook : DeviceCreationHooks())
        hook();
}

}  // namespace lib3d
