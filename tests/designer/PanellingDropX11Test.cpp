// Room finishes from the 定制产品 palette on the X server with the built 3D library: beside an
// open wardrobe on a wall of the bundled flat, wall panelling dropped on the wall with a narrower
// unit typed into the library's panelling dialog; a tiled ceiling dropped on the room's ceiling,
// which the panelling follows down; a crown moulding on the wardrobe through the corner-line
// wrapping dialog; a waist line from "护墙板\sects" across the panelling. Each step changes the
// view where it should; the design's backup opened in a fresh process keeps every composition.
// A column edging and a cap from the palette's "柱头" on a wardrobe. Pictures are saved in the
// build tree.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace designer {
namespace {

using test::DesignerX11Fixture;
using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::DifferingCells;
using tests::support::LibraryDialogAnswerer;
using tests::support::PumpEvents;

// The composition records of a saved scene text, each up to its wall (whose handle is the saving
// run's), and the files they name.
struct PanellingScene {
    std::vector<std::string> records;
    std::vector<std::string> files;

    // The saved file of the first composition whose file holds `kind` as its kind.
    [[nodiscard]] std::string FileOfKind(const std::string& kind) const
    {
        for (const std::string& file : files) {
            const std::string xml = DesignerX11Fixture::ReadText(file);
            const std::size_t root = xml.find("<ComposeGroup");
            if (root != std::string::npos && xml.find("GoodsType=\"" + kind + "\"", root) < xml.find('>', root))
                return xml;
        }
        return {};
    }
};
PanellingScene PanellingSceneOf(const std::string& text)
{
    DesignerX11Fixture::SavedCompositions found = DesignerX11Fixture::CompositionsOf(text);
    return {std::move(found.records), std::move(found.files)};
}

// The value of a composition's variable of the nick name in its saved XML; -1 when missing.
double PanellingVariable(const std::string& xml, const std::string& nick)
{
    std::smatch match;
    const std::regex pattern("NickName=\"" + nick + "\" Value=\"([-0-9.]+)\"");
    return std::regex_search(xml, match, pattern) ? std::atof(match[1].str().c_str()) : -1.0;
}

class PanellingX11 : public DesignerX11Fixture {
protected:
    // The library's own dialogs answered as a user does: the panelling's unit width typed, the
    // ceiling tiled, the wrapping as offered, then OK; each shown dialog kept as a picture, its
    // name noted. The first message is noted and closed.
    void AnswerLibraryDialogs(LibraryDialogAnswerer& library, int unitWidth)
    {
        library.Once([this](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (!box)
                return false;
            notices.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
            return true;
        });
        // Never taken: it fills each dialog in, which the answerer then confirms.
        library.Once([this, unitWidth](QDialog& dialog) {
            if (QApplication::activeModalWidget() != &dialog || qobject_cast<QMessageBox*>(&dialog))
                return false;
            const std::string name = dialog.objectName().toStdString();
            asked.push_back(name);
            if (name == "CWallPanelDlg") {
                if (auto* unit = dialog.findChild<QLineEdit*>(QStringLiteral("1112"))) {
                    offeredUnit = unit->text().toStdString();
                    unit->setText(QString::number(unitWidth));
                }
            } else if (name == "CCeilingLayoutDlg") {
                if (auto* tiled = dialog.findChild<QRadioButton*>(QStringLiteral("1110")))
                    tiled->click();
            }
            EXPECT_TRUE(dialog.grab().save(Artifact(QString::fromStdString("panelling-" + name + ".png"))));
            return false;
        });
        library.ConfirmAll();
    }

    // The view as a picture, without the toolbar a pick shows at the cursor nor the frame and
    // sizes of a picked cabinet (the floor in the near corner is picked instead); kept as an
    // artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name)
    {
        (void)Click({EngineWindow()->width() - 30, EngineWindow()->height() - 20});
        return DesignerX11Fixture::ViewPicture(name);
    }

    // The scene's compositions as the library saves them now.
    PanellingScene SavedScene(const std::string& name)
    {
        const std::string path = TempPath(name + ".qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, path);
        return PanellingSceneOf(ReadText(path));
    }

    // Clicks over the area as a user picks, in the steps a wall or a board needs.
    Picked PickIn(const std::function<bool(const std::string&)>& wanted, QRect area)
    {
        return PickNode(wanted, area, {16, 12});
    }

    std::vector<std::string> notices;
    std::vector<std::string> asked;  // the object names of the library's dialogs answered
    std::string offeredUnit;
};

TEST_F(PanellingX11, PanellingACeilingAndLinesBesideAWardrobeAreKeptInAFreshProcess)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    AnswerLibraryDialogs(library, 400);
    // The palette beside the view first: showing it narrows the view.
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("panelling-empty");
    QWidget* view = EngineWindow();
    ASSERT_EQ(empty.size(), view->size());  // picture and view points are the same

    const Picked wall =
        PickIn(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(wall.text.empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage wardrobe = ViewPicture("panelling-wardrobe");
    const QRect wardrobeBox = ChangedBox(empty, wardrobe);
    ASSERT_GT(wardrobeBox.width(), 20) << "the wardrobe is not in the view";

    // Wall panelling on the same wall beside the wardrobe, past the window, its unit 400 wide.
    const std::string wallId = GetKeyValue("NodeID", wall.text);
    const Picked beside = PickIn(
        [&wallId](const std::string& selected) { return GetKeyValue("NodeID", selected) == wallId; },
        QRect(view->width() * 62 / 100, wardrobeBox.center().y(), view->width() * 15 / 100, wardrobeBox.height() / 4));
    ASSERT_FALSE(beside.text.empty()) << "no wall beside the wardrobe";
    DropFromPalette("护墙板", "护墙板", beside.at);
    EXPECT_EQ(offeredUnit, "500");
    const QImage panelled = ViewPicture("panelling-wall");
    const QRect panelBox = ChangedBox(wardrobe, panelled);
    ASSERT_GT(panelBox.width(), 20) << "no panelling drawn";
    EXPECT_GT(ChangedShareAround(wardrobe, panelled, wardrobeBox, false), 0.02) << "nothing changed beside it";
    const PanellingScene withPanelling = SavedScene("panelling-wall");
    const std::string panellingXml = withPanelling.FileOfKind("护墙板");
    ASSERT_FALSE(panellingXml.empty());
    EXPECT_NEAR(PanellingVariable(panellingXml, "CW"), 400.0, 50.0);  // fitted to whole units
    const double fullHeight = PanellingVariable(panellingXml, "H");

    // A tiled ceiling on the room's ceiling: the view's top changes and the panelling ends under it.
    const Picked ceiling =
        PickIn([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "2"; },
               QRect(view->width() / 5, 4, view->width() * 3 / 5, view->height() / 6));
    ASSERT_FALSE(ceiling.text.empty()) << "no ceiling picked";
    DropFromPalette("吊顶", "平板吊顶", ceiling.at);
    const QImage ceiled = ViewPicture("panelling-ceiling");
    EXPECT_GE(DifferingCells(panelled, ceiled), 1) << "no ceiling drawn";
    const PanellingScene withCeiling = SavedScene("panelling-ceiling");
    ASSERT_FALSE(withCeiling.FileOfKind("吊顶").empty());
    EXPECT_LT(PanellingVariable(withCeiling.FileOfKind("护墙板"), "H"), fullHeight) << "the panelling did not follow";

    // A crown moulding on the wardrobe through the wrapping dialog: it takes the place of the
    // template's own, so the view stays as it was.
    const Picked body = PickIn(
        [](const std::string& selected) { return GetKeyValue("ObjName", selected) == "整体衣柜"; }, wardrobeBox);
    ASSERT_FALSE(body.text.empty()) << "no wardrobe picked";
    DropFromPalette("角线", "顶角线", body.at);
    const QImage crowned = ViewPicture("panelling-crown");
    EXPECT_LE(DifferingCells(ceiled, crowned), 1) << "the moulding is not where the old one was";

    // A waist line across the middle of the panelling from its section folder.
    const int waistLines = Occurrences(withCeiling.FileOfKind("护墙板"), "GoodsType=\"腰线\" NodeID=");
    const Picked panel = PickIn(
        [](const std::string& selected) { return selected.find("护墙板") != std::string::npos; },
        panelBox.adjusted(0, panelBox.height() / 3, 0, -panelBox.height() / 3));
    ASSERT_FALSE(panel.text.empty()) << "no panelling picked";
    DropFromPalette("护墙板\\sects", "腰线", panel.at);
    const QImage waisted = ViewPicture("panelling-waist");
    EXPECT_GT(ChangedShareAround(crowned, waisted, panelBox.adjusted(-8, -8, 8, 8), true), 0.0)
        << "no waist line drawn on the panelling";
    EXPECT_LT(ChangedShareAround(crowned, waisted, panelBox.adjusted(-8, -8, 8, 8), false), 0.01);
    EXPECT_EQ(asked, (std::vector<std::string>{"CWallPanelDlg", "CCeilingLayoutDlg", "CCornerLineWrapDlg",
                                               "CCornerLineWrapDlg"}));
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // One crown moulding, the dropped section's; one more waist line; the ceiling.
    const auto expectFinishes = [waistLines](const PanellingScene& scene) {
        const std::string wardrobeXml = scene.FileOfKind("整体衣柜");
        EXPECT_EQ(Occurrences(wardrobeXml, "<Object class=\"loft\" Name=\"顶角线\""), 1);
        EXPECT_EQ(Occurrences(wardrobeXml, "<Object class=\"loft\" Name=\"顶角线\" pid=\"JX-030\""), 1);
        EXPECT_EQ(Occurrences(scene.FileOfKind("护墙板"), "GoodsType=\"腰线\" NodeID="), waistLines + 1);
        EXPECT_FALSE(scene.FileOfKind("吊顶").empty());
    };
    form->WriteAutoBackup();
    const PanellingScene saved =
        PanellingSceneOf(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    ASSERT_EQ(saved.records.size(), 3u);
    expectFinishes(saved);

    // A fresh process opens the backup with the same compositions.
    const std::string resaved = TempPath("panelling-reopened.qv3d");
    const std::string picture = TempPath("panelling-reopened.png");
    ReopenInFreshProcess(BackupDesign(), {resaved, picture, {}});
    const PanellingScene again = PanellingSceneOf(ReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    expectFinishes(again);
    const QImage shown(QString::fromStdString(picture));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("panelling-reopened.png")));
}

// A column edging dropped on the wardrobe's right side, then an upper cap from the palette's
// "柱头" on that edging: the cap stands on the wardrobe's top and is saved with it.
TEST_F(PanellingX11, ACapFromThePaletteStandsOnAColumnEdging)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    AnswerLibraryDialogs(library, 500);
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("cap-empty");
    QWidget* view = EngineWindow();
    const Picked wall =
        PickIn(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(wall.text.empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage wardrobe = ViewPicture("cap-wardrobe");
    const QRect wardrobeBox = ChangedBox(empty, wardrobe);
    ASSERT_GT(wardrobeBox.width(), 20) << "the wardrobe is not in the view";

    // The wardrobe's right side board faces the camera at the right edge of its box.
    DropFromPalette("包边", "柱包边", {wardrobeBox.right() - 12, wardrobeBox.center().y()});
    const QImage edged = ViewPicture("cap-edging");
    // The edging is a few pixels wide: search the strip along the wardrobe's right edge closely.
    const QRect rightEdge(wardrobeBox.right() - 48, wardrobeBox.top() - 8, 64, wardrobeBox.height() + 16);
    const Picked edging = PickIn(KindIs("柱包边"), rightEdge);
    ASSERT_FALSE(edging.text.empty()) << "no column edging picked";
    DropFromPalette("柱头", "上柱头", edging.at);
    const QImage capped = ViewPicture("cap-upper");
    EXPECT_GT(ChangedShareAround(edged, capped, wardrobeBox.adjusted(-16, -16, 16, 16), true), 0.0) << "no cap drawn";
    EXPECT_LT(ChangedShareAround(edged, capped, wardrobeBox.adjusted(-16, -16, 16, 16), false), 0.01);
    // The edging is wider than the side board it wraps: the library offers an outer board.
    EXPECT_EQ(notices, std::vector<std::string>{"是否加外侧板？"});
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    const std::string xml = SavedScene("cap-upper").FileOfKind("整体衣柜");
    EXPECT_EQ(Occurrences(xml, "Name=\"上柱头\" GoodsType=\"柱头\" NodeID="), 1);
    EXPECT_EQ(Occurrences(xml, "柱头.3ds"), 1);
}

}  // namespace
}  // namespace designer
