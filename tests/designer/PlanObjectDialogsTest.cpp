// The select-by-name, door and window and wall distance dialogs: their lists and answers from
// tables, and their forms on Qt's offscreen platform sending what the plan editor expects.
#include "designer/PlanObjectValues.h"
#include "designer/Uformwallpos.h"
#include "designer/Uformwindoor.h"
#include "designer/Uselbyname.h"

#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace designer {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// Reduces the built rows to text and number, so that a whole list can be compared at once and a
// failure prints it.
Rows Listed(const StringList& records, SelByNameFilter filter)
{
    Rows rows;
    for (const auto& row : BuildSelByNameRows(records, filter))
        rows.emplace_back(row.text, row.number);
    return rows;
}

// The digits in the keys count from 1 and parentN refers to that count, with 0 or nothing for a
// top-level object. The pillow hangs under the sofa, which hangs under the first room, so it is
// the one grandchild; the third room is the one invisible object.
const StringList PlanObjects = {
    "name1=roomobj_1&file1=&visible1=true&parent1=0",
    "name2=沙发&file2=d:\\models\\sofa.a.c3d&visible2=true&parent2=1",
    "name3=roomobj_2&file3=&visible3=true&parent3=",
    "name4=多义墙1&file4=&visible4=true&parent4=0",
    "name5=自由墙2&visible5=true&parent5=0",
    "name6=地面1&visible6=true&parent6=0",
    "name7=标注3&visible7=true&parent7=0",
    "name8=直线4&visible8=true&parent8=0",
    "name9=roomobj_3&visible9=false&parent9=0",
    "name10=抱枕&file10=/m/pillow.c3d&visible10=true&parent10=2",
    "name11=台灯&visible11=true&parent11=3",
};

// The row number is the record's place counted from 0, so name3 gives 2. An object with a file
// shows the file's name up to its first dot, whichever slash the path uses: sofa.a.c3d becomes
// sofa.
TEST(SelByNameValues, FiltersNamesAndTree)
{
    SelByNameFilter all;
    EXPECT_EQ(Listed(PlanObjects, all),
              (Rows{{"矩形房间1", 0}, {"sofa", 1}, {"矩形房间2", 2}, {"多义墙1", 3}, {"自由墙2", 4}, {"地面1", 5},
                    {"标注3", 6}, {"直线4", 7}, {"矩形房间3", 8}, {"pillow", 9}, {"台灯", 10}}));

    const struct {
        ObjectCategory hidden;
        std::string gone;
    } filters[] = {
        {ObjectCategory::Room, "矩形房间1"}, {ObjectCategory::Parts, "sofa"},  {ObjectCategory::Xwall, "多义墙1"},
        {ObjectCategory::Freewall, "自由墙2"}, {ObjectCategory::Floor, "地面1"}, {ObjectCategory::BiaoZhu, "标注3"},
        {ObjectCategory::Shape, "直线4"},      {ObjectCategory::Hide, "矩形房间3"},
    };
    for (const auto& c : filters) {
        SelByNameFilter filter;
        // A new filter shows every category, so one switch is turned off at a time.
        filter.shown[static_cast<std::size_t>(c.hidden)] = false;
        const Rows rows = Listed(PlanObjects, filter);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == c.gone; }), 0)
            << c.gone;
    }
    // A hidden room is a hidden object, not a room.
    SelByNameFilter noRooms;
    noRooms.shown[static_cast<std::size_t>(ObjectCategory::Room)] = false;
    // Eleven records less two rooms. roomobj_3 is invisible, counts as hidden and therefore stays
    // in the list.
    EXPECT_EQ(Listed(PlanObjects, noRooms).size(), PlanObjects.size() - 2);

    // The tree: top-level objects each followed by their children; a grandchild is left out.
    SelByNameFilter tree;
    tree.tree = true;
    // Children are indented by two spaces and moved up behind their parent, but keep their own
    // number: the lamp has 10 although it is the fourth row.
    EXPECT_EQ(Listed(PlanObjects, tree),
              (Rows{{"矩形房间1", 0}, {"  sofa", 1}, {"矩形房间2", 2}, {"  台灯", 10}, {"多义墙1", 3}, {"自由墙2", 4},
                    {"地面1", 5}, {"标注3", 6}, {"直线4", 7}, {"矩形房间3", 8}}));

    // A key without digits gives -2, which is no place in the list; the text is kept if there is a
    // name at all.
    EXPECT_EQ(Listed({"nam=x", "name=y"}, all), (Rows{{"", -2}, {"y", -2}}));
}

// The form holds a pointer to the records, so they are declared before it and outlive it.
TEST(SelByNameDialog, ChoosingARowGivesItsNumber)
{
    StringList records = PlanObjects;
    TFormSelByName form;
    form.PlanObjectList = &records;
    // Shown twice, because each showing has to rebuild the list without adding a second column or
    // keeping an earlier choice. OK closes the dialog, which makes the next show a new one.
    for (int showing = 0; showing < 2; ++showing) {
        form.show();
        EXPECT_EQ(form.ListViewNodePic->columnCount(), 1);
        EXPECT_EQ(form.ListViewNodePic->columnWidth(0), 245);
        EXPECT_EQ(form.SelectedIndex, -1);
        form.BitBtnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.SelectedIndex, -1) << "OK without a row chooses nothing";
    }
    form.show();
    form.ListViewNodePic->setCurrentItem(form.ListViewNodePic->topLevelItem(2));
    // The double-click handler works on the current row, so the row is made current first.
    form.ListViewNodePicDblClick();
    EXPECT_EQ(form.ListViewNodePic->topLevelItem(2)->text(0), "矩形房间2");
    EXPECT_EQ(form.SelectedIndex, 2);

    form.show();
    form.FilterBoxes[static_cast<std::size_t>(ObjectCategory::Hide)]->click();
    // Eleven rows less the invisible room.
    EXPECT_EQ(form.ListViewNodePic->topLevelItemCount(), 10);
    form.CheckBoxTree->click();
    // Child rows are top-level items with indented text, so they count as well: seven visible
    // top-level objects and two children, without the pillow and the invisible room.
    EXPECT_EQ(form.ListViewNodePic->topLevelItemCount(), 9);
}

const std::string Door =
    "target=door_3&width=900&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=1&framewidth=80&disleft=300&disright=1200";

// The answer is built from the old record and the new values together. An unchanged width sends
// the target and no width, while a changed one sends the width in its place. A distance is sent as
// the difference from the record: 500 against 300 gives disleft=200, and 100 gives -200.
TEST(WindoorValues, AnswersFromTheChangedControls)
{
    const WindoorValues read = ReadWindoorRecord(Door);
    EXPECT_TRUE(read.distanceEnabled);
    EXPECT_EQ(read.disleft, "300");
    const std::string fixed = "&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=1&framewidth=80";
    const struct {
        void (*change)(WindoorValues&);
        // Which side's distance counts. With the right side chosen, an edited left distance is not
        // sent.
        bool left;
        std::string answer;
    } cases[] = {
        {[](WindoorValues&) {}, true, "target=door_3" + fixed},
        {[](WindoorValues& v) { v.width = "1000"; }, true, "width=1000" + fixed},
        {[](WindoorValues& v) { v.disleft = "500"; }, true, "target=door_3" + fixed + "&disleft=200"},
        {[](WindoorValues& v) { v.disleft = "100"; }, true, "target=door_3" + fixed + "&disleft=-200"},
        {[](WindoorValues& v) { v.disleft = "500"; }, false, "target=door_3" + fixed},
        {[](WindoorValues& v) { v.disright = "1000"; }, false, "target=door_3" + fixed + "&disright=-200"},
        {[](WindoorValues& v) { v.hasbt = false; }, true,
         "target=door_3&height=2100&zpos=0&hasbt=0&hasframe=1&framewidth=80"},
        {[](WindoorValues& v) { v.hasframe = false; }, true,
         "target=door_3&height=2100&zpos=0&hasbt=1&btheight=20&hasframe=0"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        WindoorValues values = read;
        c.change(values);
        EXPECT_EQ(WriteWindoorAnswer(Door, values, c.left), c.answer);
    }
    WindoorValues emptied = read;
    emptied.disleft = "";
    EXPECT_EQ(WriteWindoorAnswer(Door, emptied, true), std::nullopt) << "an emptied distance is refused";

    const std::string window = "target=w1&width=1500&height=1500&zpos=900&hasbt=0&hasframe=0&disleft=300";
    const WindoorValues noRight = ReadWindoorRecord(window);
    EXPECT_FALSE(noRight.distanceEnabled);
    // Without disright the record has no usable pair of distances: both read as 0, even though
    // disleft=300 is there, and the answer carries neither.
    EXPECT_EQ(noRight.disleft, "0");
    EXPECT_EQ(noRight.disright, "0");
    EXPECT_EQ(WriteWindoorAnswer(window, noRight, true), "target=w1&height=1500&zpos=900&hasbt=0&hasframe=0");
}

// Follows one dialog from filling through a refused OK to an accepted one, so the unticked box and
// the chosen side from the first half also shape the final answer.
TEST(WindoorDialog, FillsFromTheRecordAndRefusesABadDistance)
{
    platform::ui::ScriptedUi ui;
    TFormWindoor form;
    form.WindoorText = Door;
    form.show();
    EXPECT_EQ(form.EditWidth->text(), "900");
    EXPECT_EQ(form.EditFrameWidth->text(), "80");
    EXPECT_TRUE(form.RadioRight->isEnabled());
    // The left side is the one chosen at first, so the right distance is locked until its button
    // is clicked.
    EXPECT_FALSE(form.EditDisRight->isEnabled());
    form.CheckBoxBT->click();
    EXPECT_FALSE(form.EditBtHeight->isEnabled());
    form.RadioRight->click();
    EXPECT_TRUE(form.EditDisRight->isEnabled());
    EXPECT_FALSE(form.EditDisLeft->isEnabled());
    form.EditDisRight->setText("");
    form.BitBtn1->click();
    EXPECT_TRUE(form.isVisible()) << "a bad distance keeps the dialog open";
    // A refused OK leaves the record as it was, and the next attempt still takes its differences
    // from the original distances.
    EXPECT_EQ(form.WindoorText, Door);
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "输入数值不合法！");

    form.EditDisRight->setText("1500");
    form.EditWidth->setText("1000");
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The right distance is the difference 1500 - 1200 = 300, and btheight is gone because its box
    // was unticked.
    EXPECT_EQ(form.WindoorText,
              "width=1000&height=2100&zpos=0&hasbt=0&hasframe=1&framewidth=80&disright=300");
}

TEST(WindoorDialog, EveryLengthShowsItsUnit)
{
    TFormWindoor form;
    form.WindoorText = Door;
    form.show();
    for (QLineEdit* edit : {form.EditWidth, form.EditHeight, form.EditZpos, form.EditBtHeight, form.EditFrameWidth,
                            form.EditDisLeft, form.EditDisRight}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Field and label may have different parents, so both are mapped to the form's coordinates
        // before they are compared.
        const QRect place(edit->mapTo(&form, QPoint(0, 0)), edit->size());
        const auto labels = form.findChildren<QLabel*>();
        const bool unitBeside = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            // A label belongs to the field if it starts at or beyond the field's right edge and
            // its middle lies within the field's height.
            const QRect at(label->mapTo(&form, QPoint(0, 0)), label->size());
            return label->text() == "毫米" && at.left() >= place.right() && at.center().y() > place.top()
                   && at.center().y() < place.bottom();
        });
        EXPECT_TRUE(unitBeside);
    }
}

// Sides 1 to 4 are back, front, left and right, and an opposite pair shares a fixed sum: 1000 +
// 1400 = 2400 and 500 + 300 = 800. Typing 2800 for the back is cut to 2400 and leaves 0 in front.
// A negative value is not cut: -50 on the left gives 850 on the right. If the record lacks the
// opposite side, 9000 passes as typed.
TEST(WallPosValues, ClampsToTheSpanAndMovesTheOppositeSide)
{
    const struct {
        std::string record;
        int side;
        std::string typed;
        std::string sent;
        std::array<std::string, 4> shown;
    } cases[] = {
        {"back=1000&front=1400&left=500&right=300&width=800&length=600", 1, "2800", "type=1&dis=2400",
         {"2400", "0", "500", "300"}},
        {"back=1000&front=1400&left=500&right=300&width=800&length=600", 2, "400", "type=2&dis=400",
         {"2000", "400", "500", "300"}},
        {"back=1000&front=1400&left=500&right=300&width=800&length=600", 4, "700", "type=4&dis=700",
         {"1000", "1400", "100", "700"}},
        {"back=1000&front=1400&left=500&right=300&width=800&length=600", 3, "-50", "type=3&dis=-50",
         {"1000", "1400", "-50", "850"}},
        {"back=1000&left=500&right=300&width=800&length=600", 1, "9000", "type=1&dis=9000",
         {"9000", "0", "500", "300"}},
    };
    for (const auto& c : cases) {
        WallPosValues values;
        ReadWallPosRecord(values, c.record);
        values.text[static_cast<std::size_t>(c.side - 1)] = c.typed;
        EXPECT_EQ(ApplyWallPosSide(values, c.side), c.sent) << c.record;
        EXPECT_EQ(values.text, c.shown) << c.record;
    }
    WallPosValues values;
    ReadWallPosRecord(values, "back=1000&width=800&length=600");
    // A side can be edited if the record names it.
    EXPECT_EQ(values.enabled, (std::array<bool, 4>{true, false, false, false}));
    values.text[0] = "";
    // An emptied field gives no answer at all instead of counting as 0.
    EXPECT_EQ(ApplyWallPosSide(values, 1), std::nullopt);
    // The sizes and spans stay when a record leaves them out.
    ReadWallPosRecord(values, "back=1000&front=1400&length=600");
    // The same values are read into again on purpose: this record brings no sizes, yet 2800 is
    // still cut to 2400.
    ReadWallPosRecord(values, "back=1000&front=1400");
    values.text[0] = "2800";
    EXPECT_EQ(ApplyWallPosSide(values, 1), "type=1&dis=2400");
}

// The same edit goes out as a movie variable in view mode 2 and as command 5109 in mode 3, with
// the same text. The lists are declared before the form, because its callbacks write into them by
// reference.
TEST(WallPosDialog, SendsToThePlanOrTheSceneByViewMode)
{
    for (const int mode : {2, 3}) {
        std::vector<std::pair<std::string, std::string>> variables;
        std::vector<std::pair<int, std::string>> commands;
        TFormWallPos form;
        form.Host = {[&](std::string_view n, std::string_view v) { variables.emplace_back(n, v); },
                     [mode] { return mode; },
                     {},
                     [&](int id, std::string_view text) { commands.emplace_back(id, text); }};
        form.PositionText = "back=1000&front=1400&left=500&right=300&width=800&length=600";
        form.show();
        EXPECT_EQ(form.EditFpos->value(), 1400);
        // One change of the box does it all: the value is cut to 2400, the front box follows to 0
        // and a single message is sent. Correcting the boxes must not send again, or the lists
        // below would hold more than one entry.
        form.EditBpos->setValue(2800);
        EXPECT_EQ(form.EditBpos->value(), 2400);
        EXPECT_EQ(form.EditFpos->value(), 0);
        using V = std::vector<std::pair<std::string, std::string>>;
        using C = std::vector<std::pair<int, std::string>>;
        if (mode == 3) {
            EXPECT_TRUE(variables.empty());
            EXPECT_EQ(commands, (C{{5109, "type=1&dis=2400"}}));
        } else {
            EXPECT_EQ(variables, (V{{"setobjpos_command", "type=1&dis=2400"}}));
            EXPECT_TRUE(commands.empty());
        }
        // The record is read when the dialog is shown, and showing a visible window does nothing,
        // so it is hidden before the new text is set.
        form.hide();
        form.PositionText = "back=100&left=500&right=300&width=800&length=600";
        form.show();
        EXPECT_FALSE(form.EditFpos->isEnabled());
        // The old 1400 must not linger in the locked box when the new record has no front
        // distance.
        EXPECT_EQ(form.EditFpos->value(), 0);
    }
}

}  // namespace
}  // namespace designer
