// The file dialogs of a design on the X server with the built 3D library and the plan editor: each
// starts in the folder where a design was last opened or saved by any of them, also after the
// program is started again, and 本地保存's keys
// shown in its menu entry (Ctrl+S, F4) open its dialog whichever view has the keyboard: the plan,
// the 3D view, or the object toolbar over either.
#include "planmovie/protocol/PlanMovieWidget.h"
#include "platform/fs/Files.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace designer::test {
namespace {

using platform::ui::UiRecord;
using tests::support::PumpEvents;

class DesignFileDialogsX11 : public DesignerX11Fixture {
protected:
    [[nodiscard]] planmovie::PlanMovieWidget& Movie() const
    {
        return *form->findChild<planmovie::PlanMovieWidget*>();
    }

    // The file dialogs shown since the records were cleared.
    [[nodiscard]] std::vector<platform::ui::FileDialogRequest> Dialogs() const
    {
        std::vector<platform::ui::FileDialogRequest> dialogs;
        for (const UiRecord& record : ui.Records())
            if (record.kind == UiRecord::Kind::FileDialog)
                dialogs.push_back(record.file);
        return dialogs;
    }

    // The file dialog `open` shows, cancelled: where it starts.
    std::string StartOf(const std::function<void()>& open)
    {
        ui.ClearRecords();
        ui.CancelFileDialog();
        open();
        PumpEvents(100);
        const std::vector<platform::ui::FileDialogRequest> dialogs = Dialogs();
        return dialogs.size() == 1 ? dialogs.front().initialDir : "<" + std::to_string(dialogs.size()) + " dialogs>";
    }

    // The bundled flat written into the folder and opened with 打开.
    void OpenFlatIn(const std::filesystem::path& folder)
    {
        const std::string plan = (folder / "flat.qvd").string();
        ASSERT_TRUE(platform::fs::WriteFile(plan, *platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt")));
        ui.ClearRecords();
        ui.AnswerFileDialog(plan);
        Trigger("NOpenFile");
        ASSERT_EQ(Dialogs().size(), 1u);
        ExpectNoMessages();
    }

    struct DesignDialog {
        const char* dialog;
        std::function<void()> open;
    };
    // 打开, 本地保存, 保存 of a design not saved yet, 合并 and the copy for the web site.
    [[nodiscard]] std::vector<DesignDialog> DesignDialogs()
    {
        return {
            {"打开", [this] { Trigger("NOpenFile"); }},
            {"本地保存", [this] { Trigger("NSaveLocal"); }},
            {"保存", [this] { Trigger("N12"); }},
            {"合并", [this] { QTest::keyClick(&Movie().View(), Qt::Key_M, Qt::ControlModifier); }},
            {"Rolvenk网", [this] { Trigger("MenuItem62"); }},
        };
    }
};

// Every dialog of a design starts where a design was opened; once one is saved elsewhere, all of
// them start there.
TEST_F(DesignFileDialogsX11, EveryDialogOfADesignStartsWhereOneWasLastOpenedOrSaved)
{
    tests::support::TempFolder opened;
    tests::support::TempFolder saved;
    ShowFlatInThePlan();
    ASSERT_NO_FATAL_FAILURE(OpenFlatIn(opened.Path()));

    const std::vector<DesignDialog> dialogs = DesignDialogs();
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.dialog);
        EXPECT_EQ(StartOf(dialog.open), opened.Path().string());
    }

    ui.ClearRecords();
    ui.AnswerFileDialog((saved.Path() / "flat.qvd").string());
    Trigger("NSaveLocal");
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    ASSERT_TRUE(ui.MessageTexts()[0].starts_with("数据文件已保存：")) << ui.MessageTexts()[0];
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.dialog);
        EXPECT_EQ(StartOf(dialog.open), saved.Path().string());
    }
}

// The program started again starts them in the folder kept in its settings, while it is there.
TEST_F(DesignFileDialogsX11, TheFolderOfTheLastDesignIsKeptForTheNextStart)
{
    tests::support::TempFolder opened;
    ShowFlatInThePlan();
    ASSERT_NO_FATAL_FAILURE(OpenFlatIn(opened.Path()));

    form.reset();
    MakeForm();
    ShowFlatInThePlan();
    for (const auto& dialog : DesignDialogs()) {
        SCOPED_TRACE(dialog.dialog);
        EXPECT_EQ(StartOf(dialog.open), opened.Path().string());
    }

    // A folder gone meanwhile is not offered.
    std::filesystem::remove_all(opened.Path());
    form.reset();
    MakeForm();
    EXPECT_EQ(StartOf([this] { Trigger("NOpenFile"); }), form->AppDir + "\\qvd");
}

// Ctrl+S and F4 open the local save's dialog, of the plan file in the plan and of the scene in
// 三维, from every view that can have the keyboard.
TEST_F(DesignFileDialogsX11, TheLocalSaveKeysWorkFromEveryView)
{
    tests::support::X11Gestures gestures;
    ASSERT_TRUE(gestures.Ready());
    ShowFlatInThePlan();
    QWidget& plan = Movie().View();
    TFormToolBtn& tools = *form->FormToolBtn;
    // The 3D library's own boxes are recorded, not shown: nothing here may wait for a user.
    qputenv(platform::ui::RecordUiVariable, "1");

    const struct {
        const char* view;
        const char* extension;
        std::function<void()> focus;
    } views[] = {
        {"plan", ".qvd",
         [&] {
             tools.hide();
             gestures.Click(plan, QPoint(8, 8));
             gestures.Focus(form->winId());
             EXPECT_EQ(QApplication::focusWidget(), &plan);
         }},
        {"toolbar over the plan", ".qvd",
         [&] {
             // A pick of the piece picked already shows nothing new.
             if (!tools.isVisible())
                 gestures.Click(plan, plan.rect().center());
             ASSERT_TRUE(tools.isVisible()) << "no piece picked in the plan";
             gestures.Focus(tools.winId());
         }},
        {"3D view", ".qv3d",
         [&] {
             if (form->GetViewMode() != 3) {
                 form->SButton3D->click();
                 tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
                 PumpEvents(500);
             }
             tools.hide();
             gestures.Click(*EngineWindow(), QPoint(EngineWindow()->width() / 4, 8));
             tools.hide();
             gestures.Focus(form->winId());
             EXPECT_EQ(QApplication::focusWidget(), EngineWindow());
         }},
        {"toolbar over the 3D view", ".qv3d",
         [&] {
             if (!tools.isVisible()) {
                 ASSERT_FALSE(PickNode([](const std::string&) { return true; }).text.empty()) << "no piece picked in 3D";
             }
             ASSERT_TRUE(tools.isVisible());
             gestures.Focus(tools.winId());
         }},
    };
    for (const auto& view : views) {
        for (const std::initializer_list<const char*> keys :
             {std::initializer_list<const char*>{"Control_L", "s"}, std::initializer_list<const char*>{"F4"}}) {
            SCOPED_TRACE(std::string(view.view) + ", " + *keys.begin());
            view.focus();
            ui.ClearRecords();
            gestures.Keys(keys);
            PumpEvents(200);
            const std::vector<platform::ui::FileDialogRequest> dialogs = Dialogs();
            ASSERT_EQ(dialogs.size(), 1u) << "no local save";
            EXPECT_EQ(dialogs[0].kind, platform::ui::FileDialogKind::Save);
            EXPECT_TRUE(dialogs[0].filter.ends_with(view.extension)) << dialogs[0].filter;
        }
    }
    qunsetenv(platform::ui::RecordUiVariable);
}

}  // namespace
}  // namespace designer::test
