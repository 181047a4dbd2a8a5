// Making an Irrlicht device together with the scene extras.
#include "quvavr/EngineDevice.h"

#include "quvavr/X11Display.h"

#include <ILogger.h>
#include <SIrrCreationParameters.h>
#include <irrlicht.h>

namespace quvavr {

EngineDevice::EngineDevice(IrrPtr<irr::IrrlichtDevice> madeDevice, void* hostWindowDisplay, GlxBinding glx)
    : device(std::move(madeDevice)),
      extras(std::make_unique<SceneExtras>(*device->getSceneManager())),
      hostWindowDisplay(hostWindowDisplay),
      glx(glx)
{
}

EngineDevice::~EngineDevice()
{
    extras.reset();
    // Closed only when this was the device's last holder: the device uses it to the end.
    const bool lastHolder = device && device->getReferenceCount() == 1;
    device = {};
    if (lastHolder)
        CloseX11Display(hostWindowDisplay);
}

std::unique_ptr<EngineDevice> CreateEngineDevice(const DeviceParams& params)
{
    irr::SIrrlichtCreationParameters creation;
    creation.DriverType = params.softwareDevice ? irr::video::EDT_BURNINGSVIDEO : params.driverType;
    creation.WindowSize = params.windowSize;
    creation.Bits = params.bits;
    creation.Fullscreen = params.fullscreen;
    creation.Stencilbuffer = params.stencilBuffer;
    creation.EventReceiver = params.receiver;
    creation.LoggingLevel = irr::ELL_WARNING;
    if (creation.DriverType == irr::video::EDT_OPENGL)
        creation.AntiAlias = params.antiAlias;
    if (params.parentWindow != 0) {
        creation.WindowId = reinterpret_cast<void*>(params.parentWindow);
        // The host widget keeps the input and forwards it (DESIGN: the 3D engine layer).
        creation.IgnoreInput = true;
    }
    IrrPtr<irr::IrrlichtDevice> device(irr::createDeviceEx(creation));
    if (!device || !device->getVideoDriver() || !device->getSceneManager())
        return nullptr;
    if (creation.DriverType != irr::video::EDT_OPENGL)
        return std::make_unique<EngineDevice>(std::move(device));
    KeepGlDriverLoaded();
    void* display =
        params.parentWindow != 0 ? device->getVideoDriver()->getExposedVideoData().OpenGLLinux.X11Display : nullptr;
    // The engine has just bound its context, to the drawable that it made for its window.
    return std::make_unique<EngineDevice>(std::move(device), display, GlxBinding::Current());
}

std::unique_ptr<EngineDevice> CreateNullEngineDevice(irr::core::dimension2du size, irr::IEventReceiver* receiver)
{
    DeviceParams params;
    params.driverType = irr::video::EDT_NULL;
    params.windowSize = size;
    params.receiver = receiver;
    return CreateEngineDevice(params);
}

}  // namespace quvavr
