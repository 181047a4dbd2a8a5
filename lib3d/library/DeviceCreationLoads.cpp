// The start-up files the controller cannot load itself: it does not link the cabinet model.
#include "lib3d/cabinet/model/Accessories.h"
#include "lib3d/records/DeviceHooks.h"

namespace {

// Registered while the shared library loads, before any device is made.
[[maybe_unused]] const bool accessoryPlanRegistered = [] {
    lib3d::AddDeviceCreationHook([] { (void)lib3d::LoadProgramAccessories(); });
    return true;
}();

}  // namespace
