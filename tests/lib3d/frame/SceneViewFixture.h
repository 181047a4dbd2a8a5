// The library's scene view made in-process on a fake host panel of 800 x 600: the 3D window is a
// real child widget; its device is the null driver under Qt's offscreen platform.
#pragma once

#include "FakeHostPanel.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/MainCommandRouting.h"
#include "lib3d/frame/SceneLibrary.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lib3d::test {

class SceneViewFixture : public testing::Test {
protected:
    void SetUp() override
    {
        panel = std::make_unique<FakeHostPanel>([] { return Fetch(); });
        panel->resize(800, 600);
        panel->show();
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
        ASSERT_NE(GetSceneController(), nullptr);
    }
    // The controller goes before the panel, as in the host.
    void TearDown() override { ReleaseSceneController(); }

    static CSceneController& Controller() { return *GetSceneController(); }

    // What the host does with MainCommand 5001 and its 64,000-byte buffer.
    static std::string Fetch()
    {
        std::string buffer(HostTextBufferSize, '#');
        if (RunMainCommand(*GetSceneController(), 5001, buffer.data()) != 1)
            return "(no window)";
        return buffer.c_str();
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

}  // namespace lib3d::test
