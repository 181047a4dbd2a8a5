// The design program's window on the X server with the plan editor and the built 3D library on
// the assembled program folder: the plan page with its palette, the bundled flat imported into
// the plan, and the flat drawn in the 3D panel after the editor handed it over from the event
// loop. The pictures are saved in the build tree.
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ShareNear;
using tests::support::ViewBackground;

TEST(MainFormX11, PlanPageAndTheBundledFlatIn3d)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::string previousFolder = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    platform::ui::ScriptedUi ui;
    CustomerId = "local";

    TFormMain form;
    form.CreateForms();
    form.resize(1200, 820);
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    form.SButtonBuilding->click();
    tests::support::PumpEvents(500);
    EXPECT_EQ(form.GetViewMode(), 2);
    EXPECT_GT(form.ListViewBuildings->count(), 0);
    const QImage plan = form.grab().toImage();
    EXPECT_TRUE(plan.save(Artifact("plan-page.png")));

    // The flat goes into the plan editor, which hands it back with ToQv3d from the event loop.
    const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    form.SetMovieVariable(protocol::movie::ImportQvd, *flat);
    tests::support::PumpEvents(300);
    const QImage imported = form.grab().toImage();
    EXPECT_TRUE(imported.save(Artifact("plan-flat.png")));
    form.SButton3D->click();  // as the user reaches the 3D page
    tests::support::PumpUntil([&form] { return form.GetViewMode() == 3; });
    ASSERT_EQ(form.GetViewMode(), 3);
    ASSERT_NE(form.Exchange3d.D3dWindow, 0u);
    EXPECT_NE(form.Design.CurrentSceneText.find("MatLightByLast=1!"), std::string::npos);
    EXPECT_EQ(form.Design.CurrentSceneType, 0);
    // With several rooms the view starts above the whole flat: it covers the middle of the view.
    const auto middle = [](const QImage& view) {
        return view.copy(view.width() * 2 / 5, view.height() * 2 / 5, view.width() / 5, view.height() / 5);
    };
    QImage view;
    tests::support::PumpUntil([&] {
        form.Send3dCommand(4213, "");  // a new frame of the initial view
        QGuiApplication::sync();
        view = form.screen()->grabWindow(static_cast<WId>(form.Exchange3d.D3dWindow)).toImage();
        return ShareNear(middle(view), ViewBackground) <= 0.5;
    });
    EXPECT_TRUE(view.save(Artifact("flat-3d.png")));
    EXPECT_LT(ShareNear(middle(view), ViewBackground), 0.5) << "the flat is not drawn";
    const QImage window = form.screen()->grabWindow(form.winId()).toImage();
    EXPECT_TRUE(window.save(Artifact("main-3d-page.png")));
    EXPECT_TRUE(form.PanelTool3D->isVisible());

    // Back to the plan: the library's report names each object by its plan name.
    form.SButton2D->click();
    EXPECT_EQ(form.GetViewMode(), 2);
    const std::string update = form.GetMovieVariable(protocol::movie::Update);
    ASSERT_FALSE(update.empty());
    int records = 0;
    for (const std::string& record : SplitText(update, "!")) {
        if (record.starts_with("GroupArray="))
            continue;
        ++records;
        EXPECT_FALSE(GetKeyValue("qv2dname", record).empty()) << record.substr(0, 300);
    }
    EXPECT_GT(records, 0);
    for (const auto& record : ui.Records())
        ADD_FAILURE() << "unexpected message: " << record.message.text;
    form.hide();
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
