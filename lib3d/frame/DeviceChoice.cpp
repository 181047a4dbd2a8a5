// The order of the engine drivers and the notices about them.
#include "lib3d/frame/DeviceChoice.h"

#include "quvavr/GlRenderer.h"

#include <IrrlichtDevice.h>

#include <QGuiApplication>

namespace lib3d {

using irr::video::E_DRIVER_TYPE;

DriverSupport CurrentDriverSupport()
{
    DriverSupport support;
    // The engine's X11 device draws into X windows; Qt's offscreen and other platforms have none.
    support.display = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                      && QGuiApplication::platformName() == QLatin1String("xcb");
    support.openGl = irr::IrrlichtDevice::isDriverSupported(irr::video::EDT_OPENGL);
    support.software = irr::IrrlichtDevice::isDriverSupported(irr::video::EDT_BURNINGSVIDEO);
    return support;
}

DeviceFactory ViewDeviceFactory(irr::core::dimension2du size, irr::IEventReceiver* receiver,
                                std::uintptr_t nativeWindow)
{
    return [size, receiver, nativeWindow](irr::video::E_DRIVER_TYPE driver) {
        quvavr::DeviceParams params;
        params.driverType = driver;
        params.windowSize = size;
        params.bits = 16;
        params.stencilBuffer = true;
        params.antiAlias = ViewMultisamples;
        params.receiver = receiver;
        params.parentWindow = driver == irr::video::EDT_NULL ? 0 : nativeWindow;
        std::unique_ptr<quvavr::EngineDevice> device = quvavr::CreateEngineDevice(params);
        // A software rasterizer draws every sample of every pixel: four samples make each frame
        // about three times as slow, and the view of a machine without a graphics card sluggish.
        // There the edges are drawn as without multisampling.
        if (device && driver == irr::video::EDT_OPENGL && quvavr::IsSoftwareRenderer(quvavr::CurrentGlRenderer())) {
            device.reset();
            params.antiAlias = 0;
            device = quvavr::CreateEngineDevice(params);
        }
        return device;
    };
}

DeviceChoice ChooseDevice(const DriverSupport& support, bool softwareDevice, const DeviceFactory& make)
{
    const auto attempt = [&](E_DRIVER_TYPE driver, DeviceNotice success, DeviceNotice failure) {
        DeviceChoice choice;
        choice.device = make(driver);
        choice.notice = choice.device ? success : failure;
        return choice;
    };

    if (!support.display)
        return attempt(irr::video::EDT_NULL, DeviceNotice::None, DeviceNotice::NoDevice);
    if (!support.openGl && !support.software)
        return {nullptr, DeviceNotice::NoDriver};
    if (softwareDevice && support.software)
        return attempt(irr::video::EDT_BURNINGSVIDEO, DeviceNotice::None, DeviceNotice::NoDevice);
    if (!support.openGl)
        return attempt(irr::video::EDT_BURNINGSVIDEO, DeviceNotice::NoOpenGl, DeviceNotice::NoDevice);
    if (auto device = make(irr::video::EDT_OPENGL))
        return {std::move(device), DeviceNotice::None};
    if (!support.software)
        return {nullptr, DeviceNotice::NoDevice};
    return attempt(irr::video::EDT_BURNINGSVIDEO, DeviceNotice::SoftwareFallback, DeviceNotice::NoDevice);
}

std::string_view NoticeText(DeviceNotice notice)
{
    switch (notice) {
    case DeviceNotice::None:
        return {};
    case DeviceNotice::SoftwareFallback:
        return "OpenGL不能正常使用，采用软件方式显示，有些效果将不能正常显示。";
    case DeviceNotice::NoOpenGl:
        return "没有可用的OpenGL，采用软件方式显示，有些效果将不能正常显示。";
    case DeviceNotice::NoDevice:
        return "无法创建三维显示设备。";
    case DeviceNotice::NoDriver:
        return "请安装OpenGL显卡驱动。";
    }
    return {};
}

bool NoticeOwnedByHost(DeviceNotice notice)
{
    return notice == DeviceNotice::NoDriver;
}

}  // namespace lib3d
