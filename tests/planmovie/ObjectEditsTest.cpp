// The object commands: each is one edit and one undo step that brings the text back exactly;
// what it writes is checked on the records it changes. Texts the host sends unchecked (array
// counts and distances, fonts, values, alignments) are refused with a message and no change.
#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/ObjectReport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace planmovie;

// Four records, each ended by "!", and the tests address them by position: 0 a column, 1 a PNG
// block, 2 a text, 3 a floor given by its outline. The expected texts depend on these coordinates,
// so a change here means working them out again. Loading and writing must give back this same
// string, because later checks compare the whole document with it.
const std::string Plan =
    "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=0!"
    "name=PNG图块#1&file=C:\\x\\door.png&xpos=50&ypos=10&width=20&length=10&rot=0&info=PartsName=推拉门,PSTypeName=推拉门!"
    "name=文字#1&xpos=80&ypos=80&width=12&length=8.4&rot=0&text=客厅&fontname=宋体&fontsize=12&fontcolor=0&fontitalic=0!"
    "name=地面#1&array=0,0;100,0;100,100;0,100;A!";

// The members are public because the case lambdas reach them through an ObjectEditsTest reference.
// Each TEST_F body belongs to a derived class, which may not use protected members through a
// reference to its base.
class ObjectEditsTest : public testing::Test {
public:
    // Gives each test a freshly loaded plan. The loop over the editing commands loads it again for
    // each case, while the refusals all run on this one load.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(document.Load(Plan, error)) << error;
    }
    // Looks the ids up in the document's present order, so it has to be called after the load and
    // before the edit that uses them. The ids keep the order of the indices given, which alignment
    // depends on.
    std::vector<ObjectId> Ids(std::initializer_list<std::size_t> indices) const
    {
        std::vector<ObjectId> ids;
        for (const std::size_t i : indices)
            ids.push_back(document.Objects()[i].id);
        return ids;
    }
    std::string Text(std::size_t index) const { return std::string(document.Objects()[index].record.Text()); }

    PlanDocument document;
    UndoStack undo;
};

// Runs each command on a fresh plan, compares one record, then goes back and forward through the
// undo stack. A new command needs only a row in the table.
TEST_F(ObjectEditsTest, EachCommandIsOneUndoStep)
{
    struct Case {
        const char* what;
        std::function<void(ObjectEditsTest&)> edit;
        // The position counts after the edit. Once 0 and 1 are brought to the top the order is 2,
        // 3, 0, 1, so the PNG block stands at 3; once record 1 is deleted, the text stands at 1.
        std::size_t index;  // the record to look at afterwards
        std::string text;
    };
    // Builds an edit of the column from a field and its typed text. Width and position are typed
    // in mm and stored in plan units of 20 mm: 400 gives width=20 and 1000 gives xpos=50. The
    // height above the floor stays in mm, so 100 gives zpos=100, and the rotation is stored as
    // typed.
    const auto value = [](ValueField field, const char* text) {
        return [field, text](ObjectEditsTest& t) {
            std::string message;
            ASSERT_TRUE(SetObjectValue(t.document, t.undo, t.Ids({0})[0], field, text, message)) << message;
        };
    };
    // The copy offset is in plan units (10 + 25 = 35), the move is in mm (100 / 20 = 5 gives 15,
    // -50 / 20 = -2.5 gives 7.5). Turning together goes about the centre of the common box: x from
    // 5 to 60 and y from 5 to 15 give (32.5, 10), and the column, 22.5 to the left, lands 22.5
    // lower in y, at -12.5. SetObjectColour takes red in the high byte but the record holds it in
    // the low one, so 0xff0000 becomes 255 and 0x0000ff becomes 16711680.
    const Case cases[] = {
        {"copy", [](ObjectEditsTest& t) { CopyObjects(t.document, t.undo, t.Ids({0}), {25, 25}); }, 4,
         "name=方柱#2&xpos=35&ypos=35&width=10&length=10&rot=0"},
        {"mirror left to right", [](ObjectEditsTest& t) { MirrorObjects(t.document, t.undo, t.Ids({1}), false); }, 1,
         "name=PNG图块#1&file=C:\\x\\door.png&xpos=50&ypos=10&width=20&length=10&rot=0&info=PartsName=推拉门,"
         "PSTypeName=推拉门&flip=1"},
        {"mirror front to back", [](ObjectEditsTest& t) { MirrorObjects(t.document, t.undo, t.Ids({1}), true); }, 1,
         "name=PNG图块#1&file=C:\\x\\door.png&xpos=50&ypos=10&width=20&length=10&rot=180&info=PartsName=推拉门,"
         "PSTypeName=推拉门&flip=1"},
        {"turn about its own centre", [](ObjectEditsTest& t) { RotateObjects(t.document, t.undo, t.Ids({0}), 90, false); },
         0, "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=90"},
        {"turn together", [](ObjectEditsTest& t) { RotateObjects(t.document, t.undo, t.Ids({0, 1}), 90, true); }, 0,
         "name=方柱#1&xpos=32.5&ypos=-12.5&width=10&length=10&rot=90"},
        {"turn a floor's outline", [](ObjectEditsTest& t) { RotateObjects(t.document, t.undo, t.Ids({3}), 90, false); },
         3, "name=地面#1&array=100,0;100,100;0,100;0,0;A"},
        {"move in mm", [](ObjectEditsTest& t) { MoveObjects(t.document, t.undo, t.Ids({0}), 100, -50); }, 0,
         "name=方柱#1&xpos=15&ypos=7.5&width=10&length=10&rot=0"},
        {"array",
         [](ObjectEditsTest& t) {
             std::string message;
             // The distances run from centre to centre: 200 mm is 10 units and 400 mm is 20, so
             // the last cell lies at 10 + 2 * 10 = 30 and 10 + 1 * 20 = 30.
             ASSERT_TRUE(ArrayCopy(t.document, t.undo, t.Ids({0}), "CountX=3&CountY=2&DisX=200&DisY=400", message));
             // Three by two makes six cells and the original fills one, so five copies follow the
             // four records; the last stands at index 8 and takes the number 6.
             EXPECT_EQ(t.document.Objects().size(), 4u + 5);
         },
         8, "name=方柱#6&xpos=30&ypos=30&width=10&length=10&rot=0"},
        {"align left",
         [](ObjectEditsTest& t) {
             std::string message;
             // The first id is the one the others align to. The block's left side is 50 - 10 = 40,
             // so the column, 10 wide, gets its centre at 45. With the ids swapped the block would
             // move instead.
             ASSERT_TRUE(AlignObjects(t.document, t.undo, t.Ids({1, 0}), "AlignX=left&AlignY=none", message));
         },
         0, "name=方柱#1&xpos=45&ypos=10&width=10&length=10&rot=0"},
        {"link side by side",
         [](ObjectEditsTest& t) {
             std::string message;
             // Linking sets the second object against the first: the column ends at 10 + 5 = 15,
             // and half the block's width of 20 puts its centre at 25. Both bottoms are level
             // already, so ypos stays 10.
             ASSERT_TRUE(AlignObjects(t.document, t.undo, t.Ids({0, 1}), "AlignX=link&AlignY=bottom", message));
         },
         1, "name=PNG图块#1&file=C:\\x\\door.png&xpos=25&ypos=10&width=20&length=10&rot=0&info=PartsName=推拉门,"
            "PSTypeName=推拉门"},
        {"to the top", [](ObjectEditsTest& t) { ReorderObjects(t.document, t.undo, t.Ids({0, 1}), true); }, 3,
         "name=PNG图块#1&file=C:\\x\\door.png&xpos=50&ypos=10&width=20&length=10&rot=0&info=PartsName=推拉门,"
         "PSTypeName=推拉门"},
        {"to the bottom", [](ObjectEditsTest& t) { ReorderObjects(t.document, t.undo, t.Ids({3}), false); }, 0,
         "name=地面#1&array=0,0;100,0;100,100;0,100;A"},
        {"freeze", [](ObjectEditsTest& t) { FreezeObjects(t.document, t.undo, t.Ids({0})); }, 0,
         "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=0&freeze=1"},
        {"colour of a column", [](ObjectEditsTest& t) { SetObjectColour(t.document, t.undo, t.Ids({0}), 0xff0000); }, 0,
         "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=0&wbmpc=255"},
        {"colour of a floor", [](ObjectEditsTest& t) { SetObjectColour(t.document, t.undo, t.Ids({3}), 0x0000ff); }, 3,
         "name=地面#1&array=0,0;100,0;100,100;0,100;A&col=16711680"},
        {"font",
         [](ObjectEditsTest& t) {
             std::string message;
             // The column among the ids does not make the command fail, though a column alone is
             // refused. The text's box grows with the font size, from 12 to 20, so its length
             // becomes 8.4 * 20 / 12 = 14. The colour is read here as a plain hexadecimal number,
             // so 0000FF is 255 with no bytes swapped.
             ASSERT_TRUE(SetObjectFont(t.document, t.undo, t.Ids({2, 0}), "黑体&20&0000FF&1", message)) << message;
         },
         2, "name=文字#1&xpos=80&ypos=80&width=20&length=14&rot=0&text=客厅&fontname=黑体&fontsize=20&fontcolor=255"
            "&fontitalic=1"},
        {"width", value(ValueField::Width, "400"), 0, "name=方柱#1&xpos=10&ypos=10&width=20&length=10&rot=0"},
        {"rotation", value(ValueField::Rotation, "45"), 0, "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=45"},
        {"x", value(ValueField::X, "1000"), 0, "name=方柱#1&xpos=50&ypos=10&width=10&length=10&rot=0"},
        {"height above the floor", value(ValueField::Z, "100"), 0,
         "name=方柱#1&xpos=10&ypos=10&width=10&length=10&rot=0&zpos=100"},
        {"delete", [](ObjectEditsTest& t) { DeleteObjects(t.document, t.undo, t.Ids({1})); }, 1,
         "name=文字#1&xpos=80&ypos=80&width=12&length=8.4&rot=0&text=客厅&fontname=宋体&fontsize=12&fontcolor=0"
         "&fontitalic=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(document.Load(Plan, error));
        // Steps left by the case before would make the CanUndo check below fail.
        undo.Clear();
        // A failed ASSERT inside an edit leaves only its lambda, so the checks below still run for
        // that case.
        c.edit(*this);
        // Stops before Text would index past the end of the objects.
        ASSERT_GT(document.Objects().size(), c.index);
        EXPECT_EQ(Text(c.index), c.text);
        ASSERT_TRUE(undo.Undo(document));
        // One undo has to empty the stack; a command that committed twice would leave a step here.
        EXPECT_FALSE(undo.CanUndo());
        EXPECT_EQ(document.Text(), Plan);
        // Redo has to give the same record again, including the names numbered for new copies.
        ASSERT_TRUE(undo.Redo(document));
        EXPECT_EQ(Text(c.index), c.text);
    }

    // Frozen objects thaw all at once.
    std::string error;
    ASSERT_TRUE(document.Load(Plan, error));
    FreezeObjects(document, undo, Ids({0, 1}));
    // An empty list of ids means thaw everything. The freeze field has to go altogether, since a
    // leftover freeze=0 would differ from the plan's text.
    FreezeObjects(document, undo, {});
    EXPECT_EQ(document.Text(), Plan);
}

// The plan is loaded once for all cases, because a refused command leaves it as it was. If one
// case does change it, the cases after it fail as well, so look at the first failure.
TEST_F(ObjectEditsTest, UncheckedTextsAreRefused)
{
    struct Case {
        const char* what;
        std::function<bool(ObjectEditsTest&, std::string&)> edit;
    };
    // The lambda keeps only the pointer to the text, which is enough for string literals; a
    // temporary string's buffer would be gone by the time the case runs.
    const auto array = [](const char* text) {
        return [text](ObjectEditsTest& t, std::string& message) { return ArrayCopy(t.document, t.undo, t.Ids({0}), text, message); };
    };
    const auto font = [](const char* text) {
        return [text](ObjectEditsTest& t, std::string& message) {
            return SetObjectFont(t.document, t.undo, t.Ids({2}), text, message);
        };
    };
    const auto value = [](ValueField field, const char* text) {
        return [field, text](ObjectEditsTest& t, std::string& message) {
            return SetObjectValue(t.document, t.undo, t.Ids({0})[0], field, text, message);
        };
    };
    // The count 101 is refused on its own, though 101 by 1 would make just 100 copies, while 100
    // by 100 is refused for its total of 9999. The distances 1e999, beyond the range of a double,
    // and nan look like numbers to a parser but give no usable position. The alignment cases cover
    // a single object, which has nothing to align to, and a side name the command does not know.
    const Case cases[] = {
        {"no count", array("CountX=&CountY=2&DisX=200&DisY=400")},
        {"count 0", array("CountX=0&CountY=2&DisX=200&DisY=400")},
        {"a broken count", array("CountX=1.5&CountY=2&DisX=200&DisY=400")},
        {"count over the limit", array("CountX=101&CountY=1&DisX=200&DisY=400")},
        {"a negative count", array("CountX=-3&CountY=2&DisX=200&DisY=400")},
        {"too many copies", array("CountX=100&CountY=100&DisX=200&DisY=400")},
        {"a distance that is no number", array("CountX=2&CountY=2&DisX=abc&DisY=400")},
        {"an infinite distance", array("CountX=2&CountY=2&DisX=1e999&DisY=400")},
        {"a distance not a number", array("CountX=2&CountY=2&DisX=nan&DisY=400")},
        {"no distance", array("CountX=2&CountY=2&DisX=200")},
        {"font without a size", font("黑体&&0000FF")},
        {"font colour not hexadecimal", font("黑体&20&00GG00")},
        {"font of two parts", font("黑体&20")},
        {"font of one part", font("黑体")},
        {"an empty font", font("")},
        {"font for a column", [](ObjectEditsTest& t, std::string& m) { return SetObjectFont(t.document, t.undo, t.Ids({0}), "黑体&20&0000FF", m); }},
        {"width not a number", value(ValueField::Width, "12a")},
        {"no width", value(ValueField::Width, "-5")},
        {"a rotation for a floor", [](ObjectEditsTest& t, std::string& m) { return SetObjectValue(t.document, t.undo, t.Ids({3})[0], ValueField::Rotation, "5", m); }},
        {"align one object", [](ObjectEditsTest& t, std::string& m) { return AlignObjects(t.document, t.undo, t.Ids({0}), "AlignX=left&AlignY=none", m); }},
        {"align by an unknown side", [](ObjectEditsTest& t, std::string& m) { return AlignObjects(t.document, t.undo, t.Ids({0, 1}), "AlignX=middle&AlignY=none", m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_FALSE(c.edit(*this, message));
        // The message is checked only for being there, so its wording can change without touching
        // this test.
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(document.Text(), Plan);
        // A refusal must not leave an empty step either, or the user's next undo would seem to do
        // nothing.
        EXPECT_FALSE(undo.CanUndo());
    }
}

}  // namespace
