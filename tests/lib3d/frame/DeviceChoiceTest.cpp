// The 3D window's driver: OpenGL first, Burning's Video when asked for or when OpenGL fails, the
// null driver without a display; each outcome with the notice the user gets.
#include "lib3d/frame/DeviceChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using irr::video::E_DRIVER_TYPE;
using irr::video::EDT_BURNINGSVIDEO;
using irr::video::EDT_NULL;
using irr::video::EDT_OPENGL;
using lib3d::DeviceNotice;

TEST(DeviceChoice, DriversTriedAndNotices)
{
    const struct Case {
        const char* what;
        lib3d::DriverSupport support;
        bool softwareFlag;
        std::vector<E_DRIVER_TYPE> failing;
        std::vector<E_DRIVER_TYPE> tried;
        bool device;
        DeviceNotice notice;
    } cases[] = {
        {"no display", {false, true, true}, false, {}, {EDT_NULL}, true, DeviceNotice::None},
        {"no display, software asked", {false, true, true}, true, {}, {EDT_NULL}, true, DeviceNotice::None},
        {"OpenGL works", {true, true, true}, false, {}, {EDT_OPENGL}, true, DeviceNotice::None},
        {"OpenGL fails", {true, true, true}, false, {EDT_OPENGL}, {EDT_OPENGL, EDT_BURNINGSVIDEO}, true,
         DeviceNotice::SoftwareFallback},
        {"both fail", {true, true, true}, false, {EDT_OPENGL, EDT_BURNINGSVIDEO}, {EDT_OPENGL, EDT_BURNINGSVIDEO},
         false, DeviceNotice::NoDevice},
        {"software asked", {true, true, true}, true, {}, {EDT_BURNINGSVIDEO}, true, DeviceNotice::None},
        {"software asked, fails", {true, true, true}, true, {EDT_BURNINGSVIDEO}, {EDT_BURNINGSVIDEO}, false,
         DeviceNotice::NoDevice},
        {"engine without OpenGL", {true, false, true}, false, {}, {EDT_BURNINGSVIDEO}, true, DeviceNotice::NoOpenGl},
        {"engine without OpenGL, software fails", {true, false, true}, false, {EDT_BURNINGSVIDEO},
         {EDT_BURNINGSVIDEO}, false, DeviceNotice::NoDevice},
        {"engine without software, OpenGL fails", {true, true, false}, false, {EDT_OPENGL}, {EDT_OPENGL}, false,
         DeviceNotice::NoDevice},
        {"software asked, engine without it", {true, true, false}, true, {}, {EDT_OPENGL}, true, DeviceNotice::None},
        {"no driver at all", {true, false, false}, false, {}, {}, false, DeviceNotice::NoDriver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<E_DRIVER_TYPE> tried;
        // Every device is a null-driver one; the factory only records and fails on demand.
        const lib3d::DeviceChoice choice =
            lib3d::ChooseDevice(c.support, c.softwareFlag, [&](E_DRIVER_TYPE driver) {
                tried.push_back(driver);
                const bool fails = std::find(c.failing.begin(), c.failing.end(), driver) != c.failing.end();
                return fails ? nullptr : quvavr::CreateNullEngineDevice({16, 16});
            });
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(choice.device != nullptr, c.device);
        EXPECT_EQ(choice.notice, c.notice);
    }
}

TEST(DeviceChoice, NoticeTextsAndOwners)
{
    const struct {
        DeviceNotice notice;
        const char* text;
        bool hostOwned;
    } cases[] = {
        {DeviceNotice::None, "", false},
        {DeviceNotice::SoftwareFallback, "OpenGL不能正常使用，采用软件方式显示，有些效果将不能正常显示。", false},
        {DeviceNotice::NoOpenGl, "没有可用的OpenGL，采用软件方式显示，有些效果将不能正常显示。", false},
        {DeviceNotice::NoDevice, "无法创建三维显示设备。", false},
        {DeviceNotice::NoDriver, "请安装OpenGL显卡驱动。", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lib3d::NoticeText(c.notice), c.text);
        EXPECT_EQ(lib3d::NoticeOwnedByHost(c.notice), c.hostOwned);
    }
}

}  // namespace
