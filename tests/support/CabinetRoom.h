// A scene controller on the null driver whose program folder is the build's, with its bundled
// 定制产品, and a plan of one room 4000 x 3000 mm inside four free walls 2800 mm high, to which a
// test adds its own records (wardrobes). Dialogs are scripted.
#pragma once

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/SceneLibrary.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/EngineDevice.h"
#include "tests/support/CabinetProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tests::support {

// The room's floor and walls as plan records, each ended by "!". Plan units are 20 mm.
inline std::string FourWallRoomPlan()
{
    const std::string wall = "&length=10&zheight=2800&zpos=0&twoside=1!";
    return "name=地面#1&qv2dname=卧室&rname=卧室&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800"
           "&col=12632256!"
           "name=自由墙#1&qv2dname=北墙&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
           "&xpos=100&ypos=-5&rot=0" + wall +
           "name=自由墙#2&qv2dname=南墙&pl1x=200&pl1y=160&pr1x=0&pr1y=160&pl2x=200&pl2y=150&pr2x=0&pr2y=150"
           "&xpos=100&ypos=155&rot=180" + wall +
           "name=自由墙#3&qv2dname=西墙&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0"
           "&xpos=-5&ypos=75&rot=-90" + wall +
           "name=自由墙#4&qv2dname=东墙&pl1x=210&pl1y=-10&pr1x=210&pr1y=160&pl2x=200&pl2y=0&pr2x=200&pr2y=150"
           "&xpos=205&ypos=75&rot=90" + wall;
}

// A whole-wardrobe record of the bundled two-door wardrobe: width, depth and height in mm,
// standing at (x, y) mm of the plan turned by `rot` degrees.
inline std::string WardrobeRecord(std::string_view planName, double x, double y, double width = 1200,
                                  double depth = 600, double height = 2400, double rot = 0)
{
    const auto n = [](double v) { return std::to_string(v); };
    return "name=整体衣柜#1&qv2dname=" + std::string(planName) +
           "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&xpos=" + n(x / 20) + "&ypos=" + n(y / 20) +
           "&zpos=0&width=" + n(width / 20) + "&length=" + n(depth / 20) + "&zheight=" + n(height) + "&rot=" + n(rot) +
           "!";
}

class CabinetRoom : public testing::Test {
protected:
    void SetUp() override
    {
        previousModuleFolder = lib3d::ModuleFolder;
        lib3d::ModuleFolder = PROGRAM_FOLDER;
        auto device = quvavr::CreateNullEngineDevice();
        ASSERT_TRUE(device);
        controller.SetDevice(std::move(device));
    }

    void TearDown() override
    {
        controller.session.cabinet.Uninstall();
        lib3d::ModuleFolder = previousModuleFolder;
    }

    // The scene of the room plan followed by `records`, built as a host's plan is.
    void BuildPlan(std::string_view records = {})
    {
        controller.ClearScene();
        lib3d::BuildSceneFromDescription(controller, FourWallRoomPlan() + std::string(records));
    }

    [[nodiscard]] lib3d::CabinetRealiser& Realiser() { return controller.session.cabinet.Realiser(); }
    [[nodiscard]] lib3d::CabinetLists& Lists() { return controller.session.cabinet.Lists(); }
    [[nodiscard]] irr::scene::ISceneManager& Scene() { return controller.Engine()->Scene(); }

    platform::ui::ScriptedUi ui;
    lib3d::CSceneController controller;

private:
    BuiltProgramFolder bundled;
    std::string previousModuleFolder;
};

}  // namespace tests::support
