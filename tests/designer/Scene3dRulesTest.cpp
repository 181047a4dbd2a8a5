// The 3D page's window-free rules: report lists, tips, the plan pictures of models added in 3D,
// drop records, snapshot sizes and saved picture names.
#include "designer/Scene3dRules.h"

#include "tests/support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace designer {
namespace {

// Feeds literal records, sizes and names to the 3D page's free functions and compares what they
// return, without making a form. The plan picture test also needs files, since the lookup reads
// drawings and pictures from disk; it writes them to a temporary program folder. The tests with
// many cases run from tables, so a new case is one more row.
TEST(Scene3dRules, ReportListsKeepTheirSeparatorsButTheLast)
{
    EXPECT_EQ(ReportedRecords("command=AllQv2Data&!r1!r2!"), "r1!r2");
    EXPECT_EQ(ReportedRecords("command=AllFloorMap&!"), "");
    // Without a "&!" nothing is cut in front, yet the last character still goes, whatever it is.
    EXPECT_EQ(ReportedRecords("abc"), "ab");
    EXPECT_EQ(ReportedRecords(""), "");
    EXPECT_EQ(ReportedMaterials("command=AllMatData&!m1!m2!"), "m1!m2!");
    // A missing list gives nullopt, not an empty string, so a caller can tell it from a list and
    // keep the materials it has.
    EXPECT_EQ(ReportedMaterials("command=AllMatData&"), std::nullopt);
}

TEST(Scene3dRules, SelectionTipsCycleAndTheCaptionFallsBack)
{
    EXPECT_EQ(std::string(SelectionTipAt(0).text), "Rolvenk秘笈：按住shift键点击鼠标右键可编辑物体某部分材质");
    EXPECT_FALSE(SelectionTipAt(0).colour);
    EXPECT_EQ(SelectionTipAt(5).colour, 0x00FF00u);
    // There are eight tips, so index 8 wraps round to the first.
    EXPECT_EQ(std::string(SelectionTipAt(8).text), SelectionTipAt(0).text);
    EXPECT_EQ(SelectionCaption("command=x&ObjName=床&PartsName=p"), "床");
    // An empty ObjName counts as missing and PartsName takes over; with neither, a fixed caption
    // is used.
    EXPECT_EQ(SelectionCaption("FaceName=&ObjName=&PartsName=柜"), "柜");
    EXPECT_EQ(SelectionCaption("command=select&id=3"), "物体属性");
}

std::string Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(Scene3dRules, PlanPicturesOfModelsAddedIn3d)
{
    tests::support::TempProgramFolder folder;
    const std::string app = folder.Path().string();
    folder.WriteBytes("\\lib\\sofa.c3d", "mesh");
    folder.WriteBytes("\\lib\\sofa.png", Png(7, 5));
    folder.WriteBytes("\\lib\\bad.png", "not a png");
    // desk has both a drawing and a picture. Its expected record holds only the drawing's data, up
    // to the "&", so a drawing wins over the picture in \webbase\files.
    folder.WriteBytes("\\product\\models\\desk.qvw", "DwgData=line,1,2&x=1\r\n");
    folder.WriteBytes("\\webbase\\files\\desk.png", Png(3, 3));
    folder.WriteBytes("\\webbase\\files\\lamp.png", Png(4, 2));
    folder.WriteBytes("\\odd\\.png", Png(2, 6));  // the picture of a model named ".c3d"
    const std::string lib = app + "\\lib\\";

    struct Case {
        std::string record;
        std::string expected;
    };
    // A record that already has a plan name, or has no file name, stays as it is. A picture that
    // can't be decoded is still named, with size 0 by 0.
    const Case cases[] = {
        {"filename=" + lib + "sofa.c3d&qv2dname=", "filename=" + lib + "sofa.c3d&qv2dname=&pngfile=" + lib
                                                        + "sofa.png&bmpfw=7&bmpfh=5"},
        {"filename=" + lib + "sofa.c3d&qv2dname=沙发1", "filename=" + lib + "sofa.c3d&qv2dname=沙发1"},
        {"filename=" + lib + "desk.c3d", "filename=" + lib + "desk.c3d&data=line,1,2"},
        {"filename=" + lib + "lamp.c3d", "filename=" + lib + "lamp.c3d&pngfile=" + app
                                             + "\\webbase\\files\\lamp.png&bmpfw=4&bmpfh=2"},
        {"filename=" + lib + "bad.c3d", "filename=" + lib + "bad.c3d&pngfile=" + lib + "bad.png&bmpfw=0&bmpfh=0"},
        {"filename=" + lib + "none.c3d", "filename=" + lib + "none.c3d"},
        {"filename=" + app + "\\odd\\.c3d", "filename=" + app + "\\odd\\.c3d&pngfile=" + app
                                                  + "\\odd\\.png&bmpfw=2&bmpfh=6"},
        {"qv2dname=&x=1", "qv2dname=&x=1"},
    };
    std::string text;
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(RebuildPlanRecords(c.record, app), c.expected);
        text += c.record + "!";
        expected += c.expected + "!";
    }
    // The joined input ends with "!", but the rebuilt list must not.
    expected.pop_back();
    EXPECT_EQ(RebuildPlanRecords(text, app), expected);
}

// Width and length are divided by 20 (800 gives 40, 600 gives 30), while height and position pass
// unscaled. Each missing or unreadable field falls back by itself to 50, 50, 1000 or 0.
TEST(Scene3dRules, DropRecordsTakeTheElementsSizes)
{
    const struct {
        const char* sizes;
        const char* expected;
    } cases[] = {
        {"800*600*2000*100", "&width1=40&length1=30&zheight1=2000&zpos1=100"},
        {"800*600", "&width1=40&length1=30&zheight1=1000&zpos1=0"},
        {"", "&width1=50&length1=50&zheight1=1000&zpos1=0"},
        {"abc*600*x*5", "&width1=50&length1=30&zheight1=1000&zpos1=5"},
        {"123*600", "&width1=6.15000009536743&length1=30&zheight1=1000&zpos1=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropRecord("/app", "柜子", c.sizes), std::string("file1=/app\\elements\\objects\\柜子.c3d") + c.expected)
            << c.sizes;
}

TEST(Scene3dRules, SnapshotsAre400WideAndAtLeastOneHigh)
{
    EXPECT_EQ(SnapshotSize({1000, 750}), QSize(400, 300));
    EXPECT_EQ(SnapshotSize({3, 1}), QSize(400, 133));
    // 400 * 1 / 5000 rounds down to 0, which is raised to 1 so that the picture isn't empty.
    EXPECT_EQ(SnapshotSize({5000, 1}), QSize(400, 1));
    EXPECT_TRUE(SnapshotSize({0, 0}).isEmpty());
}

// Filter 1 stands for .jpg and 2 for .bmp. Only the file name is lowered, not its folders; an
// extension of the other kind is kept and the right one added, and a dot in a folder name doesn't
// count as an extension.
TEST(Scene3dRules, SavedPicturesGetTheFiltersExtension)
{
    EXPECT_EQ(SavedPictureName("/Tmp/Views/Shot.JPG", 1), "/Tmp/Views/shot.jpg");
    EXPECT_EQ(SavedPictureName("/tmp/view", 2), "/tmp/view.bmp");
    EXPECT_EQ(SavedPictureName("/tmp/view.jpg", 2), "/tmp/view.jpg.bmp");
    EXPECT_EQ(SavedPictureName("/tmp/a.b/view", 1), "/tmp/a.b/view.jpg");
}

}  // namespace
}  // namespace designer
