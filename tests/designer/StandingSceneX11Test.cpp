// A scene that stands without its plan stays whole across a save and a reopen, with the built 3D
// library and the plan editor: the furnished flat saved as a lone scene file (本地保存, its plan
// file then removed) is opened, 平面 says the design has no plan, a room is drawn there with the
// wall tool and the design is saved with 保存; opened again in a fresh process, 平面 and 三维 show
// the flat's pieces still, and a save in place there keeps them.
#include "planmovie/protocol/PlanMovieWidget.h"

#include "designer/DesignDocument.h"
#include "platform/text/Encoding.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"

#include <QImage>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;

// The flat's furniture, by the model files of its scene.
const std::vector<std::string> kFlatPieces = {"沙发.c3d", "茶几.c3d", "双人床.c3d", "餐桌.c3d", "餐椅.c3d"};

class StandingSceneX11 : public DesignerX11Fixture {
protected:
    static std::string SceneOf(const std::string& design)
    {
        return SplitDesignLine(platform::text::GbkToUtf8(ReadText(design)).text).scene;
    }

    static void ExpectTheFlatsPieces(const std::string& scene)
    {
        for (const std::string& piece : kFlatPieces)
            EXPECT_GE(Occurrences(scene, "file=" + piece), 1) << piece;
    }

    // A room of four walls drawn with the wall tool beside the plan's empty stage, closed with C.
    void DrawARoom()
    {
        auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
        ASSERT_NE(movie, nullptr);
        movie->View().Viewport().ShowRect({-60, -60, 510, 310});
        movie->View().update();
        form->findChild<QToolButton*>(QStringLiteral("SpeedButtonWall"))->click();
        PumpEvents(100);
        const auto at = [movie](double x, double y) {
            return movie->View().Viewport().ToControl().map(QPointF(x, y)).toPoint();
        };
        for (const QPointF point : {QPointF(0, 0), QPointF(200, 0), QPointF(200, 150), QPointF(0, 150)}) {
            QTest::mouseMove(&movie->View(), at(point.x(), point.y()));
            QTest::mouseClick(&movie->View(), Qt::LeftButton, {}, at(point.x(), point.y()));
            PumpEvents(30);
        }
        QTest::keyClick(&movie->View(), Qt::Key_C);
        QTest::keyClick(&movie->View(), Qt::Key_Escape);
        PumpEvents(100);
    }
};

TEST_F(StandingSceneX11, ALoneSceneWithARoomDrawnBesideItStaysWholeAfterASaveAndAReopen)
{
    tests::support::TempFolder mine;
    ShowFlatIn3d();
    const std::string lone = (mine.Path() / "lone.qv3d").string();
    ASSERT_NO_FATAL_FAILURE(SaveSceneLocally(lone));
    std::filesystem::remove(SiblingPlanPath(lone));
    ExpectTheFlatsPieces(platform::text::GbkToUtf8(ReadText(lone)).text);

    ASSERT_GE(form->OpenDesignFile(lone), 2);
    ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
    PumpEvents(500);
    ui.ClearRecords();
    form->SButton2D->click();
    PumpEvents(800);
    ASSERT_EQ(form->GetViewMode(), 2);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。"});
    ASSERT_NO_FATAL_FAILURE(DrawARoom());
    ASSERT_TRUE(form->FetchPlanData(false));
    ASSERT_GE(Occurrences(form->PlanSide.Plan(), "自由墙"), 4) << form->PlanSide.Plan();
    EXPECT_TRUE(form->grab().toImage().save(tests::support::Artifact(QStringLiteral("standing-room-drawn.png"))));

    // Saved outside the program folder, as a user's own design is saved in place again.
    const std::string design = (mine.Path() / "x.cfd").string();
    ui.ClearRecords();
    ui.AnswerFileDialog(design);
    form->SButtonSave->click();
    PumpEvents(300);
    ASSERT_EQ(form->GetViewMode(), 2);
    ExpectNoMessages();
    ExpectTheFlatsPieces(SceneOf(design));
    const auto savedSize = std::filesystem::file_size(design);

    const std::string scene = TempPath("standing-reopened.qv3d");
    const std::string picture = TempPath("standing-reopened.png");
    ReopenInFreshProcess(design, {scene, picture, {}, false, true});
    const QImage shown(QString::fromStdString(picture));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(tests::support::Artifact(QStringLiteral("standing-reopened.png"))));
    ExpectTheFlatsPieces(platform::text::GbkToUtf8(ReadText(scene)).text);
    // The fresh process saved the design in place after 平面 and 三维: it is as whole.
    ExpectTheFlatsPieces(SceneOf(design));
    EXPECT_GT(std::filesystem::file_size(design), savedSize / 2);
}

}  // namespace
}  // namespace designer::test
