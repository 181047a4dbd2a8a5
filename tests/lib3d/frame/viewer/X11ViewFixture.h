// A scene view on a real X server with OpenGL, in-process: a 400 x 300 host panel at the
// screen's bottom-right corner, the library's mirror and camera passes, and frames grabbed
// from the X server. Tests skip without an X server.
#pragma once

#include "../FakeHostPanel.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/TempProgramFolder.h"

#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace lib3d::test {

// Puts a scene view into a host panel and lets tests judge what really reaches the screen. SetUp
// shows the panel, creates the view in it and saves two global settings; TearDown releases the
// controller and puts the settings back. In between, a test adds boxes, calls Grab to render and
// read the window from the X server, and measures the picture with Share and a pixel test such as
// Reddish.
template <class Test>
inline double Share(const QImage& picture, const QRect& area, Test test)
{
    long matching = 0;
    // QRect::bottom and right name the last row and column inside the area, so the inclusive loops
    // visit exactly width times height pixels. The area must lie within the picture.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            matching += test(picture.pixel(x, y)) ? 1 : 0;
    }
    // An empty area would divide zero by zero, so callers pass at least one pixel.
    return static_cast<double>(matching) / (static_cast<double>(area.width()) * area.height());
}

// Red must lead both other channels by more than 60: (200, 100, 100) counts, while the pale (255,
// 200, 200) does not.
inline bool Reddish(QRgb pixel)
{
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

class X11ViewFixture : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        panel = std::make_unique<FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {400, 300}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
        // The pixel checks are meant for OpenGL output, so a view that came up with another driver
        // stops here.
        ASSERT_EQ(GetSceneController()->Engine()->Driver().getDriverType(), irr::video::EDT_OPENGL);
        loadedBefore = SceneLoaded;
        reflectionsBefore = ShowReflections;
        SceneLoaded = 1;
    }
    void TearDown() override
    {
        // The panel is a member and is destroyed after TearDown, so the view is released while its
        // host window still exists.
        ReleaseSceneController();
        SceneLoaded = loadedBefore;
        ShowReflections = reflectionsBefore;
    }

    CSceneController& Controller() { return *GetSceneController(); }
    irr::scene::ISceneManager& Scene() { return Controller().Engine()->Scene(); }

    quvavr::MeshNode* AddLitBox(irr::core::vector3df min, irr::core::vector3df max, irr::video::SColor emissive)
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), min, max);
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        // Emissive colour does not depend on lights, so the box shows its colour in a scene
        // without any.
        node->Materials()[0].EmissiveColor = emissive;
        // The node goes into the document's list as well as the engine's scene.
        Controller().session.document.nodeList.push_back(node);
        return node;
    }

    QImage Grab()
    {
        QImage frame;
        for (int i = 0; i < 3; ++i) {
            // The grab reads the screen, where a window on top would hide the view, so the panel
            // is raised in each round. Render, sync and event handling then bring the frame to the
            // X server; only the third round's picture is returned.
            panel->raise();
            Controller().RenderFrame();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        }
        return frame;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
    // GoogleTest calls TearDown even when SetUp skipped or failed early, and these initial values
    // are then what gets written to the globals.
    std::uint8_t loadedBefore = 0;
    std::uint8_t reflectionsBefore = 1;
};

}  // namespace lib3d::test
