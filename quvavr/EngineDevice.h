// Making an Irrlicht device together with the scene extras the system keeps beside it.
#pragma once

#include "quvavr/GlxBinding.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/SceneExtras.h"

#include <EDriverTypes.h>
#include <IrrlichtDevice.h>
#include <dimension2d.h>

#include <cstdint>
#include <memory>

namespace quvavr {

// An engine device and the extras of its scene. The extras go before the device.
class EngineDevice {
public:
    // `hostWindowDisplay`: the X display of an OpenGL device drawing into a host's window. The
    // engine opens one of its own for such a device and never closes it; this closes it after
    // the device. `glx`: the OpenGL device's context as the engine bound it; empty for others.
    explicit EngineDevice(IrrPtr<irr::IrrlichtDevice> device, void* hostWindowDisplay = nullptr, GlxBinding glx = {});
    ~EngineDevice();
    EngineDevice(const EngineDevice&) = delete;
    EngineDevice& operator=(const EngineDevice&) = delete;

    [[nodiscard]] irr::IrrlichtDevice& Device() const { return *device; }
    [[nodiscard]] irr::video::IVideoDriver& Driver() const { return *device->getVideoDriver(); }
    [[nodiscard]] irr::scene::ISceneManager& Scene() const { return *device->getSceneManager(); }
    [[nodiscard]] SceneExtras& Extras() const { return *extras; }

    // Binds the device's OpenGL context on this thread again: the engine binds it only when it
    // makes the device, and every OpenGL call it makes goes to whatever context is current.
    // Call before drawing and before work that makes textures or reads the frame. True for a
    // device without OpenGL; false when the context could not be bound, and drawing now would
    // go into another's context or none.
    [[nodiscard]] bool MakeContextCurrent() const { return glx.MakeCurrent(); }

private:
    IrrPtr<irr::IrrlichtDevice> device;
    std::unique_ptr<SceneExtras> extras;
    void* hostWindowDisplay = nullptr;
    GlxBinding glx;
};

struct DeviceParams {
    irr::video::E_DRIVER_TYPE driverType = irr::video::EDT_OPENGL;
    irr::core::dimension2du windowSize{800, 600};
    irr::u8 bits = 32;
    bool fullscreen = false;
    bool stencilBuffer = false;
    irr::IEventReceiver* receiver = nullptr;
    // Native window to draw into (the X11 window id of a host widget); 0 makes no window.
    std::uintptr_t parentWindow = 0;
    // Set: draw with Burning's Video, the software renderer, whatever driverType says.
    bool softwareDevice = false;
    // Samples per pixel asked of OpenGL (multisampling, smooth edges); the engine takes fewer, or
    // none, when the driver offers fewer. Other drivers ignore it.
    irr::u8 antiAlias = 0;
};

// A device as the parameters ask for, or null when Irrlicht cannot make one (no display, no
// driver). Input reaches the device only through postEventFromUser when a window is given.
[[nodiscard]] std::unique_ptr<EngineDevice> CreateEngineDevice(const DeviceParams& params);

// A device with the null driver: real scene code, no window, nothing drawn on screen.
[[nodiscard]] std::unique_ptr<EngineDevice> CreateNullEngineDevice(irr::core::dimension2du size = {800, 600},
                                                                   irr::IEventReceiver* receiver = nullptr);

}  // namespace quvavr
