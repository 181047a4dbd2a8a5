// The plan movie's commands against the recording movie and the fake 3D library: each command's
// dialog answer becomes its variables, 3D calls and messages; thumbnails and block answers; the
// scene hand-over's records; new and merged plans; the pop-up menus; the palette drag.
#include "MainFormFixture.h"

#include "designer/PaletteDrag.h"
#include "designer/Uformroomname.h"
#include "designer/Utemple.h"

#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>

#include <filesystem>
#include <functional>

namespace designer::test {
namespace {

using Sets = std::vector<RecordingMovie::Setting>;
using platform::ui::Answer;
using platform::ui::ModalResult;
using platform::ui::UiRecord;

// Returns the encoded file as bytes, ready to be written into the test folder, so pictures of any
// size can be made without sample files. One flat colour will do, since the tests look at sizes
// only.
std::string Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// Runs each command through the real form while the movie, the 3D library and the dialogs only
// record what they are given.
class PlanCommandsTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        // The block's text goes on after its data with &x=1 and a second line, so the test can see
        // that just the DwgData value is taken. The .txt file holds good data too, which leaves
        // its extension as the reason to refuse it.
        folder.WriteBytes("\\samples\\a.qvw", "DwgData=L0,0,10,10&x=1\r\nrest");
        folder.WriteBytes("\\samples\\a.txt", "DwgData=L0,0,10,10\r\n");
        MakeForm();
        // Building the form may call the library itself; clearing the log here lets a test compare
        // the calls exactly.
        FakeQuva3dClearCalls();
    }

    // The namespace has to be spelled out, because inside the class the bare name finds this
    // method, which takes no argument.
    void FakeQuva3dClearCalls() { tests::support::FakeQuva3dClearCalls(folder.Path()); }

    // The movie's list of settings keeps growing, so the length before the command marks where its
    // own settings begin. An empty result means that the command wrote nothing to the movie.
    Sets Raise(const std::string& command, const std::string& args)
    {
        const std::size_t before = movie->sets.size();
        movie->Raise(command, args);
        return movie->SetsSince(before);
    }

    // Menus share one record list with message boxes and file dialogs, so they are picked out in
    // the order shown. The result is a copy, and what a test needs beyond one statement must be
    // stored.
    std::vector<UiRecord> Popups() const
    {
        std::vector<UiRecord> menus;
        for (const UiRecord& record : ui.Records()) {
            if (record.kind == UiRecord::Kind::PopupMenu)
                menus.push_back(record);
        }
        return menus;
    }
};

TEST_F(PlanCommandsTest, CommandsAnswerWithVariablesCallsAndMessages)
{
    // All three results are compared whole, so an extra setting, call or message fails just as a
    // missing one does.
    struct Case {
        const char* name;
        std::string command;
        std::string args;
        std::function<void()> prepare;
        Sets sets;
        std::string calls;
        std::vector<std::string> messages;
    };
    const auto none = [] {};
    const std::string block = App("\\samples\\a.qvw");
    std::string blockName = block;
    // A block's data goes into a variable named after its path without backslashes, dots and
    // colons, so C:\a.qvw would become Caqvw.
    std::erase_if(blockName, [](char c) { return c == '\\' || c == '.' || c == ':'; });
    const Case cases[] = {
        {"match data only in 3D", "NameMatchData", "n=1", none, {}, "", {}},
        {"match data in 3D", "NameMatchData", "n=1", [this] { form->Enter3dLayout(); }, {},
         "MainCommand 5192 n=1\n", {}},
        {"room name", "GetRoomName", "roomobj_1",
         [this] {
             // The answer presses the dialog's real OK button, so the dialog's own check runs
             // before the result is handed back.
             ui.AnswerModal([](QDialog& d) {
                 static_cast<TFormRoomName&>(d).ComboBoxSType->setEditText(QStringLiteral("书房"));
                 d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                 return ModalResult::Ok;
             });
         },
         {{"roomname_command", "target=roomobj_1&rname=书房"}}, "", {}},
        {"room name cancelled", "GetRoomName", "roomobj_1", none, {}, "", {}},
        {"empty room name refused", "GetRoomName", "roomobj_1",
         [this] {
             // OK with an empty name must leave the dialog open with a message. The answer then
             // cancels, since a room without a name must not reach the movie.
             ui.AnswerModal([](QDialog& d) {
                 static_cast<TFormRoomName&>(d).ComboBoxSType->setEditText({});
                 d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                 EXPECT_TRUE(d.isVisible());
                 return ModalResult::Cancel;
             });
         },
         {}, "", {"房间名称不能为空。"}},
        {"section", "AutoSection", "", none, {{"autosect_command", "1"}}, "", {}},
        {"message", "showmessage", "请先选择", none, {}, "", {"请先选择"}},
        {"end of line", "endline", "", none, {{"cancel1_command", "1"}, {"cancel1_command", "1"}}, "", {}},
        {"unknown", "GetVemoNum", "3", none, {}, "", {}},
        {"unknown name", "toqv3d", "墙", none, {}, "", {}},
        {"block data", "get_dwgdata", block, none, {{blockName, "L0,0,10,10"}}, "", {}},
        {"not a block", "get_dwgdata", App("\\samples\\a.txt"), none, {}, "", {}},
        {"no plan structure", "ToQv3d", "文字=1!", none, {}, "",
         {"没有场景信息，无法生成3D场景！请检查是否绘制有墙或地面。"}},
        {"new plan cancelled", "NewFile", "",
         [this] {
             // The movie answers 0 for a plan with unsaved changes. The command asks the movie for
             // its state, then the user, and clears the plan only after that.
             movie->answers["saved_str"] = "0";
             form->Design.Qv3dFilePath = "C:\\a.qvd";
             ui.AnswerMessageBox(Answer::Cancel);
         },
         {{"savedata_str", "1"}}, "", {"图形数据尚未存盘，你要存盘吗？"}},
        {"new plan not saved", "NewFile", "",
         [this] {
             movie->answers["saved_str"] = "0";
             ui.AnswerMessageBox(Answer::No);
         },
         {{"savedata_str", "1"}, {"cleardata_str", "1"}, {"saved_str", "1"}}, "", {"图形数据尚未存盘，你要存盘吗？"}},
        {"new plan when saved", "NewFile", "", none, {{"cleardata_str", "1"}, {"saved_str", "1"}}, "", {}},
    };
    // One form serves all cases, so its menus, saved state, design path, records and calls are
    // reset first. The reset must come before prepare, which overrides parts of it, such as the
    // saved state or the 3D layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetPlanModeMenus();
        movie->answers["saved_str"] = "1";
        form->Design.Qv3dFilePath.clear();
        ui.ClearRecords();
        FakeQuva3dClearCalls();
        c.prepare();
        EXPECT_EQ(Raise(c.command, c.args), c.sets);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(Messages(), c.messages);
        // A scripted answer left over means that the expected dialog never opened, and it would go
        // to a later case.
        EXPECT_EQ(ui.PendingAnswers(), 0u);
    }
    // Cancel kept the design's path; the plan was only cleared after No.
    movie->answers["saved_str"] = "0";
    form->Design.Qv3dFilePath = "C:\\a.qvd";
    ui.AnswerMessageBox(Answer::Cancel);
    (void)Raise("NewFile", "");
    EXPECT_EQ(form->Design.Qv3dFilePath, "C:\\a.qvd");
}

TEST_F(PlanCommandsTest, MergedPlanIsJoinedAndItsPicturesRelocated)
{
    folder.WriteBytes("\\maps\\m.jpg", "x");
    // The picture is named relative to the program folder. In the text sent to the movie it must
    // stand with its full path, while the second record stays on a line of its own.
    folder.WriteGbkText("\\qvd\\b.qvd", "name=地面#1&bitmap=.\\maps\\m.jpg!\r\nname=自由墙#2!\r\n");
    ui.AnswerFileDialog(App("\\qvd\\b.qvd"));
    const Sets sets = Raise("MergeFile", "");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].first, "mergeqvd_str");
    EXPECT_NE(sets[0].second.find("name=地面#1&bitmap=" + App("\\maps\\m.jpg") + "!"), std::string::npos) << sets[0].second;
    EXPECT_NE(sets[0].second.find("\nname=自由墙#2!"), std::string::npos);
    // A merge changes the open plan, so it is marked unsaved after the text has been handed over.
    EXPECT_EQ(sets[1], RecordingMovie::Setting("saved_str", "0"));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].file.filter, "数据qvd文件 (*.qvd)|*.qvd");
    EXPECT_EQ(ui.Records()[0].file.initialDir, App("\\qvd"));
    EXPECT_TRUE(Raise("MergeFile", "").empty());  // cancelled
}

// A merged plan is read and checked as an opened one: the plan editor gets it whole or not at all.
TEST_F(PlanCommandsTest, MergeRefusesWhatIsNoPlanOrTooLarge)
{
    folder.WriteGbkText("\\qvd\\prose.qvd", "hello world, not a design");
    folder.WriteGbkText("\\qvd\\long.qvd", "地面1=1&note=" + std::string((1u << 20) + 10, 'a') + "!\r\n");
    // The length is given because the text contains a zero byte: a string built from the literal
    // alone would end after a=1. That byte is the fourth, the position named in the message.
    folder.WriteBytes("\\qvd\\nul.qvd", std::string("a=1\0b\r\n", 7));
    folder.WriteGbkText("\\qvd\\empty.qvd", "");
    folder.WriteGbkText("\\qvd\\huge.qvd", "a=1\r\n");
    // Growing the file to 3 GiB by its size alone saves writing that much data. The ull is needed,
    // because 3 shifted by 30 does not fit an int.
    std::filesystem::resize_file(folder.OnDisk("\\qvd\\huge.qvd"), 3ull << 30);
    // "key=value" texts that hold no object of the plan.
    folder.WriteGbkText("\\qvd\\path.qvd", "PATH=/usr/bin:/bin\r\n");
    folder.WriteGbkText("\\qvd\\key.qvd", "hello=world\r\nCustomName=x\r\n");
    // UTF-8 whose "客" lost its first byte.
    folder.WriteBytes("\\qvd\\damaged.qvd", "name=地面#1&rname=\xFF\xAE\xA2厅!\r\n");
    // GBK with a line that another editor wrote in UTF-8.
    folder.WriteBytes("\\qvd\\mixed.qvd", platform::text::Utf8ToGbk("name=地面#1&x=1!").text + "\r\nname=地面#2!\r\n");
    // Positions count bytes from 1. In the damaged file name= takes 5 bytes, the two UTF-8
    // characters 6, #1 2 and &rname= 7, so the bad byte is number 21. In the mixed file the GBK
    // line with its line end takes 18 and the next name= 5, so the first UTF-8 character starts at
    // 24.
    const std::string damaged = "文件格式不正确\n原因：文件第 ";
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"\\qvd\\prose.qvd", "文件格式不正确"},
        {"\\qvd\\long.qvd", "文件格式不正确"},
        {"\\qvd\\nul.qvd", damaged + "4 个字节处不是可识别的文字，文件可能已损坏"},
        {"\\qvd\\damaged.qvd", damaged + "21 个字节处不是可识别的文字，文件可能已损坏"},
        {"\\qvd\\mixed.qvd", damaged + "24 个字节起的文字与其余部分的编码不同（GBK 与 UTF-8 混在一起），无法正确读出"},
        {"\\qvd\\empty.qvd", "文件格式不正确"},
        {"\\qvd\\path.qvd", "文件格式不正确"},
        {"\\qvd\\key.qvd", "文件格式不正确"},
        {"\\qvd\\huge.qvd", "文件过大，无法打开。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui.ClearRecords();
        ui.AnswerFileDialog(App(c.file));
        EXPECT_TRUE(Raise("MergeFile", "").empty());  // neither merged nor marked unsaved
        // The first record is the file dialog and the second the refusal, so each file gives
        // exactly one message.
        ASSERT_EQ(ui.Records().size(), 2u);
        EXPECT_EQ(ui.Records()[1].message.text, c.message);
    }
}

TEST_F(PlanCommandsTest, ThumbnailsStayInTheTemporaryFolder)
{
    const struct {
        int w, h, tw, th;
    } cases[] = {{400, 300, 100, 75}, {300, 400, 75, 100}, {333, 1000, 34, 100}};
    for (const auto& c : cases) {
        // The width is part of the file name, so each case has a thumbnail of its own and cannot
        // pass on an earlier one.
        const std::string name = "\\pics\\p" + std::to_string(c.w) + ".jpg";
        folder.WriteBytes(name, Jpeg(c.w, c.h));
        EXPECT_TRUE(Raise("NormalImage", App(name)).empty());
        // The thumbnail keeps the picture's file name but lies in the temp folder. The command
        // itself sends nothing to the movie.
        QImage thumbnail(QString::fromStdString(folder.OnDisk("\\temp\\p" + std::to_string(c.w) + ".jpg").string()));
        EXPECT_EQ(thumbnail.size(), QSize(c.tw, c.th)) << c.w;
    }
    // A picture that does not load is reported.
    folder.WriteBytes("\\pics\\bad.jpg", "not a picture");
    (void)Raise("NormalImage", App("\\pics\\bad.jpg"));
    EXPECT_FALSE(platform::fs::Exists(App("\\temp\\bad.jpg")));
    // This also shows that the three good pictures gave no message.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("bad.jpg"), std::string::npos);
}

TEST_F(PlanCommandsTest, ThePlanGoesTo3dWithTheTemplatesRecords)
{
    (void)Raise("RoomList", "客厅");
    EXPECT_TRUE(Raise("ToQv3d", "自由墙1=1!").empty());
    EXPECT_EQ(form->GetViewMode(), 3);
    // With one room, no light settings and no saved path, the template's options come straight
    // after the call's numbers. The double exclamation mark is the plan's own closing one followed
    // by the one in front of QvpWord.
    EXPECT_NE(Calls().find("Show3dScene 0 1 wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!自由墙1=1!"
                           "!QvpWord="),
              std::string::npos);
    EXPECT_EQ(form->Design.CurrentSceneType, 0);

    folder.WriteGbkText("\\quva3d.ini", "WallLight= 3 \r\n");
    // The spaces around 3 are trimmed, so the record reads WallLight=3. SunLight has no value and
    // therefore leaves no record.
    form->IniSettings = {"WallLight= 3 ", "SunLight="};
    form->Design.Qv3dFilePath = "C:\\d\\a.qvd";
    form->FormTemple->CheckBoxWire->setChecked(true);
    (void)Raise("RoomList", "客厅!卧室");
    // The log still holds the first hand-over, and without clearing it the search below would run
    // over both.
    FakeQuva3dClearCalls();
    (void)Raise("ToQv3d", "roomobj_1=1");
    // Two rooms now give a RoomCount record, and the ticked box turns wireState from 0 to 1.
    EXPECT_NE(Calls().find("Show3dScene 0 1 WallLight=3!qv3dfilepath=C:\\d\\a.qvd!RoomCount=2!wireState=1!"),
              std::string::npos);
    EXPECT_EQ(form->HintText->text(), QStringLiteral("按住鼠标左键移动旋转观看，按住alt键360度环绕观看，点击下方平视按钮进入房间"));
}

TEST_F(PlanCommandsTest, PictureBlocksAndChosenPictures)
{
    folder.WriteBytes("\\maps\\b.jpg", Jpeg(1000, 500));
    ui.AnswerFileDialog(App("\\maps\\b.jpg"));
    // The picture is 1000 by 500, so the block is 300 by 150 and the bitmap six times the pixels,
    // 6000 by 3000. The record is sent last, after the picture's own variables.
    const Sets sets = Raise("CreateHximage", "");
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[1], RecordingMovie::Setting("bmpfile_w", "1000"));
    EXPECT_EQ(sets[3].first, "peijian_str");
    EXPECT_NE(sets[3].second.find("&width1=300&length1=150&"), std::string::npos);
    EXPECT_NE(sets[3].second.find("&bmpw1=6000&bmpl1=3000"), std::string::npos);

    ui.AnswerFileDialog(App("\\maps\\b.jpg"));
    const Sets chosen = Raise("GetJpg", "");
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen[3].first, "ftime_bmp");
    // Just the presence of a value is checked, not its content.
    EXPECT_FALSE(chosen[3].second.empty());
    ASSERT_EQ(ui.Records().size(), 2u);
    EXPECT_EQ(ui.Records()[1].file.filter, "图像文件 (*.jpg)|*.jpg");
    EXPECT_EQ(ui.Records()[1].file.initialDir, App("\\maps"));
    // No answer is scripted for this dialog, which then ends as cancelled.
    EXPECT_TRUE(Raise("GetJpg", "").empty());  // cancelled
}

TEST_F(PlanCommandsTest, RightButtonMenus)
{
    QAction* font = form->RightMenu->findChild<QAction*>(QStringLiteral("RMenuItemFont"));
    ASSERT_NE(font, nullptr);
    // Hidden beforehand to show that the wall menu leaves the other menu's items alone: the item
    // must still be hidden after the command with 0.
    font->setVisible(false);
    (void)Raise("RightMenu", "0");
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0].menuName, "PopupMenuWall");
    EXPECT_EQ(Popups()[0].menuItems, (std::vector<std::string>{"MenuItemLineset", "N85", "N86", "N87"}));
    EXPECT_FALSE(font->isVisible());

    // The command names a text while the movie reports a picture block as selected. The font item
    // follows the first, the array and mirror items the second, and the align item is hidden
    // because something is selected.
    movie->answers["Object_Now"] = "PNG图块2";
    movie->answers["Vomb_Object"] = "";
    (void)Raise("RightMenu", "name=文字1");
    ASSERT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups()[1].menuName, "RightMenu");
    // Popups() returns a temporary, so the items are copied before both loops search them.
    const std::vector<std::string> items = Popups()[1].menuItems;
    for (const char* shown : {"RMenuItemFont", "RMenuItemArray", "RMenuItemMirror", "RMenuItemProp", "RMenuItemColor"})
        EXPECT_NE(std::find(items.begin(), items.end(), shown), items.end()) << shown;
    for (const char* hidden : {"RMenuItemWeb", "RMenuItemAlign", "RMenuItemAllDD", "RMenuItemRemap", "RMenuItemArraw"})
        EXPECT_EQ(std::find(items.begin(), items.end(), hidden), items.end()) << hidden;
}

TEST_F(PlanCommandsTest, PaletteDragBuildsTheElementsRecord)
{
    folder.WriteGbkText("\\quva3d.ini", "");
    // Sizes are divided by 20 for the width and length: 900*100*2100 gives 45, 5 and a height of
    // 2100. A part that is missing or no number falls back to 1000, so 1500*x becomes 75 by 50
    // with height 1000, and the chair, which has no entry, becomes 50 by 50.
    form->IniSettings = {"门=900*100*2100*0", "窗=1500*x", "块=20*40"};
    // What lies in the list's folder decides how the shape is passed on. A .qvw gives its drawing
    // data as data1, a .png its path with bitmap sizes, which are 0 for this empty file, and with
    // neither file the path repeats the caption as folder and name.
    folder.WriteBytes("\\elements\\buildings\\块.qvw", "DwgData=L1,1\r\n");
    folder.WriteBytes("\\elements\\buildings\\窗.png", "");
    const auto drag = [](const char* list, const char* caption) {
        return ElementMimeData({list, caption});
    };
    struct Case {
        const char* list;
        const char* caption;
        std::string record;
    };
    const std::string buildings = App("\\elements\\buildings\\");
    const Case cases[] = {
        {"ListViewBuildings", "门",
         "name1=门&width1=45&length1=5&file1=" + buildings + "门\\门&zheight1=2100&xpos1=0&ypos1=0&rot1=0&zpos1=0"},
        {"ListViewBuildings", "窗",
         "name1=窗&width1=75&length1=50&file1=" + buildings + "窗.png&bmpfw1=0&bmpfh1=0&zheight1=1000&xpos1=0&ypos1=0"
         "&rot1=0&zpos1=0"},
        {"ListViewBuildings", "块", "name1=块&width1=1&length1=2&data1=L1,1&zheight1=1000&xpos1=0&ypos1=0&rot1=0&zpos1=0"},
        {"ListViewObjects", "椅",
         "name1=椅&width1=50&length1=50&file1=" + App("\\elements\\objects\\") + "椅\\椅&zheight1=1000&xpos1=0&ypos1=0"
         "&rot1=0&zpos1=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto data = drag(c.list, c.caption);
        const std::size_t before = movie->sets.size();
        // Entering the movie's area already creates the element; the rotation is reset first and
        // the record comes last.
        EXPECT_TRUE(movie->Drag(MovieDrag::Enter, 5, 5, data.get()));
        const Sets sets = movie->SetsSince(before);
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_EQ(sets[0], RecordingMovie::Setting("rotate_value", "0"));
        EXPECT_EQ(sets[2], RecordingMovie::Setting("createparts_command", c.record));
        EXPECT_TRUE(form->PlanSide.ElementDragActive);
    }

    // Moving writes the float32 stage position; a drop places the element where it is let go,
    // furniture as doors, once.
    form->Fit = {0.1f, 0.0f, 1.0f};
    movie->answers["qv2dname"] = "椅#1";
    const auto objects = drag("ListViewObjects", "椅");
    std::size_t before = movie->sets.size();
    // Works without a new Enter because the loop's last case, the chair, is still being dragged.
    EXPECT_TRUE(movie->Drag(MovieDrag::Move, 1, 2, objects.get()));
    EXPECT_EQ(movie->SetsSince(before), (Sets{{"dragmove_command", "xpos=0.100000001490116&ypos=0.100000001490116"}}));
    before = movie->sets.size();
    (void)movie->Drag(MovieDrag::Drop, 11, 2, objects.get());
    // The drop sends its own position before the end of the drag, so the element lands where the
    // button was released and not at the last move: 11 times the float 0.1 gives the 1.1 with its
    // rounding tail.
    EXPECT_EQ(movie->SetsSince(before),
              (Sets{{"dragmove_command", "xpos=1.10000002384186&ypos=0.100000001490116"}, {"dragdrop_command", "1"}}));
    EXPECT_FALSE(form->PlanSide.ElementDragActive);
    // The first drop ended the drag, so a repeated one must not place the element again.
    before = movie->sets.size();
    (void)movie->Drag(MovieDrag::Drop, 11, 2, objects.get());
    EXPECT_TRUE(movie->SetsSince(before).empty());

    // A new Enter is needed, since the chair's drop left no active element.
    const auto door = drag("ListViewBuildings", "平开门");
    (void)movie->Drag(MovieDrag::Enter, 5, 5, door.get());
    // The movie is asked for the name of the placed element; for a door the hint about its opening
    // direction follows.
    movie->answers["qv2dname"] = "平开门#1";
    before = movie->sets.size();
    (void)movie->Drag(MovieDrag::Drop, 1, 2, door.get());
    EXPECT_EQ(movie->SetsSince(before),
              (Sets{{"dragmove_command", "xpos=0.100000001490116&ypos=0.100000001490116"}, {"dragdrop_command", "1"}}));
    EXPECT_EQ(form->HintText->text(), QStringLiteral("拖动门窗到墙的另一侧改变门窗里外开向，用镜像功能改变门窗左右开向"));

    // Foreign data starts no element, and a move without one sends nothing.
    QMimeData text;
    text.setText(QStringLiteral("x"));
    (void)movie->Drag(MovieDrag::Enter, 5, 5, &text);
    EXPECT_FALSE(form->PlanSide.ElementDragActive);
    // With no active element, a move must not shift whatever the movie holds.
    before = movie->sets.size();
    (void)movie->Drag(MovieDrag::Move, 5, 5, &text);
    EXPECT_TRUE(movie->SetsSince(before).empty());
}

}  // namespace
}  // namespace designer::test
