// The settings, template, ring-ceiling and moulding dialogs as a user drives them: what they
// send to the plan editor, what their callers hand on, which values they refuse or correct.
#include "designer/Uformringtop.h"
#include "designer/Uformzsline.h"
#include "designer/Usnapset.h"
#include "designer/RingTopValues.h"
#include "designer/Utemple.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace designer {
namespace {

using Sent = std::vector<std::pair<std::string, std::string>>;

PlanDialogHost RecordingHost(Sent& sent, int viewMode = 2)
{
    return {[&sent](std::string_view name, std::string_view value) { sent.emplace_back(name, value); },
            [viewMode] { return viewMode; }, {}, {}};
}

void Type(QLineEdit* edit, const QString& text, bool leave)
{
    edit->setText(text);
    if (leave)
        Q_EMIT edit->editingFinished();
}

TEST(SnapSetDialog, GridValuesAreRaisedToTheirMinimumsWhenLeftOrClosed)
{
    platform::ui::ScriptedUi ui;
    TFormSnapSet form;
    Type(form.EditGridSize, "50", true);
    EXPECT_EQ(form.GridSizeMm, 100);
    EXPECT_EQ(form.EditGridSize->text(), "100");
    Type(form.EditGridExtent, "5000", false);
    form.show();
    form.close();
    EXPECT_EQ(form.GridExtentMm, 10000);
    EXPECT_EQ(form.EditGridExtent->text(), "10000");
    EXPECT_TRUE(ui.MessageTexts().empty());

    Type(form.EditGridSize, "", false);
    form.reject();
    EXPECT_EQ(form.GridSizeMm, 100) << "an emptied edit keeps the value";
    EXPECT_EQ(form.EditGridSize->text(), "100");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请输入整数。"});
}

TEST(SnapSetDialog, GridPageSendsTheGridOnlyWhenItDiffersAndAlwaysTheSnapFlags)
{
    const Sent flags = {{"snapgrid_bool", "1"}, {"snapcenter_bool", "0"}, {"snapend_bool", "1"},
                        {"snapedge_bool", "1"}, {"snapobj2obj_bool", "0"}};
    const struct {
        int size, extent;
        const char *movieSize, *movieExtent;
        Sent grid;
    } cases[] = {
        {200, 20000, "10", "1000", {}},
        {250, 20000, "10", "1000", {{"GridSize", "12"}, {"GridExtent", "1000"}, {"redrawgrid_str", "1"}}},
        {200, 30000, "10", "1000", {{"GridSize", "10"}, {"GridExtent", "1500"}, {"redrawgrid_str", "1"}}},
        {200, 20000, "", "", {{"GridSize", "10"}, {"GridExtent", "1000"}, {"redrawgrid_str", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Sent expected = c.grid;
        expected.insert(expected.end(), flags.begin(), flags.end());
        EXPECT_EQ(GridPageAssignments(c.size, c.extent, c.movieSize, c.movieExtent, {true, false, true, true, false}),
                  expected);
    }
    TFormSnapSet form;
    form.CheckBoxSnapCenter->setChecked(false);
    EXPECT_EQ(form.GridPageAssignments("10", "1000"), flags);
}

TEST(SnapSetDialog, SnapDistanceIsSentInPlanUnitsAndCorrectedWhenLeft)
{
    platform::ui::ScriptedUi ui;
    const struct {
        const char* typed;
        bool leave;
        const char* shown;
        Sent sent;
    } cases[] = {
        {"6", true, "200", {{"SnapMinDis", "10"}}},
        {"600", true, "500", {{"SnapMinDis", "25"}}},
        {"250", false, "250", {{"SnapMinDis", "12"}}},
        {"2", false, "2", {}},  // still typing: nothing yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Sent sent;
        TFormSnapSet form;
        form.Host = RecordingHost(sent);
        Type(form.EditMinDis, c.typed, c.leave);
        EXPECT_EQ(form.EditMinDis->text(), c.shown);
        EXPECT_EQ(sent, c.sent);
    }
    Sent sent;
    TFormSnapSet form;
    form.Host = RecordingHost(sent);
    Type(form.EditMinDis, "", true);
    EXPECT_EQ(form.EditMinDis->text(), "200") << "emptied: the last distance comes back";
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请输入整数。"});
}

TEST(SnapSetDialog, GeneralPageAnswersAndIniLines)
{
    platform::ui::ScriptedUi ui;
    TFormSnapSet form;
    const struct {
        QRadioButton* button;
        const char* value;
    } drawing[] = {{form.RadioButtonMiddle, "0"}, {form.RadioButtonInside, "-1"}, {form.RadioButtonOutside, "1"}};
    for (const auto& d : drawing) {
        d.button->setChecked(true);
        EXPECT_EQ(form.DrawWallType(), d.value);
    }

    form.show();
    form.EditWallHeight->setText("3000");
    form.EditWallThick->setText("240");
    form.RadioButtonSoft->click();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"新的三维加速显示方式将在下次启动软件后生效。"});
    StringList ini = {"SoftDevice=0", "qvpword=abc", "WallHeight=2700"};
    form.StoreGeneralSettings(ini);
    EXPECT_EQ(ini, (StringList{"SoftDevice=1", "qvpword=abc", "WallHeight=3000", "WallThick=240"}));

    form.EditWallThick->setText("");
    form.BitBtn1->click();
    EXPECT_TRUE(form.isVisible()) << "a wall thickness that is no number keeps the dialog open";
    EXPECT_EQ(form.EditWallThick->text(), "120") << "the value it was shown with";
    EXPECT_EQ(ui.MessageTexts().back(), "墙高和墙厚必须是整数。");
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(SnapSetDialog, ShopTextsWithADollarAreRefused)
{
    platform::ui::ScriptedUi ui;
    TFormSnapSet form;
    form.ShowShopInfo({"SaleName=店", "SaleTel=123", "SaleAdd=路1号", "SaleShop=隐藏的值"});
    form.show();
    form.EditSaleAdd->setText("路$1号");
    form.Button1->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"输入内容有非法字符。"});
    form.EditSaleAdd->setText("南京路8号");
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    StringList ini = {"WallHeight=2800"};
    form.StoreShopInfo(ini);
    EXPECT_EQ(ini, (StringList{"WallHeight=2800", "SaleName=店", "SaleTel=123", "SaleAdd=南京路8号",
                               "SaleShop=隐藏的值"}));
}

// The hidden polyline page: its numbers are kept, a vertex chosen fills the coordinates, Enter
// sends one and stores it back in the vertex's item, and closing and the kind are sent at once.
TEST(SnapSetDialog, PolylinePageHandsEachChangeToThePlan)
{
    Sent sent;
    TFormSnapSet form;
    form.Host = RecordingHost(sent);
    EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.TabSheet4)), "线形参数");
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet4)));
    EXPECT_EQ(form.EditThickness->text(), "120");
    EXPECT_EQ(form.ComboBoxVertNum->count(), 0);  // nothing fills it
    Type(form.EditThickness, "80", false);
    EXPECT_EQ(form.LineThickness, 80);
    Type(form.EditThickness, "", false);
    EXPECT_EQ(form.LineThickness, 80);
    EXPECT_EQ(form.EditThickness->text(), "80");

    form.ComboBoxVertNum->addItem("1", "100,-250");
    form.ComboBoxVertNum->addItem("2", "300,40");
    form.ComboBoxVertNum->setCurrentIndex(1);
    Q_EMIT form.ComboBoxVertNum->activated(1);
    EXPECT_EQ(form.EditVertPosX->text(), "300");
    EXPECT_EQ(form.EditVertPosY->text(), "40");
    Type(form.EditVertPosY, "-60", false);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(form.EditVertPosX, &other);
    QApplication::sendEvent(form.EditVertPosY, &enter);
    EXPECT_EQ(form.ComboBoxVertNum->itemData(1).toString(), "300,-60");

    form.CheckBoxClosed->click();
    form.ComboBoxType->setCurrentIndex(3);
    Q_EMIT form.ComboBoxType->activated(3);
    EXPECT_EQ(form.ComboBoxType->currentText(), "顶面洞口");
    EXPECT_EQ(sent, (Sent{{"vertfcous_command", "1"}, {"vertposy_command", "-60"}, {"closed_command", "1"},
                          {"plinetype_command", "3"}}));
}

TEST(TempleDialog, SceneOptionRecords)
{
    const struct {
        const char* rooms;
        SceneOptions options;
        const char* records;
    } cases[] = {
        {"rname=客厅&target=a", {}, "wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!"},
        {"", {}, "wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!"},
        {"rname=客厅&target=a!rname=卧室&target=b!rname=厨房&target=c!", {},
         "RoomCount=3!wireState=0!quickState=1!OutLightState=1!MatLightByLast=1!"},
        {"rname=客厅&target=a", {true, false, false, true, false},
         "wireState=1!quickState=0!OutLightState=2!MatLightByLast=0!"},
        {"rname=客厅&target=a", {false, true, false, false, true}, "wireState=0!quickState=1!MatLightByLast=1!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        EXPECT_EQ(SceneOptionRecords(c.rooms, c.options), c.records);
    }
    TFormTemple form;
    form.RoomList = "rname=客厅&target=a!rname=卧室&target=b";
    form.RadioButtonNight->setChecked(true);
    EXPECT_EQ(form.SceneOptionRecords(), "RoomCount=2!wireState=0!quickState=1!OutLightState=2!MatLightByLast=1!");
}

TEST(TempleDialog, ChoosingARoomHighlightsItOnlyAmongSeveral)
{
    for (const auto& [rooms, sent] : std::vector<std::pair<std::string, Sent>>{
             {"rname=客厅&target=floor_1!rname=卧室&target=floor_2", {{"roomdata_command", "floor_2"}}},
             {"rname=客厅&target=floor_1", {}}}) {
        SCOPED_TRACE(rooms);
        Sent got;
        TFormTemple form;
        form.Host = RecordingHost(got);
        form.RoomList = rooms;
        form.show();
        EXPECT_TRUE(got.empty()) << "filling the list chooses nothing";
        form.ListViewNodePic->selectRow(form.ListViewNodePic->rowCount() - 1);
        EXPECT_EQ(got, sent);
        EXPECT_EQ(form.BitBtn1->isEnabled(), form.RoomCount < 2);
        form.hide();
    }
}

TEST(TempleDialog, ApplyingATemplateAndGeneratingDirectly)
{
    tests::support::TempProgramFolder folder;
    folder.WriteGbkText("\\elements\\temples\\两室.qvd", "第一行\r\nsecond");
    platform::ui::ScriptedUi ui;
    TFormTemple form;
    form.show();
    form.BitBtn1->click();
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "请选择一个房间模版!");
    EXPECT_EQ(ui.Records()[0].message.caption, "提示:");
    EXPECT_EQ(ui.Records()[0].message.icon, platform::ui::Icon::Information);

    form.ListViewTemples->addItem(QStringLiteral("没有文件"));
    form.ListViewTemples->addItem(QStringLiteral("两室"));
    form.ListViewTemples->setCurrentRow(1);
    EXPECT_EQ(form.ListViewTemples->currentItem()->text(), "没有文件");
    form.BitBtn1->click();
    EXPECT_TRUE(form.isVisible()) << "a missing template file is ignored";
    form.ListViewTemples->setCurrentRow(0);
    form.BitBtn1->click();
    EXPECT_EQ(form.TemplateText, "第一行");
    EXPECT_EQ(form.result(), QDialog::Accepted);

    form.show();
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), int(platform::ui::ModalResult::Ignore));
}

TEST(RingTopDialog, ValuesAreCheckedInOrderAndAnswered)
{
    const struct {
        RingTopInput input;
        const char* text;
        const char* refusal;
    } cases[] = {
        {{}, "ththick=200&thdepth=650&thcao=1&topline=1", ""},
        {{"99", "650", "2000", true, false, true}, "", "吊顶厚度不能小于100mm"},
        {{"150", "80", "2000", true, false, true}, "", "吊顶宽度不能小于100mm"},
        {{"99", "80", "300", true, false, true}, "", "吊顶厚度不能小于100mm"},
        {{"200", "650", "300", true, false, true}, "", "筒灯间距不能小于500mm"},
        {{"200", "650", "600", false, false, false}, "ththick=200&thdepth=650&thcao=0&topline=0", ""},
        {{"300", "700", "1500", true, true, true}, "ththick=300&thdepth=700&thcao=1&topline=1&toplight=1&lightdis=1500",
         ""},
        {{"", "650", "2000", true, false, true}, "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RingTopAnswer answer = CheckRingTop(c.input);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.refusal, c.refusal);
    }

    platform::ui::ScriptedUi ui;
    TFormRingTop form;
    form.show();
    form.EditRingThick->setText("99");
    form.Button1->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"吊顶厚度不能小于100mm"});
    form.EditRingThick->setText("200");
    form.CheckBoxTopLight->setChecked(true);
    form.Button1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.RingText, "ththick=200&thdepth=650&thcao=1&topline=1&toplight=1&lightdis=2000");
}

class ZslineDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.MakeFolder("\\sects");
        WritePicture("\\sects\\A线.jpg");
        folder.WriteBytes("\\sects\\A线.xml", R"(<?xml version="1.0" encoding="UTF-8"?><qvshapes width="80"/>)");
        folder.WriteBytes("\\sects\\无图.xml", "<qvshapes width=\"5\" height=\"5\"/>");
        folder.WriteBytes("\\sects\\空图.xml", "<qvshapes width=\"5\" height=\"5\"/>");
        folder.WriteBytes("\\sects\\空图.jpg", "");
        WritePicture("\\sects\\b.JPG");
        folder.WriteBytes("\\sects\\b.XML", "<section><qvshapes width=\"9\" height=\"9\"/></section>");
        sections = platform::fs::GetProgramFolder() + "\\sects";
    }

    void WritePicture(const char* subPath)
    {
        QImage picture(90, 200, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk(subPath).string()), "JPG"));
    }

    tests::support::TempProgramFolder folder;
    std::string sections;
};

TEST_F(ZslineDialog, ListsProfilesWithPicturesAndReadsTheChosenSize)
{
    platform::ui::ScriptedUi ui;
    Sent sent;
    TFormZsline form;
    form.Host = RecordingHost(sent, 3);
    form.SectionFolder = sections;
    form.SectionFile = "left from before";
    form.show();
    EXPECT_TRUE(form.SectionFile.empty());
    EXPECT_FALSE(form.CheckBoxLight->isVisible()) << "the light band is offered on the plan page only";
    ASSERT_EQ(form.ListViewEdge->count(), 2);
    EXPECT_EQ(form.ListViewEdge->item(0)->text(), "A线");
    EXPECT_EQ(form.ListViewEdge->item(1)->text(), "b");
    EXPECT_EQ(form.ListViewEdge->item(0)->icon().actualSize(QSize(180, 135)), QSize(180, 135));

    form.ButtonOk->click();
    EXPECT_TRUE(form.isVisible());
    form.ListViewEdge->setCurrentRow(1);
    EXPECT_EQ(form.EditEdgeWidth->text(), "100") << "a file whose root is no qvshapes leaves the size";
    form.ListViewEdge->setCurrentRow(0);
    EXPECT_EQ(form.EditSect->text(), "A线");
    EXPECT_EQ(form.EditEdgeWidth->text(), "80");
    EXPECT_EQ(form.EditEdgeHeight->text(), "100");
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.PlanSectionText(platform::ui::ModalResult::Ok),
              "sectfile=" + sections + "\\A线.xml&sectw=80&secth=100&light=0");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请选择一个自定义收边条样式!"});
    EXPECT_EQ(ui.Records()[0].message.caption, "提示:");
}

TEST_F(ZslineDialog, CancelRemovesTheSectionAndTheCloseBoxChangesNothing)
{
    Sent sent;
    TFormZsline form;
    form.Host = RecordingHost(sent, 2);
    form.SectionFolder = sections;
    form.show();
    EXPECT_TRUE(form.CheckBoxLight->isVisible());
    form.ButtonDel->click();
    EXPECT_EQ(form.result(), 7);
    EXPECT_EQ(form.PlanSectionText(platform::ui::ModalResultFromExec(form.result())), "sectfile=");
    form.show();
    form.close();
    EXPECT_EQ(form.PlanSectionText(platform::ui::ModalResultFromExec(form.result())), std::nullopt);
}

TEST_F(ZslineDialog, AStyleWhoseFileVanishedIsRefused)
{
    platform::ui::ScriptedUi ui;
    TFormZsline form;
    form.SectionFolder = sections;
    form.show();
    form.ListViewEdge->setCurrentRow(0);
    ASSERT_FALSE(form.SectionFile.empty());
    std::filesystem::remove(folder.OnDisk("\\sects\\A线.xml"));
    form.ButtonOk->click();
    EXPECT_TRUE(form.isVisible());
    form.ListViewEdge->setCurrentRow(1);
    form.ListViewEdge->setCurrentRow(0);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"截面文件不存在。", "截面文件不存在。"}));
}

}  // namespace
}  // namespace designer
