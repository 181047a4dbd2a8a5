// "保存" writes a design and the picture of its view as a pair, under exactly the name chosen:
// when one of them cannot be written, the pair on disk stays as it was and the user is told why.
// "打开" and "保存" start where the user last opened or saved a design.
#include "paving/model/TMyCanvas.h"
#include "paving/view/Umainform.h"

#include "designer/ProgramSettings.h"

#include "platform/fs/SpecialFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TempRegistry.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace paving;

std::string SavedBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteOldFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DesignSave, APictureThatDoesNotFitLeavesTheSavedPairAsItWas)
{
    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    const std::filesystem::path stem = folder.filePath(QStringLiteral("地面")).toStdString();
    const std::filesystem::path design = stem.string() + ".pa";
    const std::filesystem::path picture = stem.string() + ".jpg";
    WriteOldFile(design, "old design");
    WriteOldFile(picture, "old picture");

    // A disk with room for the design but not for its picture.
    const std::size_t designSize = form.Canvas().DesignFileBytes().size();
    const std::optional<std::string> jpeg = EncodePicture(form.Canvas().ViewPicture, "image/jpeg");
    ASSERT_TRUE(jpeg);
    ASSERT_LT(designSize, jpeg->size());
    ui.AnswerFileDialog(stem.string());
    ui.AnswerMessageBox(platform::ui::Answer::Yes);  // the pair is replaced
    {
        const tests::support::FileSizeLimit full(designSize);
        form.NSaveFileClick();
    }
    EXPECT_EQ(ui.Records().back().message.text, "保存失败\n原因：磁盘已满");
    EXPECT_EQ(SavedBytes(design), "old design");
    EXPECT_EQ(SavedBytes(picture), "old picture");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    ui.AnswerFileDialog(stem.string());
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    form.NSaveFileClick();
    EXPECT_EQ(SavedBytes(design), form.Canvas().DesignFileBytes());
    EXPECT_EQ(SavedBytes(picture), *jpeg);
}

// Beside "room.pa" and "room.jpg", a design saved as "Room" is a pair of its own.
TEST(DesignSave, ASaveBesideACaseTwinLeavesTheTwinAsItWas)
{
    QTemporaryDir folder;
    platform::ui::ScriptedUi ui;
    TMainForm form;
    const std::filesystem::path at = folder.path().toStdString();
    WriteOldFile(at / "room.pa", "old design");
    WriteOldFile(at / "room.jpg", "old picture");
    ui.AnswerFileDialog((at / "Room").string());
    form.NSaveFileClick();
    EXPECT_TRUE(ui.Records().back().kind == platform::ui::UiRecord::Kind::FileDialog);  // nothing told
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Room.jpg"), QStringLiteral("Room.pa"), QStringLiteral("room.jpg"),
                           QStringLiteral("room.pa")}));
    EXPECT_EQ(SavedBytes(at / "room.pa"), "old design");
    EXPECT_EQ(SavedBytes(at / "room.jpg"), "old picture");
    EXPECT_EQ(SavedBytes(at / "Room.pa"), form.Canvas().DesignFileBytes());
}

// Only the file name's own extension makes a design name, in any case: a folder named "v1.pa"
// or "my.parts" is no design, and the view's picture is named after the design, beside it, so a
// photo whose name happens to match the cut-off name stays as it was.
TEST(DesignSave, TheDesignAndItsPictureAreNamedByTheFileNamesOwnExtension)
{
    const struct {
        const char* folder;
        const char* typed;
        const char* files;  // in the folder afterwards, by name
    } cases[] = {
        {"v1.pa", "kitchen", "kitc.jpg,kitchen.jpg,kitchen.pa"},
        {"v1.pa", "kitchen.pa", "kitc.jpg,kitchen.jpg,kitchen.pa"},
        {"my.parts", "ab", "ab.jpg,ab.pa,kitc.jpg"},
        {"rooms", "ROOM.PA", "ROOM.PA,ROOM.jpg,kitc.jpg"},
        {"rooms", "notes.txt", "kitc.jpg,notes.txt.jpg,notes.txt.pa"},
    };
    const auto names = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files, QDir::Name).join(',').toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.typed);
        QTemporaryDir top;
        const std::filesystem::path at = std::filesystem::path(top.path().toStdString()) / c.folder;
        std::filesystem::create_directory(at);
        WriteOldFile(at / "kitc.jpg", "the user's photo");
        platform::ui::ScriptedUi ui;
        TMainForm form;
        ui.AnswerFileDialog((at / c.typed).string());
        form.NSaveFileClick();
        EXPECT_TRUE(ui.Records().back().kind == platform::ui::UiRecord::Kind::FileDialog);  // nothing told
        EXPECT_EQ(names(QString::fromStdString(at.string())), c.files);
        EXPECT_EQ(names(top.path()), "");  // nothing outside the folder
        EXPECT_TRUE(SavedBytes(at / "kitc.jpg") == "the user's photo");
    }
}

// "保存" and "保存图片" replace nothing of the user's without one question naming each file they
// would replace, the design's picture too (a photo that only shares the design's name); No leaves
// every file as it was and brings the dialog back, Yes replaces them all.
TEST(DesignSave, ASaveOverTheUsersFilesAsksOnceNamingEachFile)
{
    const struct {
        const char* what;
        void (TMainForm::*command)();
        const char* typed;
        std::vector<std::string> existing;  // the user's files, each asked about
    } cases[] = {
        {"a design and its picture", &TMainForm::NSaveFileClick, "kitchen", {"kitchen.pa", "kitchen.jpg"}},
        {"a photo of the picture's name", &TMainForm::NSaveFileClick, "kitchen.pa", {"kitchen.jpg"}},
        {"a picture", &TMainForm::NSavePicClick, "photo.jpg", {"photo.jpg"}},
    };
    for (const auto& c : cases) {
        for (const platform::ui::Answer answer : {platform::ui::Answer::No, platform::ui::Answer::Yes}) {
            const bool yes = answer == platform::ui::Answer::Yes;
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            QTemporaryDir folder;
            const std::filesystem::path at = folder.path().toStdString();
            for (const std::string& name : c.existing)
                WriteOldFile(at / name, "the user's " + name);
            platform::ui::ScriptedUi ui;
            TMainForm form;
            ui.AnswerFileDialog((at / c.typed).string());
            ui.AnswerMessageBox(answer);
            (form.*c.command)();

            std::string question = c.existing.size() == 1 ? "文件已存在，是否覆盖原文件？" : "以下文件已存在，是否覆盖原文件？";
            for (const std::string& name : c.existing)
                question += "\n" + (at / name).string();
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{question});
            for (const std::string& name : c.existing)
                EXPECT_EQ(SavedBytes(at / name) == "the user's " + name, !yes) << name;
            if (!yes) {
                // The dialog came back (and was cancelled): no file was added either.
                EXPECT_EQ(ui.Records().back().kind, platform::ui::UiRecord::Kind::FileDialog);
                EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), qsizetype(c.existing.size()));
            }
        }
    }
}

// "保存图片" on a full disk leaves the old picture whole and says why.
TEST(DesignSave, APictureThatDoesNotFitSaysWhyAndLeavesTheOldOne)
{
    QTemporaryDir folder;
    const std::filesystem::path photo = folder.filePath(QStringLiteral("photo.jpg")).toStdString();
    WriteOldFile(photo, "the user's photo");
    platform::ui::ScriptedUi ui;
    TMainForm form;
    ui.AnswerFileDialog(photo.string());
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    {
        const tests::support::FileSizeLimit full(64);
        form.NSavePicClick();
    }
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(ui.MessageTexts().back(), "保存失败\n原因：磁盘已满");
    EXPECT_EQ(SavedBytes(photo), "the user's photo");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// "打开" finds a design typed without its extension in a folder whose name holds ".pa", and one
// whose extension is written in capitals.
TEST(DesignSave, OpenFindsADesignByTheFileNamesOwnExtension)
{
    QTemporaryDir top;
    const std::filesystem::path at = top.path().toStdString();
    std::filesystem::create_directory(at / "v1.pa");
    const struct {
        std::filesystem::path saved;
        std::filesystem::path typed;
    } cases[] = {
        {at / "v1.pa" / "kitchen.pa", at / "v1.pa" / "kitchen"},
        {at / "ROOM.PA", at / "ROOM.PA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.string());
        platform::ui::ScriptedUi ui;
        {
            TMainForm saving;
            ASSERT_TRUE(saving.Canvas().InitScene(500, 500, 2000, 1000, 1.0f));
            ASSERT_TRUE(saving.Canvas().SaveDesignFile(c.saved.string()));
        }
        TMainForm form;
        ui.AnswerFileDialog(c.typed.string());
        form.N6Click();
        EXPECT_TRUE(ui.Records().back().kind == platform::ui::UiRecord::Kind::FileDialog);  // nothing told
        EXPECT_EQ(form.Canvas().CanvasBitmap.size(), QSize(2000, 1000));
    }
}

// Before any design, in the user's home rather than the program folder; then where the user last
// opened or saved one, in a later run too, while that folder is there.
TEST(DesignSave, TheDesignDialogsStartWhereTheUserLastOpenedOrSavedADesign)
{
    const tests::support::TempRegistry settings;
    platform::ui::ScriptedUi ui;
    const std::string home = platform::fs::FindSpecialFolder(0x0028).value_or("?");
    QTemporaryDir saved;
    QTemporaryDir opened;
    const auto start = [&ui](TMainForm& form, void (TMainForm::*command)()) {
        ui.CancelFileDialog();
        (form.*command)();
        return ui.Records().back().file.initialDir;
    };
    {
        TMainForm form;
        EXPECT_EQ(start(form, &TMainForm::NSaveFileClick), home);
        EXPECT_EQ(start(form, &TMainForm::N6Click), home);
        ui.AnswerFileDialog(saved.filePath(QStringLiteral("kitchen")).toStdString());
        form.NSaveFileClick();
        EXPECT_EQ(start(form, &TMainForm::NSaveFileClick), saved.path().toStdString());
        ASSERT_TRUE(form.Canvas().SaveDesignFile(opened.filePath(QStringLiteral("bath.pa")).toStdString()));
    }
    {
        TMainForm later;
        EXPECT_EQ(start(later, &TMainForm::N6Click), saved.path().toStdString());
        ui.AnswerFileDialog(opened.filePath(QStringLiteral("bath.pa")).toStdString());
        later.N6Click();
        EXPECT_EQ(start(later, &TMainForm::NSaveFileClick), opened.path().toStdString());
    }
    ASSERT_TRUE(opened.remove());
    TMainForm afterwards;
    EXPECT_EQ(start(afterwards, &TMainForm::NSaveFileClick), home);
}

// Before the first laying design, where the design program last opened or saved the room's design,
// unless that lies among the program's own files.
TEST(DesignSave, WithoutALayingDesignTheDialogsStartWhereTheDesignsAre)
{
    const tests::support::TempRegistry settings;
    const tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi ui;
    QTemporaryDir designs;
    const std::string shipped = program.MakeFolder("\\qvd").string();
    const struct {
        const char* name;
        std::string designFolder;
        std::string start;
    } cases[] = {
        {"the user's designs", designs.path().toStdString(), designs.path().toStdString()},
        {"a shipped design", shipped, platform::fs::FindSpecialFolder(0x0028).value_or("?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::registry::WriteString(platform::registry::Hive::CurrentUser, designer::ProgramRegistryKey,
                                                    designer::LastDesignFolderValue, c.designFolder));
        TMainForm form;
        ui.CancelFileDialog();
        form.NSaveFileClick();
        EXPECT_EQ(ui.Records().back().file.initialDir, c.start);
    }
}

}  // namespace
