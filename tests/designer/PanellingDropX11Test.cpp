// Room finishes from the 定制产品 palette on the X server with the built 3D library: beside an
// open wardrobe on a wall of the bundled flat, wall panelling dropped on the wall with a narrower
// unit typed into the library's panelling dialog; a tiled ceiling dropped on the room's ceiling,
// which the panelling follows down; a crown moulding on the wardrobe through the corner-line
// wrapping dialog; a waist line from "护墙板\sects" across the panelling. Each step changes the
// view where it should; the design's backup opened in a fresh process keeps every composition.
// A column edging and a cap from the palette's "柱头" on a wardrobe. Pictures are saved in the
// build tree.
#include "designer/CabinetCommandRules.h"
#include "designer/PaletteDrag.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::DifferingCells;
using tests::support::PumpEvents;

std::string PanellingReadText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

// The composition records of a saved scene text, each up to its wall (whose handle is the saving
// run's), and the files they name.
struct PanellingScene {
    std::vector<std::string> records;
    std::vector<std::string> files;

    // The saved file of the first composition whose file holds `kind` as its kind.
    [[nodiscard]] std::string FileOfKind(const std::string& kind) const
    {
        for (const std::string& file : files) {
            const std::string xml = PanellingReadText(file);
            const std::size_t root = xml.find("<ComposeGroup");
            if (root != std::string::npos && xml.find("GoodsType=\"" + kind + "\"", root) < xml.find('>', root))
                return xml;
        }
        return {};
    }
};
PanellingScene PanellingSceneOf(const std::string& text)
{
    PanellingScene found;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1)) {
        const std::string record = text.substr(at, text.find('!', at) - at);
        found.records.push_back(record.substr(0, record.find("&WallNodeID=")));
        found.files.push_back(GetKeyValue("XmlFile", record));
    }
    return found;
}

// The value of a composition's variable of the nick name in its saved XML; -1 when missing.
double PanellingVariable(const std::string& xml, const std::string& nick)
{
    std::smatch match;
    const std::regex pattern("NickName=\"" + nick + "\" Value=\"([-0-9.]+)\"");
    return std::regex_search(xml, match, pattern) ? std::atof(match[1].str().c_str()) : -1.0;
}

int PanellingCount(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PanellingX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        previousFolder = platform::fs::GetProgramFolder();
        platform::fs::SetProgramFolder(PROGRAM_FOLDER);
        CustomerId = "local";
        form = std::make_unique<TFormMain>();
        form->CreateForms();
        form->resize(1200, 820);
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(tests::support::PumpUntilExposed(*form));
    }
    void TearDown() override
    {
        if (!form)
            return;
        answerer.stop();
        form.reset();
        platform::fs::SetProgramFolder(previousFolder);
    }

    void ShowFlatIn3d()
    {
        const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        form->SButtonBuilding->click();
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::ImportQvd, *flat);
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::All3d, "1");
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        PumpEvents(500);
    }

    QWidget* View() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

    // A left click on the view; whether it selected a node.
    bool Click(QPoint at)
    {
        QWidget* view = View();
        form->FormToolBtn->SelectionText.clear();
        const QPointF point(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
        PumpEvents(20);
        return !GetKeyValue("NodeID", form->FormToolBtn->SelectionText).empty();
    }

    // Clicks over the area of the view, as a user picks, until the selection is one the test
    // wants: its text and where it was clicked, or "" when none.
    struct Picked {
        std::string text;
        QPoint at;
    };
    Picked PickNode(const std::function<bool(const std::string&)>& wanted, QRect area)
    {
        const int stepY = std::max(area.height() / 12, 4);
        const int stepX = std::max(area.width() / 16, 4);
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX) {
                if (Click({x, y}) && wanted(form->FormToolBtn->SelectionText))
                    return {form->FormToolBtn->SelectionText, {x, y}};
            }
        return {};
    }

    // "整体衣柜..." answered with the bundled open wardrobe at the first end of the picked wall.
    void OrderOpenWardrobe(int width)
    {
        ui.AnswerModal([width](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
            dialog.EditWidth->setValue(width);
            dialog.EditDistance->setValue(0);
            dialog.ComboPosType->setCurrentIndex(0);
            return platform::ui::ModalResult::Ok;
        });
        QAction* item = form->findChild<QAction*>(QStringLiteral("NCabinetWardrobe"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        PumpEvents(300);
    }

    // An element of the 定制产品 palette dragged onto the view at a point of it.
    void DropFromPalette(const char* folder, const char* caption, QPoint at)
    {
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QString::fromUtf8(folder)));
        PumpEvents(100);
        ASSERT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(caption), Qt::MatchExactly).isEmpty())
            << caption;
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(View()->mapToGlobal(at)));
        PumpEvents(300);
    }

    // The library's own dialogs answered as a user does: the panelling's unit width typed, the
    // ceiling tiled, the wrapping as offered; each shown dialog kept as a picture, a message noted.
    void AnswerLibraryDialogs(int unitWidth)
    {
        QObject::connect(&answerer, &QTimer::timeout, [this, unitWidth] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                notices.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
                return;
            }
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog || !dialog->isVisible())
                return;
            const std::string name = dialog->objectName().toStdString();
            asked.push_back(name);
            if (name == "CWallPanelDlg") {
                if (auto* unit = dialog->findChild<QLineEdit*>(QStringLiteral("1112"))) {
                    offeredUnit = unit->text().toStdString();
                    unit->setText(QString::number(unitWidth));
                }
            } else if (name == "CCeilingLayoutDlg") {
                if (auto* tiled = dialog->findChild<QRadioButton*>(QStringLiteral("1110")))
                    tiled->click();
            }
            EXPECT_TRUE(dialog->grab().save(Artifact(QString::fromStdString("panelling-" + name + ".png"))));
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("1")))
                ok->click();
            else
                dialog->reject();
        });
        answerer.start(50);
    }

    // The view as a picture, without the toolbar a pick shows at the cursor nor the frame and
    // sizes of a picked cabinet (the floor in the near corner is picked instead); kept as an
    // artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name)
    {
        (void)Click({View()->width() - 30, View()->height() - 20});
        form->FormToolBtn->hide();
        form->Send3dCommand(4000, "");  // a command without a case: one frame
        PumpEvents(100);
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name + ".png";
        form->Send3dCommand(lib3d::CommandViewPictureFile, path);
        const QImage picture(QString::fromStdString(path));
        EXPECT_TRUE(picture.save(Artifact(QString::fromStdString(name + ".png"))));
        return picture;
    }

    // The scene's compositions as the library saves them now.
    PanellingScene SavedScene(const std::string& name)
    {
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name + ".qv3d";
        form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, path);
        return PanellingSceneOf(PanellingReadText(path));
    }

    platform::ui::ScriptedUi ui;
    QTimer answerer;
    std::vector<std::string> notices;
    std::vector<std::string> asked;  // the object names of the library's dialogs answered
    std::string offeredUnit;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(PanellingX11, PanellingACeilingAndLinesBesideAWardrobeAreKeptInAFreshProcess)
{
    ShowFlatIn3d();
    AnswerLibraryDialogs(400);
    // The palette beside the view first: showing it narrows the view.
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(4213, "");
    const QImage empty = ViewPicture("panelling-empty");
    QWidget* view = View();
    ASSERT_EQ(empty.size(), view->size());  // picture and view points are the same

    const auto isLongWall = [](const std::string& selected) {
        return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
    };
    const Picked wall =
        PickNode(isLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(wall.text.empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage wardrobe = ViewPicture("panelling-wardrobe");
    const QRect wardrobeBox = ChangedBox(empty, wardrobe);
    ASSERT_GT(wardrobeBox.width(), 20) << "the wardrobe is not in the view";

    // Wall panelling on the same wall beside the wardrobe, past the window, its unit 400 wide.
    const std::string wallId = GetKeyValue("NodeID", wall.text);
    const Picked beside = PickNode(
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
        PickNode([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "2"; },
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
    const Picked body = PickNode(
        [](const std::string& selected) { return GetKeyValue("ObjName", selected) == "整体衣柜"; }, wardrobeBox);
    ASSERT_FALSE(body.text.empty()) << "no wardrobe picked";
    DropFromPalette("角线", "顶角线", body.at);
    const QImage crowned = ViewPicture("panelling-crown");
    EXPECT_LE(DifferingCells(ceiled, crowned), 1) << "the moulding is not where the old one was";

    // A waist line across the middle of the panelling from its section folder.
    const int waistLines = PanellingCount(withCeiling.FileOfKind("护墙板"), "GoodsType=\"腰线\" NodeID=");
    const Picked panel = PickNode(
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

    // One crown moulding, the dropped section's; one more waist line; the ceiling.
    const auto expectFinishes = [waistLines](const PanellingScene& scene) {
        const std::string wardrobeXml = scene.FileOfKind("整体衣柜");
        EXPECT_EQ(PanellingCount(wardrobeXml, "<Object class=\"loft\" Name=\"顶角线\""), 1);
        EXPECT_EQ(PanellingCount(wardrobeXml, "<Object class=\"loft\" Name=\"顶角线\" pid=\"JX-030\""), 1);
        EXPECT_EQ(PanellingCount(scene.FileOfKind("护墙板"), "GoodsType=\"腰线\" NodeID="), waistLines + 1);
        EXPECT_FALSE(scene.FileOfKind("吊顶").empty());
    };
    form->WriteAutoBackup();
    const PanellingScene saved =
        PanellingSceneOf(PanellingReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    ASSERT_EQ(saved.records.size(), 3u);
    expectFinishes(saved);

    // A fresh process opens the backup with the same compositions.
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const std::string resaved = pictures + "/panelling-reopened.qv3d";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PANELLING_REOPEN_DESIGN",
                       QString::fromStdString(std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"));
    environment.insert("PANELLING_REOPEN_SAVE", QString::fromStdString(resaved));
    environment.insert("PANELLING_REOPEN_PICTURE", QString::fromStdString(pictures + "/panelling-reopened.png"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PanellingReopenX11.*"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    const PanellingScene again = PanellingSceneOf(PanellingReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    expectFinishes(again);
    const QImage shown(QString::fromStdString(pictures + "/panelling-reopened.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("panelling-reopened.png")));
}

// A column edging dropped on the wardrobe's right side, then an upper cap from the palette's
// "柱头" on that edging: the cap stands on the wardrobe's top and is saved with it.
TEST_F(PanellingX11, ACapFromThePaletteStandsOnAColumnEdging)
{
    ShowFlatIn3d();
    AnswerLibraryDialogs(500);
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(4213, "");
    const QImage empty = ViewPicture("cap-empty");
    QWidget* view = View();
    const Picked wall = PickNode(
        [](const std::string& selected) {
            return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
        },
        QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(wall.text.empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage wardrobe = ViewPicture("cap-wardrobe");
    const QRect wardrobeBox = ChangedBox(empty, wardrobe);
    ASSERT_GT(wardrobeBox.width(), 20) << "the wardrobe is not in the view";

    // The wardrobe's right side board faces the camera at the right edge of its box.
    DropFromPalette("包边", "柱包边", {wardrobeBox.right() - 12, wardrobeBox.center().y()});
    const QImage edged = ViewPicture("cap-edging");
    const Picked edging = PickNode(
        [](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "柱包边"; },
        wardrobeBox.adjusted(-8, -8, 8, 8));
    ASSERT_FALSE(edging.text.empty()) << "no column edging picked";
    DropFromPalette("柱头", "上柱头", edging.at);
    const QImage capped = ViewPicture("cap-upper");
    EXPECT_GT(ChangedShareAround(edged, capped, wardrobeBox.adjusted(-16, -16, 16, 16), true), 0.0) << "no cap drawn";
    EXPECT_LT(ChangedShareAround(edged, capped, wardrobeBox.adjusted(-16, -16, 16, 16), false), 0.01);
    // The edging is wider than the side board it wraps: the library offers an outer board.
    EXPECT_EQ(notices, std::vector<std::string>{"是否加外侧板？"});

    const std::string xml = SavedScene("cap-upper").FileOfKind("整体衣柜");
    EXPECT_EQ(PanellingCount(xml, "Name=\"上柱头\" GoodsType=\"柱头\" NodeID="), 1);
    EXPECT_EQ(PanellingCount(xml, "柱头.3ds"), 1);
}

// Run only by the case above, in its own process: the backup opened, its view and scene saved.
class PanellingReopenX11 : public PanellingX11 {};

TEST_F(PanellingReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("PANELLING_REOPEN_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by the case that reopens its backup";
    ASSERT_EQ(form->OpenDesignFile(design), 3);  // a design with its plan and scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->Send3dCommand(4213, "");
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("PANELLING_REOPEN_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("PANELLING_REOPEN_SAVE"));
}

}  // namespace
}  // namespace designer
