// The plan text the editor hands over for the 3D view builds in the 3D library exactly as the
// text it read, and after an edit the moved object stands where the plan put it.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/scene/GeometryRecords.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/planmovie/RecordingHost.h"

#include <QTest>

#include <cmath>
#include <sstream>

namespace {

using namespace lib3d;

class ToQv3dSceneTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(test::WriteFlatFiles(folder));
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
    }

    // The scene's nodes as "kind name (x,z)" in tenths of scene units.
    std::vector<std::string> Build(const std::string& text)
    {
        EXPECT_TRUE(ShowHostScene(Controller(), text, 0, 0));
        std::vector<std::string> nodes;
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList) {
            std::ostringstream out;
            const auto p = node->getAbsolutePosition();
            const std::string name = node->getName();
            out << name.substr(name.rfind('\\') + 1) << " (" << std::lround(p.X * 10) << "," << std::lround(p.Z * 10)
                << ")";
            nodes.push_back(out.str());
        }
        return nodes;
    }
};

TEST_F(ToQv3dSceneTest, EditorTextBuildsTheSameSceneAndFollowsEdits)
{
    const std::string flat = test::FlatDescription(folder.Path().string());
    planmovie::PlanMovieWidget movie;
    movie.resize(800, 600);
    movie.show();
    planmovie::test::RecordingHost host(movie);
    host.Set("importqvd_str", flat);
    host.Set("all3d_command", "1");
    const auto handed = host.Take();
    ASSERT_EQ(handed.size(), 2u);  // the room list first
    ASSERT_EQ(handed[1].first, "ToQv3d");

    const std::vector<std::string> direct = Build(flat);
    ASSERT_EQ(direct.size(), 22u);
    EXPECT_EQ(Build(handed[1].second), direct);

    // The column dragged 10 plan units (200 mm) right and 5 down.
    const QTransform toControl = movie.View().Viewport().ToControl();
    const QPoint from = toControl.map(QPointF(5, 5)).toPoint();
    const QPoint to = toControl.map(QPointF(15, 10)).toPoint();
    QTest::mousePress(&movie.View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&movie.View(), to);
    QTest::mouseRelease(&movie.View(), Qt::LeftButton, {}, to);
    host.Set("all3d_command", "1");
    const auto moved = host.Take();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].first, "PartsMessage");  // the press picked the column
    const std::vector<std::string> nodes = Build(moved[2].second);
    ASSERT_EQ(nodes.size(), direct.size());
    const double dx = movie.Document().Objects()[9].record.Number("xpos");
    const double dy = movie.Document().Objects()[9].record.Number("ypos");
    EXPECT_NEAR(dx, 10, 0.5);
    EXPECT_NEAR(dy, 5, 0.5);
    std::ostringstream column;
    column << "方柱.3ds (" << std::lround(-0.2 * dx * 10) << "," << std::lround(0.2 * dy * 10) << ")";
    EXPECT_EQ(nodes.back(), column.str());
}

}  // namespace
