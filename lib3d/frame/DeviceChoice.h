// Which engine driver the 3D window gets, in the order the 3D library tries them, and what the
// user is told: OpenGL, or Burning's Video (the software renderer) when asked for or when OpenGL
// fails; the null driver where there is no X display.
#pragma once

#include "quvavr/EngineDevice.h"

#include <EDriverTypes.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace lib3d {

// What the engine and the platform offer.
struct DriverSupport {
    bool display = false;   // an X display that the engine can draw on
    bool openGl = false;    // the engine has its OpenGL driver
    bool software = false;  // the engine has Burning's Video
};

// The support of this process: the display when Qt runs on xcb, the drivers as the engine has them.
[[nodiscard]] DriverSupport CurrentDriverSupport();

enum class DeviceNotice {
    None,
    SoftwareFallback,  // OpenGL failed, Burning's Video draws
    NoOpenGl,          // the engine has no OpenGL, Burning's Video draws
    NoDevice,          // no driver gave a device
    NoDriver,          // the engine has neither OpenGL nor Burning's Video
};

// Makes a device with the driver, or null.
using DeviceFactory = std::function<std::unique_ptr<quvavr::EngineDevice>(irr::video::E_DRIVER_TYPE)>;

struct DeviceChoice {
    std::unique_ptr<quvavr::EngineDevice> device;  // null when creation failed
    DeviceNotice notice = DeviceNotice::None;
};

// Samples per pixel the 3D window asks of OpenGL: edges of walls and furniture are drawn smooth
// where a graphics card offers multisampling, and as before where it does not or where OpenGL
// draws on the processor.
inline constexpr irr::u8 ViewMultisamples = 4;

// Makes the device of a 3D window in the native window `nativeWindow` (none for the null driver):
// 16-bit colour, a stencil buffer, ViewMultisamples (none on a software rasterizer), events to
// `receiver`.
[[nodiscard]] DeviceFactory ViewDeviceFactory(irr::core::dimension2du size, irr::IEventReceiver* receiver,
                                              std::uintptr_t nativeWindow);

// Tries the drivers in order with `make` and says what the user is to be told.
[[nodiscard]] DeviceChoice ChooseDevice(const DriverSupport& support, bool softwareDevice, const DeviceFactory& make);

// The message of a notice, empty for None. Shown titled "软件提示" with the information icon.
[[nodiscard]] std::string_view NoticeText(DeviceNotice notice);

// True when the notice belongs to the host window rather than to the active window.
[[nodiscard]] bool NoticeOwnedByHost(DeviceNotice notice);

}  // namespace lib3d
