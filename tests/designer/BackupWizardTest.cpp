// The automatic backup, the new-design wizard's choices and sample-room packages: a backup never
// leaves fewer files than before; the wizard's choice becomes the movie's plan, an opened design or
// one download, asked about first where work is unsaved; a package opens its newest design or,
// when any entry could leave its folder, writes nothing.
#include "DocumentFixture.h"

#include "designer/LibraryFilePaths.h"

#include "platform/archive/Archive.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/FolderWrite.h"
#include "tests/support/FileSizeLimit.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>

namespace designer::test {
namespace {

using platform::ui::Answer;
using platform::ui::ModalResult;

// Runs against a form in plan mode; a test that needs a scene calls Enter3dLayout itself.
class BackupWizardTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        MakeDocumentForm();
        form->SetPlanModeMenus();
    }
    void TearDown() override { CustomerId.clear(); }

    // A whole earlier set: the three files and the side folder. The contents differ from what a
    // new backup writes, so anything left over shows up in BackupFiles.
    void OldBackup()
    {
        folder.WriteBytes("\\autobackup\\backup.cfd", "old|||old scene");
        folder.WriteBytes("\\autobackup\\backup.qv3d", "old scene");
        folder.WriteBytes("\\autobackup\\backup.qvd", "old plan");
        folder.WriteBytes("\\autobackup\\backup\\side.c3d", "side");
    }

    // Gives one "path=content" text per file, which lets a single comparison check names and bytes
    // together. Folders are not listed, so an empty one goes unnoticed.
    [[nodiscard]] std::vector<std::string> BackupFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "autobackup"))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(folder.Path()).generic_string() + "="
                                + platform::fs::ReadFile(entry.path().string()).value_or(""));
        // Directory iteration has no fixed order.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The form owns the wizard and the caller keeps only a reference, which dies when the next
    // call puts another wizard in its place.
    FakeWizard& Wizard()
    {
        auto wizard = std::make_unique<FakeWizard>();
        FakeWizard& made = *wizard;
        form->FormNewWizard = std::move(wizard);
        return made;
    }
};

TEST_F(BackupWizardTest, BackupWritesThePlanAndInThe3dViewANewSet)
{
    // A movie that answers with an empty plan leaves nothing to back up, so no file may appear.
    AnswerPlan("");
    form->WriteAutoBackup();
    EXPECT_FALSE(platform::fs::Exists(App("\\autobackup\\backup.cfd")));

    AnswerPlan("name=地面#1&x=1!");
    form->WriteAutoBackup();
    // In plan mode the part after the ||| is empty: the file is the plan in GBK, the separator and
    // a line end.
    EXPECT_EQ(Read("\\autobackup\\backup.cfd"), platform::text::Utf8ToGbk("name=地面#1&x=1!|||\r\n").text);
    // Forgets the calls made so far, so that Calls below shows only what opening the backup asked
    // of the library.
    tests::support::FakeQuva3dClearCalls(folder.Path());
    EXPECT_EQ(form->OpenDesignFile(App("\\autobackup\\backup.cfd")), 3);
    EXPECT_EQ(Calls(), "");  // no scene

    form->Enter3dLayout();
    // Put down only now, so that the backup in the 3D view finds a whole set to replace.
    OldBackup();
    form->WriteAutoBackup();
    // The .cfd carries the plan in GBK while the .qvd keeps the UTF-8 bytes the movie gave.
    // side.c3d is absent: the old side folder went with its set, and the new scene brought none.
    EXPECT_EQ(BackupFiles(), (std::vector<std::string>{"autobackup/backup.cfd=" + platform::text::Utf8ToGbk("name=地面#1&x=1!").text + "|||fake 5166\r\n",
                                                       "autobackup/backup.qv3d=fake 5166",
                                                       "autobackup/backup.qvd=name=地面#1&x=1!"}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "autobackup.previous"));

    // A tick while a save waits for the movie's plan is skipped.
    NeverAnswer();
    tests::support::FakeQuva3dClearCalls(folder.Path());
    // FetchPlanData waits for an answer that never comes, and the timer fires inside that wait.
    // The empty call record then shows that the nested backup never reached the library.
    QTimer::singleShot(20, form.get(), [this] { form->WriteAutoBackup(); });
    EXPECT_FALSE(form->FetchPlanData(false));
    EXPECT_EQ(Calls(), "");
}

TEST_F(BackupWizardTest, ABackupOfADesignRecoveredFromItKeepsThePicturesItShows)
{
    // The library copies the pictures the scene shows from where they lie while it writes.
    const std::string plan = platform::text::Utf8ToGbk("name=地面#1&x=1!").text;
    folder.WriteBytes("\\autobackup\\backup.cfd", plan + "|||fake 5166\r\n");
    // The only copy of the picture lies in the side folder that the backup is about to replace.
    // Clearing that folder before the library has copied from it would lose the picture.
    folder.WriteBytes("\\autobackup\\backup\\6.jpg", "tiles");
    ASSERT_EQ(form->OpenDesignFile(App("\\autobackup\\backup.cfd")), 3);
    form->Enter3dLayout();
    AnswerPlan("name=地面#1&x=1!");
    form->WriteAutoBackup();
    // Plan and scene come out as they went in, and 6.jpg is still there with its bytes.
    EXPECT_EQ(BackupFiles(), (std::vector<std::string>{"autobackup/backup.cfd=" + plan + "|||fake 5166\r\n",
                                                       "autobackup/backup.qv3d=fake 5166", "autobackup/backup.qvd=name=地面#1&x=1!",
                                                       "autobackup/backup/6.jpg=tiles"}));
    // The old side folder is set aside under this name during a backup and must be gone after one
    // that succeeds.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "autobackup" / "backup.previous"));
}

// The same document form over the library variant that fails, for backups that get their plan but
// not their scene.
class FailingLibraryBackupTest : public DocumentFixture {
protected:
    void SetUp() override { MakeDocumentForm(FakeQuva3dVariant::Failing); }
    void TearDown() override { CustomerId.clear(); }
};

TEST_F(FailingLibraryBackupTest, AFailedSceneKeepsThePreviousSet)
{
    // The scene is asked for only in the 3D view; in plan mode the failing library would not come
    // into play.
    form->Enter3dLayout();
    folder.WriteBytes("\\autobackup\\backup.cfd", "old|||old scene");
    folder.WriteBytes("\\autobackup\\backup\\side.c3d", "side");
    AnswerPlan("roomobj_1&x=1!");
    form->WriteAutoBackup();
    // Both the file and the side folder are checked, since a set restored only in part would mix
    // two backups.
    EXPECT_EQ(Read("\\autobackup\\backup.cfd"), "old|||old scene");
    EXPECT_EQ(Read("\\autobackup\\backup\\side.c3d"), "side");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "autobackup.previous"));

    // The movie never answers: the same.
    NeverAnswer();
    form->WriteAutoBackup();
    EXPECT_EQ(Read("\\autobackup\\backup.cfd"), "old|||old scene");
}

TEST_F(FailingLibraryBackupTest, FailedBackupsKeepTheUsersFilesAndAreToldOnce)
{
    form->Enter3dLayout();
    // A file of the user's beside the set, which neither the failed backup nor the restoring may
    // touch.
    folder.WriteBytes("\\autobackup\\notes.txt", "mine");
    // A set left aside by a backup that never ended is the last whole one.
    folder.WriteBytes("\\autobackup\\backup.previous\\backup.cfd", "old|||old scene");
    // Stands for a file cut short by the backup that never ended. It must lose to the set in
    // backup.previous, although it lies in the proper place.
    folder.WriteBytes("\\autobackup\\backup.cfd", "half");
    AnswerPlan("roomobj_1&x=1!");
    ui.ClearRecords();
    // Two failures in a row: the first has the interrupted set to put back, the second must leave
    // the restored set alone and stay silent.
    form->WriteAutoBackup();
    form->WriteAutoBackup();
    EXPECT_EQ(Read("\\autobackup\\backup.cfd"), "old|||old scene");
    EXPECT_EQ(Read("\\autobackup\\notes.txt"), "mine");
    // Once its contents are back in place the folder is gone, so a later backup does not take it
    // for another interrupted one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "autobackup" / "backup.previous"));
    // The library's own failures are told by it; the backup's once.
    EXPECT_EQ(std::ranges::count(ui.MessageTexts(), "自动备份失败，上一次的备份仍保留在autobackup文件夹中。"), 1);
}

TEST_F(BackupWizardTest, AFirstFailedBackupKeepsNoEarlierOne)
{
    // A plain file takes the folder's name, so the backup fails before it can write anything.
    folder.WriteBytes("\\autobackup", "a file where the backup folder belongs");
    AnswerPlan("name=地面#1&x=1!");
    ui.ClearRecords();
    form->WriteAutoBackup();
    // With no earlier backup the message must not promise that one was kept; it gives only the
    // failure and, on the next line, the reason.
    EXPECT_EQ(Messages(), std::vector<std::string>{"自动备份失败。\n原因：已有同名的文件，无法建立文件夹"});
}

// A backup onto a full disk says why, and the backup before it stays.
TEST_F(BackupWizardTest, ABackupOntoAFullDiskSaysWhy)
{
    // The probe's own block would fail on the small disk for a reason of its own.
    form->FolderWriteProblem = [](const std::string&, platform::fs::ProbeDepth depth) {
        // Only a probe that writes a block reports the full disk; the other depths report no
        // problem, so the backup gets as far as its own write.
        return depth == platform::fs::ProbeDepth::WriteBlock ? platform::fs::WriteProblem::DiskFull
                                                             : platform::fs::WriteProblem::None;
    };
    // The hundred digits alone take the plan far past the 16 bytes that one file may hold below,
    // so the write cannot fit.
    AnswerPlan("name=地面#1&x=" + std::string(100, '1') + "!");
    // The order matters: the first round needs a folder without a backup, and the successful
    // backup at its end leaves one behind.
    for (const bool hadBackup : {false, true}) {
        SCOPED_TRACE(hadBackup ? "after a backup" : "the first");
        if (hadBackup)
            folder.WriteBytes("\\autobackup\\backup.cfd", "old|||");
        ui.ClearRecords();
        {
            // The limit lives only within this block, so the checks and the closing backup run
            // without it.
            const tests::support::FileSizeLimit full(16);
            form->WriteAutoBackup();
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(hadBackup ? "自动备份失败，上一次的备份仍保留在autobackup文件夹中。"
                                                                             : "自动备份失败。")
                                                       + "\n原因：磁盘已满"});
        if (hadBackup) {
            // The short old file is itself under the limit, so it could be put back even while the
            // disk counts as full.
            EXPECT_EQ(Read("\\autobackup\\backup.cfd"), "old|||");
        }
        // One that succeeds again lets the next failure be told.
        form->WriteAutoBackup();
    }
}

TEST_F(BackupWizardTest, ABackupTouchesNothingButItsOwnSet)
{
    // Neither notes.txt nor the kept folder bears a name of the set, so replacing the set must
    // pass them by.
    folder.WriteBytes("\\autobackup\\notes.txt", "mine");
    folder.WriteBytes("\\autobackup\\kept\\a.txt", "mine too");
    form->Enter3dLayout();
    OldBackup();
    AnswerPlan("roomobj_1&x=1!");
    form->WriteAutoBackup();
    // side.c3d has gone while the user's files remain: the backup replaces its own names within
    // the folder, not the folder as a whole.
    EXPECT_EQ(BackupFiles(), (std::vector<std::string>{"autobackup/backup.cfd=roomobj_1&x=1!|||fake 5166\r\n",
                                                       "autobackup/backup.qv3d=fake 5166", "autobackup/backup.qvd=roomobj_1&x=1!",
                                                       "autobackup/kept/a.txt=mine too",
                                                       "autobackup/notes.txt=mine"}));
}

TEST_F(BackupWizardTest, ABackupFolderOnAnotherFileSystemTakesTheNewSet)
{
    // \autobackup a link into a file system of its own: the set moves aside inside it.
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    struct stat there {};
    struct stat here {};
    // The test means something only if the two folders lie on different devices, because a rename
    // cannot cross from one to the other. Where /dev/shm is missing or on the same device it is
    // skipped.
    if (::stat(shm.c_str(), &there) != 0 || ::stat(folder.Path().c_str(), &here) != 0 || there.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system";
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path elsewhere = shm / ("autobackup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(elsewhere / "backup");
    std::filesystem::create_directory_symlink(elsewhere, folder.Path() / "autobackup");
    ASSERT_TRUE(platform::fs::WriteFile((elsewhere / "backup.cfd").string(), "old|||old scene"));
    form->Enter3dLayout();
    AnswerPlan("roomobj_1&x=1!");
    form->WriteAutoBackup();
    // Read by its real path, not through the link: had the backup put a new folder in the link's
    // place, the old text would still be here.
    EXPECT_EQ(platform::fs::ReadFile((elsewhere / "backup.cfd").string()), "roomobj_1&x=1!|||fake 5166\r\n");
    EXPECT_TRUE(ui.Records().empty());
    // The test folder holds only the link, so the target needs its own removal. The error code
    // keeps a failed removal from throwing.
    std::filesystem::remove_all(elsewhere, ec);
}

TEST_F(BackupWizardTest, TheWizardsChoiceIsCarriedOut)
{
    folder.WriteGbkText("\\qvd\\chosen.cfd", "name=地面#9&x=1!\r\n");
    // One choice in the wizard and all that may follow from it: the plan given to the movie, the
    // downloads started and the messages shown.
    struct Case {
        const char* name;
        std::function<void(FakeWizard&)> choose;
        ModalResult result;
        bool busy;
        const char* imported;  // importqvd_str; nullptr: none
        std::vector<std::string> started;
        std::vector<std::string> messages;
    };
    const std::string samples = App("\\elements\\samples");
    const Case cases[] = {
        {"template", [](FakeWizard& w) { w.TemplatePlanText = "roomobj_1&t=1!"; }, ModalResult::Ok, false,
         "roomobj_1&t=1!", {}, {}},
        {"downloaded design", [this](FakeWizard& w) {
             // The file ends in a line break but the expected plan does not: the break is dropped
             // on the way to the movie.
             w.ChoiceKind = 2;
             w.ChosenFilePath = App("\\qvd\\chosen.cfd");
         },
         ModalResult::Ok, false, "name=地面#9&x=1!", {}, {}},
        {"sample room", [](FakeWizard& w) {
             // The file name is the last part of the address, so 客厅.zip is to be saved as 客厅.zip
             // in the samples folder.
             w.DownloadRequested = true;
             w.SampleUrl = "http://h/s/客厅.zip";
         },
         ModalResult::Ok, false, nullptr, {"http://h/s/客厅.zip " + samples + "\\客厅.zip 4"}, {}},
        {"sample room while downloading", [](FakeWizard& w) {
             // With a download already running the choice is refused with a message and nothing is
             // queued.
             w.DownloadRequested = true;
             w.SampleUrl = "http://h/s/a.zip";
         },
         ModalResult::Ok, true, nullptr, {}, {"上次下载没有结束，请稍候或中止当前下载再下，再下不用再付Tessmo币。"}},
        {"sample name leaving the folder", [](FakeWizard& w) {
             // The last part of this address is "..", which as a file name would point out of the
             // samples folder. No download starts, and nothing is said.
             w.DownloadRequested = true;
             w.SampleUrl = "http://h/s/..";
         },
         ModalResult::Ok, false, nullptr, {}, {}},
        {"cancelled", [](FakeWizard& w) { w.TemplatePlanText = "ignored!"; }, ModalResult::Cancel, false, nullptr,
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh wizard for each case, so that no field set by the case before it carries over.
        FakeWizard& wizard = Wizard();
        wizard.choose = c.choose;
        wizard.result = c.result;
        downloads->busy = c.busy;
        downloads->started.clear();
        ui.ClearRecords();
        // The movie's record only grows; the count taken here separates this case's settings from
        // the earlier ones.
        const std::size_t before = movie->sets.size();
        form->RunNewWizard(-1);

        std::string imported = "<unset>";
        for (const auto& [name, value] : movie->SetsSince(before))
            if (name == "importqvd_str")
                imported = value;
        // The plan's file references are relocated before the movie gets it, so the expected text
        // goes through the same function. "<unset>" tells a plan never sent from an empty one.
        EXPECT_EQ(imported, c.imported ? RelocatePlanFiles(form->Folders(), c.imported) : "<unset>");
        EXPECT_EQ(downloads->started, c.started);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(wizard.page, -1);
        EXPECT_EQ(wizard.caption, "          从零开始");
        if (c.result == ModalResult::Cancel) {
            // After Cancel the last thing the movie hears is the switch back to its selecting
            // tool, so it is not left in another mode.
            EXPECT_EQ(movie->SetsSince(before).back(), (RecordingMovie::Setting{"optionnow", "选择物体"}));
        }
    }
    FakeWizard& wizard = Wizard();
    wizard.result = ModalResult::Cancel;
    // The argument is the page the wizard opens on, and the button's caption follows it: 从零开始 for
    // -1 above, 关闭 for page 1.
    form->RunNewWizard(1);
    EXPECT_EQ(wizard.page, 1);
    EXPECT_EQ(wizard.caption, "          关闭");
}

// 样板房 and the wizard's other ways of replacing the design ask first where work is unsaved:
// Cancel leaves the plan and the file saved last alone, No replaces the plan, Yes saves it into
// that file first. The design that comes in is not that file, so a later save asks for a name.
TEST_F(BackupWizardTest, TheWizardAsksBeforeItsChoiceReplacesUnsavedWork)
{
    form->FormUpload.reset();  // a save writes the design file on this machine
    folder.WriteGbkText("\\qvd\\chosen.cfd", "name=地面#9&x=1!\r\n");
    folder.WriteGbkText("\\elements\\samples\\room\\room.cfd", "name=地面#8&x=1!\r\n");
    folder.WriteGbkText("\\made\\pkg\\pkg.cfd", "name=地面#7&x=1!\r\n");
    const std::vector<std::string> packed{"pkg.cfd"};
    ASSERT_TRUE(platform::archive::WriteArchive((folder.Path() / "pkg.zip").string(), folder.OnDisk("\\made\\pkg").string(),
                                                packed, DefaultPackagePassword));
    const std::string saved = "name=地面#1&x=1!\r\n";
    const std::string home = App("\\home\\home.cfd");
    // Differs from the saved plan and from every plan that comes in, so the file's final content
    // tells which of them was written.
    const std::string unsaved = "roomobj_1&rname=未存!";

    // Returns an action and does not run it: the wizard is made when the case acts, so each answer
    // gets its own. `choose` is captured by value because the action outlives this call.
    const auto pick = [this](std::function<void(FakeWizard&)> choose) {
        return [this, choose] {
            Wizard().choose = choose;
            form->SButtonSample->click();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* opened;  // the plan that replaces the current one
        // The downloaded room first asks whether to open it, and only a Yes there leads to the
        // question about unsaved work.
        std::vector<std::string> askedBefore;  // answered Yes before the save question
    };
    const Case cases[] = {
        {"template", pick([](FakeWizard& w) { w.TemplatePlanText = "roomobj_5&t=1!"; }), "roomobj_5&t=1!", {}},
        {"sample room", pick([this](FakeWizard& w) {
             w.ChoiceKind = 3;
             w.ChosenFilePath = App("\\elements\\samples\\room\\room.cfd");
         }),
         "name=地面#8&x=1!", {}},
        {"member's design", pick([this](FakeWizard& w) {
             w.ChoiceKind = 2;
             w.ChosenFilePath = App("\\qvd\\chosen.cfd");
         }),
         "name=地面#9&x=1!", {}},
        {"downloaded sample room", [this] { (void)form->UnpackSample(App("\\pkg.zip"), App("\\elements\\samples"), ""); },
         "name=地面#7&x=1!", {"样板房下载完成，是否立即打开?"}},
    };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Cancel ? " Cancel" : answer == Answer::No ? " No" : " Yes"));
            // Written anew for every answer, since the Yes round of the case before has replaced
            // the file's content.
            folder.WriteGbkText("\\home\\home.cfd", saved);
            form->SetPlanModeMenus();
            // The design opened from its file, as OpenDesignFile leaves it.
            form->Design.DesignOpened(home, "", "", false);
            AnswerPlan(unsaved);
            // With this answer the movie reports unsaved work; the question about saving depends
            // on it.
            movie->answers["saved_str"] = "0";
            ui.ClearRecords();
            // Queued answers are used up in order, so those for the earlier questions go in before
            // the one under test.
            for (std::size_t i = 0; i < c.askedBefore.size(); ++i)
                ui.AnswerMessageBox(Answer::Yes);
            ui.AnswerMessageBox(answer);
            const std::size_t before = movie->sets.size();
            c.act();

            std::vector<std::string> asked = c.askedBefore;
            asked.push_back("图形数据尚未存盘，你要存盘吗？");
            EXPECT_EQ(Messages(), asked);
            // Nothing left over means that each expected question was really asked.
            EXPECT_EQ(ui.PendingAnswers(), 0u);
            std::string imported = "<unset>";
            bool cleared = false;
            for (const auto& [name, value] : movie->SetsSince(before)) {
                imported = name == "importqvd_str" ? value : imported;
                cleared = cleared || name == "cleardata_str";
            }
            const bool cancelled = answer == Answer::Cancel;
            EXPECT_EQ(imported, cancelled ? "<unset>" : RelocatePlanFiles(form->Folders(), c.opened));
            EXPECT_EQ(cleared, !cancelled);
            // After No and Yes alike the path is empty, so the next save cannot write the incoming
            // design over home.cfd.
            EXPECT_EQ(form->Design.LocalDesignPath, cancelled ? home : "");
            // Only Yes changes the file, and it then holds the unsaved plan with a line end added,
            // in GBK. After No and Cancel it still has the text written at the start of the round.
            EXPECT_EQ(Read("\\home\\home.cfd"), platform::text::Utf8ToGbk(answer == Answer::Yes ? unsaved + "\r\n" : saved).text);
        }
    }
}

// A package as another tool makes it: entries of any name, a Unix link among them.
void WriteRawPackage(const std::filesystem::path& path, const std::vector<std::pair<std::string, bool>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    static constexpr char Content[] = "roomobj_1&x=1!|||node=1";
    for (const auto& [name, link] : entries) {
        // The zero tells libzip not to free the buffer. It reads the bytes only in zip_close, so
        // Content is static and outlives the source; the minus one leaves out the terminating
        // zero.
        zip_source_t* source = zip_source_buffer(archive, Content, sizeof Content - 1, 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        if (link) {
            // For a Unix entry the upper 16 bits of the attributes hold the file mode, which is
            // how an entry is marked as a symbolic link.
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                       (S_IFLNK | 0777u) << 16),
                      0);
        }
        ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "wobe7263"), 0);
    }
    // The archive is written to disk only here; until then the entries are just noted.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(BackupWizardTest, APackageOpensItsNewestDesignOrWritesNothing)
{
    // The test's own package: an older plan-only design and a newer one with a scene.
    const auto source = folder.MakeFolder("\\made");
    folder.WriteGbkText("\\made\\old.cfd", "name=地面#1&x=1!\r\n");
    folder.WriteGbkText("\\made\\new.cfd", "name=地面#2&x=1!|||name=床&file=床.3ds\r\n");
    // The two files are written within moments of each other, so the older one is set back a full
    // hour to leave no doubt about which is newest.
    std::filesystem::last_write_time(source / "old.cfd",
                                     std::filesystem::last_write_time(source / "new.cfd") - std::chrono::hours(1));
    const std::vector<std::string> names{"old.cfd", "new.cfd"};
    ASSERT_TRUE(platform::archive::WriteArchive((folder.Path() / "room1.zip").string(), source.string(), names,
                                                DefaultPackagePassword));
    const std::string samples = App("\\elements\\samples");

    // The answer has to wait in the queue before the call, because the question comes up while
    // UnpackSample runs.
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_TRUE(form->UnpackSample(App("\\room1.zip"), samples, "http://h/room1.zip"));
    // The package unpacks into a folder named after it, room1 for room1.zip, and the design opened
    // from there is the newer one.
    EXPECT_EQ(form->Design.Qv3dScenePath, folder.OnDisk("\\elements\\samples\\room1\\new.cfd").string());
    EXPECT_EQ(form->Design.WebSampleQvp, "http://h/room1.zip");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"样板房下载完成，是否立即打开?"}));

    // No: unpacked but not opened.
    ui.AnswerMessageBox(Answer::No);
    // Cleared so that the address left by the first opening cannot pass for one set by this call.
    form->Design.WebSampleQvp.clear();
    EXPECT_FALSE(form->UnpackSample(App("\\room1.zip"), samples, "http://h/room1.zip"));
    EXPECT_EQ(form->Design.WebSampleQvp, "");

    // Each package starts with a harmless a.cfd. Code that checked names one by one while
    // unpacking would already have written it, so every entry has to be checked before the first
    // write.
    for (const auto& entries : std::vector<std::vector<std::pair<std::string, bool>>>{
             {{"a.cfd", false}, {"../x.cfd", false}},
             {{"a.cfd", false}, {"/abs.cfd", false}},
             {{"a.cfd", false}, {"l.cfd", true}}}) {
        SCOPED_TRACE(entries.back().first);
        WriteRawPackage(folder.Path() / "bad.zip", entries);
        ui.ClearRecords();
        EXPECT_FALSE(form->UnpackSample(App("\\bad.zip"), samples, "http://h/bad.zip"));
        EXPECT_TRUE(platform::fs::ListFolder(App("\\elements\\samples\\bad")).empty());
        // This is where "../x.cfd" would land if it were resolved from the samples folder.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elements" / "x.cfd"));
        // A refused package is not offered for opening either, which is why no answer was queued.
        EXPECT_TRUE(Messages().empty());
    }
}

}  // namespace
}  // namespace designer::test
