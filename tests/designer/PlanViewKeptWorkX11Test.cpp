// What a designer does in 三维 that the plan alone does not hold survives 平面, a save there and
// the switch back, with the built 3D library: a background picture (背景图像), the view's camera
// as it was turned, a sofa and a coffee table merged into one piece (合并物体), a bed deleted, and
// the two switched-off lights of the scene. 清单 lists what 三维 lists in both views; the design
// saved in 平面, reopened in a fresh process, is the one 三维 held, and so is the design opened in
// a fresh program and saved in 平面 before any visit to 三维. A plan cleared or replaced after that
// work takes none of it to its next switch.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/LibraryDialogAnswerer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;

// What a saved scene text holds of the 3D work, record by record, each list in a fixed order.
struct Work {
    std::string sky;                   // the background record's picture
    std::vector<std::string> cameras;  // the camera records
    std::vector<std::string> lights;   // the records of the lights on no node
    std::vector<std::string> pieces;   // the model files of the pieces with a product or a plan name
    friend bool operator==(const Work&, const Work&) = default;
};

void PrintTo(const Work& work, std::ostream* out)
{
    *out << "sky " << work.sky;
    for (const auto* list : {&work.cameras, &work.lights, &work.pieces})
        for (const std::string& item : *list)
            *out << "\n  " << item;
}

class PlanViewKeptWorkX11 : public DesignerX11Fixture {
protected:
    // A design file in the program's "qvd" folder, with nothing of an earlier run at its name or
    // beside it (the plan a save writes beside its scene too: a second run would be asked to
    // replace it).
    static std::string Qvd(const std::string& name)
    {
        const std::string path = std::string(PROGRAM_FOLDER) + "/qvd/" + name;
        const std::string stem = path.substr(0, path.rfind('.'));
        std::filesystem::remove(path);
        std::filesystem::remove(stem + ".qv3d");
        std::filesystem::remove(stem + ".qvd");
        std::filesystem::remove_all(stem);
        return path;
    }

    static Work WorkOf(const std::string& sceneText)
    {
        Work work;
        for (const std::string& record : SplitText(sceneText, "!")) {
            const std::string name = GetKeyValue("name", record);
            if (name == "backimage") {
                work.sky = GetKeyValue("bitmap", record);
            } else if (name == "camera") {
                work.cameras.push_back(record);
            } else if (name == "light") {
                if (GetKeyValue("parent", record).empty() && GetKeyValue("NodeID", record).empty())
                    work.lights.push_back(record);
            } else if (name == "meshobj" && (!GetKeyValue("info", record).empty() || !GetKeyValue("qv2dname", record).empty())) {
                work.pieces.push_back(GetKeyValue("file", record));
            }
        }
        std::ranges::sort(work.lights);
        std::ranges::sort(work.pieces);
        return work;
    }
    static Work WorkIn(const std::string& sceneFile)
    {
        return WorkOf(platform::text::GbkToUtf8(ReadText(sceneFile)).text);
    }
    // The scene of the view as the library writes it now.
    Work ShownWork(const std::string& name) const
    {
        const std::string file = TempPath(name + ".qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, file);
        return WorkIn(file);
    }

    // The design opened in a fresh process: the work its scene holds and its 清单, its view kept
    // as an artifact.
    struct Reopened {
        Work work;
        std::vector<std::vector<std::string>> quote;
    };
    static Reopened Reopen(const std::string& design, const std::string& name)
    {
        const std::string scene = TempPath(name + ".qv3d");
        const std::string picture = TempPath(name + ".png");
        ReopenInFreshProcess(design, {scene, picture, {}, true});
        EXPECT_TRUE(QImage(QString::fromStdString(picture)).save(tests::support::Artifact(QString::fromStdString(name + ".png"))));
        return {WorkIn(scene), ReportRows(ReportPage())};
    }

    static std::function<bool(const std::string&)> Product(std::string name)
    {
        return [name](const std::string& selected) { return GetKeyValue("PartsName", selected) == name; };
    }

    // In 三维: the background picture chosen, the room's camera turned, the sofa and the coffee
    // table merged, the bed deleted.
    void WorkIn3d(tests::support::LibraryDialogAnswerer& library)
    {
        const std::string picture = std::string(PROGRAM_FOLDER) + "/maps/文化石.jpg";
        ASSERT_TRUE(platform::fs::Exists(picture));
        library.files = {picture};
        Trigger("N3DBackImage");
        ASSERT_TRUE(library.files.empty()) << "no picture asked for";

        const Picked sofa = PickNode(Product("布艺沙发"));
        const Picked table = PickNode(Product("茶几"));
        ASSERT_FALSE(sofa.text.empty() || table.text.empty()) << "the sofa or the coffee table was not found";
        ASSERT_TRUE(Click(sofa.at));
        (void)Click(table.at, Qt::LeftButton, false, true);  // the left Ctrl adds it to the selection
        Trigger("N3DMerge");
        ASSERT_EQ(library.asked, std::vector<std::string>{"输入组合物体名称"});

        const Picked bed = PickNode(Product("双人床"));
        ASSERT_FALSE(bed.text.empty()) << "the bed was not found";
        form->Send3dCommand(protocol::CommandDeleteSelection, "");
        PumpEvents(200);

        form->Send3dCommand(protocol::CommandCameraView, "");
        for (int step = 0; step < 4; ++step)
            form->Send3dCommand(protocol::CommandViewStep, "12");
        PumpEvents(200);
    }
};

TEST_F(PlanViewKeptWorkX11, WhatOnly3dHoldsSurvivesTheSwitchAndASaveInThePlan)
{
    ShowFlatIn3d();
    tests::support::LibraryDialogAnswerer library;
    library.ConfirmAll();
    ASSERT_NO_FATAL_FAILURE(WorkIn3d(library));
    const Work held = ShownWork("kept-work-3d");
    ASSERT_EQ(held.sky, "文化石.jpg");
    ASSERT_EQ(std::ranges::count(held.pieces, "沙发-组合.c3d"), 1) << testing::PrintToString(held);
    for (const char* gone : {"沙发.c3d", "茶几.c3d", "双人床.c3d"})
        ASSERT_EQ(std::ranges::count(held.pieces, gone), 0) << gone;
    ASSERT_EQ(std::ranges::count_if(held.lights, [](const std::string& r) { return GetKeyValue("off", r) == "1"; }), 2);
    const auto quote = ReportRows(QuietReport());

    form->SButton2D->click();
    PumpEvents(800);
    ASSERT_EQ(form->GetViewMode(), 2);
    EXPECT_EQ(ReportRows(QuietReport()), quote) << "清单 in the plan";
    const std::string saved = Qvd("kept-work.cfd");
    ui.AnswerFileDialog(saved);
    form->SButtonSave->click();
    PumpEvents(300);
    ASSERT_EQ(form->GetViewMode(), 2) << "the save left the plan";

    form->SButton3D->click();
    ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
    PumpEvents(500);
    EXPECT_EQ(ShownWork("kept-work-back"), held) << "三维 after the switch";
    EXPECT_EQ(ReportRows(QuietReport()), quote) << "清单 after the switch";

    const Reopened reopened = Reopen(saved, "kept-work-reopened");
    EXPECT_EQ(reopened.work, held) << "the design saved in the plan";
    EXPECT_EQ(reopened.quote, quote);

    // The design opened in a fresh program, then 平面 and 保存 under another name at once.
    form->hide();
    form.reset();
    ASSERT_NO_FATAL_FAILURE(MakeForm());
    ASSERT_GE(form->OpenDesignFile(saved), 2);
    ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
    PumpEvents(500);
    form->SButton2D->click();
    PumpEvents(800);
    const std::string again = Qvd("kept-work-again.cfd");
    ui.AnswerFileDialog(again);
    form->SButtonSave->click();
    PumpEvents(300);
    const Reopened opened = Reopen(again, "kept-work-opened");
    EXPECT_EQ(opened.work, held) << "the opened design saved in the plan";
    EXPECT_EQ(opened.quote, quote);
}

// The work done in 三维, then 平面, then the plan cleared by 新建 (the flat drawn again into it) or
// replaced by 打开 of the flat's plan file: 三维 builds the flat as a fresh program does, though its
// rooms, walls and floors have the names the kept work was kept by.
TEST_F(PlanViewKeptWorkX11, AClearedOrReplacedPlansNextSwitchCarriesNoOldRecord)
{
    ShowFlatIn3d();
    const Work fresh = ShownWork("kept-work-fresh");
    const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    const std::string planFile = Qvd("kept-work-flat.qvd");
    ASSERT_TRUE(WriteTextLines(planFile, {*flat}));

    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"新建",
         [&] {
             Trigger("N80");
             form->SetMovieVariable(protocol::movie::MergeQvd, *flat);
         }},
        {"打开", [&] { EXPECT_EQ(form->OpenDesignFile(planFile), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            tests::support::LibraryDialogAnswerer library;
            library.ConfirmAll();
            ASSERT_NO_FATAL_FAILURE(WorkIn3d(library));
        }
        ASSERT_NE(ShownWork("kept-work-done"), fresh);
        form->SButton2D->click();
        PumpEvents(800);
        ASSERT_EQ(form->GetViewMode(), 2);
        ui.ClearRecords();
        ui.AnswerMessageBox(platform::ui::Answer::No);  // the work is not saved
        c.replace();
        PumpEvents(300);
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"图形数据尚未存盘，你要存盘吗？"});
        ASSERT_EQ(form->GetViewMode(), 2);

        form->SButton3D->click();
        ASSERT_TRUE(tests::support::PumpUntil([this] { return form->GetViewMode() == 3; }));
        PumpEvents(500);
        EXPECT_EQ(ShownWork("kept-work-replaced"), fresh);
    }
}

}  // namespace
}  // namespace designer::test
