// A design's 3D work saved from the plan view, as a designer meets it with the built 3D library:
// tiles laid on the living room's floor with their product and a two-door wardrobe against a
// wall in 三维, then 平面. 清单 there lists what 三维 lists; 保存, 本地保存 and the backup there
// each write what a save in 三维 writes: opened again in a fresh process with the laying folder
// emptied, the floor keeps its tiles and their row in 清单, the wardrobe is the same part by part,
// and neither the scene nor a save's plan names a file of the program's temp folder. A piece
// added in the plan after leaving 三维 is in the saved design as a switch to 三维 would show it.
// A design opened from the scene file 本地保存 wrote is as whole there, with the plan written
// beside the scene and without it.
#include "designer/DesignDocument.h"
#include "designer/PlanCommandRules.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "protocol/NestedRecord.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;

// The tiles' product, its name holding a list's own separator.
const std::string kTiles = "PartsNumber=T9&PartsName=米白,抛光砖&PartsPrice=85&area=9.5";

// A second coffee table for the plan, in the bedroom.
constexpr char kSecondTable[] = "name=茶几#2&qv2dname=茶几2&file=茶几.3ds&xpos=300&ypos=120&width=55&length=30"
                                "&zheight=420&zpos=0&rot=0&info=PartsName=茶几,PSTypeName=茶几,PartsNumber=T1!";

// What a design shows of its 3D work once opened again.
struct Shown {
    std::string laid;                        // the floor's laid products
    std::string wardrobe;                    // the wardrobe's parts as saved, its head line left out
    std::vector<std::vector<std::string>> quote;  // 清单's rows
};

class PlanViewSaveX11 : public DesignerX11Fixture {
protected:
    // A design file in the program's "qvd" folder, with nothing of an earlier run at its name or
    // beside it.
    static std::string Qvd(const std::string& name)
    {
        const std::string path = std::string(PROGRAM_FOLDER) + "/qvd/" + name;
        std::filesystem::remove(path);
        std::filesystem::remove(path.substr(0, path.rfind('.')) + ".qv3d");
        std::filesystem::remove(path.substr(0, path.rfind('.')) + ".qvd");
        std::filesystem::remove_all(path.substr(0, path.rfind('.')));
        return path;
    }

    // The laying editor's result for the living room's floor, as its message hands it over: a
    // picture and its design in the laying folder, and the product laid.
    void LayTilesOnTheLivingRoomFloor()
    {
        const Picked floor = PickNode([](const std::string& s) { return GetKeyValue("nodetype", s) == "1"; });
        ASSERT_FALSE(floor.text.empty()) << "no floor found";
        const std::string node = GetKeyValue("NodeID", floor.text);
        const std::string folder = TempPath("pavork");
        ASSERT_TRUE(platform::fs::CreateFolder(folder));
        QImage tiles(64, 64, QImage::Format_RGB32);
        tiles.fill(QColor(40, 90, 200));
        ASSERT_TRUE(tiles.save(QString::fromStdString(folder + "/" + node + ".jpg"), "JPG"));
        ASSERT_TRUE(platform::fs::WriteFile(folder + "/" + node + ".pa", "tile layout"));
        form->Send3dCommand(protocol::CommandLaidPicture, "comm=ExportImage&mapfile=" + folder + "\\" + node + ".jpg&binfile="
                                                              + folder + "\\" + node + ".pa&nodeid=" + node
                                                              + "&matindex=0&laid=" + protocol::NestRecord(kTiles, ",!") + "&");
        PumpEvents(200);
    }

    void OrderTwoDoorWardrobe()
    {
        ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
        OrderOpenWardrobe(1800, [](WardrobeDialog& dialog) {
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("两门衣柜")));
        });
    }

    static std::string Utf8(const std::string& path) { return platform::text::GbkToUtf8(ReadText(path)).text; }

    // The scene's first laid list and first wardrobe's parts, from a scene text.
    static Shown ShownBy(const std::string& scene)
    {
        Shown shown;
        for (const std::string& record : SplitText(scene, "!")) {
            if (shown.laid.empty())
                shown.laid = GetKeyValue("laid0", record);
        }
        const SavedCompositions compositions = CompositionsOf(scene);
        if (!compositions.files.empty()) {
            const std::string xml = ReadText(compositions.files.front());
            shown.wardrobe = xml.substr(std::min(xml.size(), xml.find('\n')));
        }
        return shown;
    }

    // A wardrobe's parts without the node numbers of the process that saved them.
    static std::string WithoutNodeIds(std::string wardrobe)
    {
        for (std::size_t at = wardrobe.find(" NodeID=\""); at != std::string::npos; at = wardrobe.find(" NodeID=\"", at))
            wardrobe.erase(at, wardrobe.find('"', at + 9) + 1 - at);
        return wardrobe;
    }

    // The design opened in a fresh process, after the laying folder was emptied: what it shows.
    Shown Reopen(const std::string& design, const std::string& name)
    {
        std::filesystem::remove_all(TempPath("pavork"));
        const std::string scene = TempPath(name + "-reopened.qv3d");
        const std::string picture = TempPath(name + "-reopened.png");
        ReopenInFreshProcess(design, {scene, picture, {}, true});
        EXPECT_TRUE(QImage(QString::fromStdString(picture)).save(tests::support::Artifact(QString::fromStdString(name + ".png"))));
        Shown shown = ShownBy(Utf8(scene));
        shown.quote = ReportRows(ReportPage());
        return shown;
    }

    // Fails the test for every path of the program folder's temp folder that the text names.
    static void ExpectNoTempFiles(const std::string& text, const std::string& what)
    {
        const std::string folder = std::string(PROGRAM_FOLDER) + "/temp";
        for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 1)) {
            const char next = at + folder.size() < text.size() ? text[at + folder.size()] : '\0';
            EXPECT_TRUE(next != '/' && next != '\\') << what << " names " << text.substr(at, 80);
        }
    }
};

TEST_F(PlanViewSaveX11, SavesAndTheBackupInThePlanKeepWhatThe3dViewHolds)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(LayTilesOnTheLivingRoomFloor());
    ASSERT_NO_FATAL_FAILURE(OrderTwoDoorWardrobe());
    const auto quote = ReportRows(QuietReport());
    // The reference: the scene saved in 三维 right before 平面.
    const std::string reference = Qvd("plan-view-3d.qv3d");
    ui.AnswerFileDialog(reference);
    ASSERT_TRUE(form->SaveLocalData(3));
    ui.ClearRecords();
    const Shown inThe3dView = ShownBy(Utf8(reference));
    ASSERT_FALSE(inThe3dView.laid.empty());
    ASSERT_FALSE(inThe3dView.wardrobe.empty());

    form->SButton2D->click();
    PumpEvents(800);
    ASSERT_EQ(form->GetViewMode(), 2);
    EXPECT_EQ(ReportRows(QuietReport()), quote) << "清单 in the plan";
    ASSERT_EQ(form->GetViewMode(), 2);

    const std::string saved = Qvd("plan-view-saved.cfd");
    const std::string local = Qvd("plan-view-local.qv3d");
    ui.AnswerFileDialog(saved);
    form->SButtonSave->click();
    ui.AnswerFileDialog(local);
    QAction* localSave = form->findChild<QAction*>(QStringLiteral("NSaveLocal"));
    ASSERT_NE(localSave, nullptr);
    localSave->trigger();
    PumpEvents(300);
    form->WriteAutoBackup();
    ASSERT_EQ(form->GetViewMode(), 2) << "a save in the plan left the plan";
    const std::vector<std::string> told = ui.MessageTexts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("数据文件已保存：")) << told[0];

    const Shown reopenedReference = Reopen(reference, "plan-view-3d");
    EXPECT_EQ(reopenedReference.quote, quote);
    const struct {
        const char* name;
        std::string design;
        bool planIsTheUsers;  // the backup's plan keeps the laying folder's pictures of the kept scene
    } saves[] = {
        {"保存", saved, true},
        {"本地保存", local, true},
        {"backup", BackupDesign(), false},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const std::string text = Utf8(save.design);
        const std::size_t halves = text.find("|||");
        ASSERT_TRUE(halves != std::string::npos || save.design.ends_with(".qv3d")) << "no scene saved";
        ExpectNoTempFiles(halves == std::string::npos ? text : text.substr(halves), "the scene");
        if (save.planIsTheUsers && halves != std::string::npos)
            ExpectNoTempFiles(text.substr(0, halves), "the plan");
        const Shown reopened = Reopen(save.design, std::string("plan-view-") + (save.planIsTheUsers ? "user" : "backup"));
        EXPECT_EQ(reopened.laid, inThe3dView.laid);
        EXPECT_EQ(reopened.wardrobe, reopenedReference.wardrobe);
        EXPECT_EQ(reopened.quote, quote);
    }

    // A piece added in the plan after leaving 三维 is listed and saved as 三维 would show it.
    form->SetMovieVariable(protocol::movie::MergeQvd, kSecondTable);
    PumpEvents(300);
    const auto changed = ReportRows(QuietReport());
    EXPECT_NE(changed, quote);
    ui.ClearRecords();
    form->SButtonSave->click();
    EXPECT_TRUE(ui.Records().empty()) << "the design saved last was not saved again";
    const Shown reopened = Reopen(saved, "plan-view-changed");
    EXPECT_EQ(reopened.laid, inThe3dView.laid);
    EXPECT_EQ(reopened.quote, changed);
    form->SButton3D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(500);
    EXPECT_EQ(ReportRows(QuietReport()), changed) << "清单 in 三维 after the switch";
}

// 本地保存 in 三维 writes the plan beside the scene. The scene file opened with 打开 keeps its 3D
// side in 平面: with its plan the plan shows, without one the scene stays standing and the user
// is told so. Either way 清单 lists there and in 三维 what the design listed, 三维 shows the tiles
// and the wardrobe again, and 保存, 本地保存 and the backup in 平面 write the whole design.
TEST_F(PlanViewSaveX11, ADesignOpenedFromItsSceneFileKeepsIts3dSideInThePlan)
{
    ShowFlatIn3d();
    ASSERT_NO_FATAL_FAILURE(LayTilesOnTheLivingRoomFloor());
    ASSERT_NO_FATAL_FAILURE(OrderTwoDoorWardrobe());
    const auto quote = ReportRows(QuietReport());
    const std::string scene = Qvd("scene-file.qv3d");
    const std::string plan = SiblingPlanPath(scene);
    std::filesystem::remove(plan);
    ASSERT_NO_FATAL_FAILURE(SaveSceneLocally(scene));
    EXPECT_TRUE(PlanHasStructure(Utf8(plan))) << "no plan beside the scene";
    const Shown inThe3dView = ShownBy(Utf8(scene));
    ASSERT_FALSE(inThe3dView.laid.empty());
    ASSERT_FALSE(inThe3dView.wardrobe.empty());
    // A wardrobe read back from a file is the reference: its boards' materials are as the file
    // gives them.
    const std::string wardrobe = WithoutNodeIds(Reopen(scene, "scene-file-3d").wardrobe);
    const std::string standing = "此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。";

    const struct {
        const char* name;
        bool withPlan;
    } cases[] = {{"with its plan", true}, {"without a plan", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.withPlan)
            std::filesystem::remove(plan);
        ui.ClearRecords();
        ui.AnswerFileDialog(scene);
        form->OpenDesignWithDialog();
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        PumpEvents(500);
        ui.ClearRecords();

        form->SButton2D->click();
        PumpEvents(800);
        ASSERT_EQ(form->GetViewMode(), 2);
        EXPECT_EQ(ui.MessageTexts(), c.withPlan ? std::vector<std::string>{} : std::vector<std::string>{standing});
        ASSERT_TRUE(form->FetchPlanData(false));
        EXPECT_EQ(PlanHasStructure(form->PlanSide.Plan()), c.withPlan) << "平面 shows the plan";
        ui.ClearRecords();
        EXPECT_EQ(ReportRows(QuietReport()), quote) << "清单 in the plan";

        form->SButton3D->click();
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3) << "三维 refused";
        PumpEvents(500);
        EXPECT_EQ(ReportRows(QuietReport()), quote) << "清单 in 三维";
        const std::string shownAgain = TempPath("scene-file-shown.qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, shownAgain);
        EXPECT_EQ(ShownBy(Utf8(shownAgain)).laid, inThe3dView.laid);
        EXPECT_EQ(WithoutNodeIds(ShownBy(Utf8(shownAgain)).wardrobe), wardrobe);

        form->SButton2D->click();
        PumpEvents(800);
        ASSERT_EQ(form->GetViewMode(), 2);
        const std::string saved = Qvd(std::string("scene-file-saved-") + (c.withPlan ? "1" : "2") + ".cfd");
        const std::string local = Qvd(std::string("scene-file-local-") + (c.withPlan ? "1" : "2") + ".qv3d");
        ui.ClearRecords();
        ui.AnswerFileDialog(saved);
        form->SButtonSave->click();
        ui.AnswerFileDialog(local);
        Trigger("NSaveLocal");
        form->WriteAutoBackup();
        ASSERT_EQ(form->GetViewMode(), 2) << "a save in the plan left the plan";
        const std::vector<std::string> told = ui.MessageTexts();
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_TRUE(told[0].starts_with("数据文件已保存：")) << told[0];
        EXPECT_EQ(PlanHasStructure(Utf8(SiblingPlanPath(local))), c.withPlan);

        const struct {
            const char* name;
            std::string design;
        } saves[] = {{"保存", saved}, {"本地保存", local}, {"backup", BackupDesign()}};
        for (const auto& save : saves) {
            SCOPED_TRACE(save.name);
            const Shown reopened = Reopen(save.design, std::string("scene-file-") + (c.withPlan ? "1-" : "2-") + save.name);
            EXPECT_EQ(reopened.laid, inThe3dView.laid);
            EXPECT_EQ(WithoutNodeIds(reopened.wardrobe), wardrobe);
            EXPECT_EQ(reopened.quote, quote);
        }
    }
}

}  // namespace
}  // namespace designer::test
