// Scene commands 5087 and 5004 on placed ceiling products (kind 8): a product of the same
// footprint takes the old one's place (turned when its sides are swapped), a hanging product
// (SubType 4) goes below the old one, the elevation follows the strip height, every product of
// the number is replaced when asked, the whole exchange is one undo entry, and the catalogue
// number never leads the product picture out of its folder.
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "tests/lib3d/commands/materials/MaterialScene.h"

#include <optional>
#include <string>
#include <vector>

namespace lib3d {
namespace {

// The tests run product exchanges through the scene commands and read the result back from the
// session: which nodes are listed, their Info text, height and turn, the newest undo text and the
// last message. Old products are listed directly, each carrying its number and sizes as text in
// its Info record, and the new product arrives as such a record after a "!" in the command text.
// Nodes are found again by PartsNumber, so every case of a table uses numbers of its own. Cases in
// a loop share one session, which is why they clear the records and unregister what they placed.
class ProductReplacement : public test::MaterialScene {
protected:
    void SetUp() override
    {
        MaterialScene::SetUp();
        // The default ceiling module, for products without a model of their own.
        WriteBoxModel("media/吊顶模块.3ds", {-0.5f, 0, -0.5f}, {0.5f, 0.1f, 0.5f});
    }

    // A placed product of the number and sizes (mm, "*"-joined) at (x, y, 0), turned `turn`
    // degrees about y, with `slotCount` material slots.
    quvavr::MeshNode* PlaceProduct(const std::string& number, const std::string& specs, float x, float turn = 0,
                                   irr::u32 slotCount = 1, float y = 26)
    {
        // The box has the same size whatever the specs say: the footprint cases differ in their
        // text alone.
        quvavr::MeshNode* node = AddBox({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, slotCount);
        node->setName("吊顶模块.3ds");
        node->setPosition({x, y, 0});
        node->setRotation({0, turn, 0});
        // A replacement is expected to end with -1 too, while a hanging product must get another
        // id.
        node->setID(-1);
        // Irrlicht refreshes the absolute transformation only when told to, and nothing has been
        // drawn yet.
        node->updateAbsolutePosition();
        quvavr::SetNodeKind(node, NodeKindCeilingModule);
        quvavr::SetNodeText(node, "Info", "PartsNumber=" + number + "&PartsSpecs=" + specs + "&SubType=1");
        // Listed by hand, not by a command, so that placing leaves no undo text; the replace-all
        // test counts exactly one in the end.
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // The record of a new product: Product("N0", "600*600*50") gives
    // "ObjType=VombObj&PartsNumber=N0&PartsName=灯板N0&PartsSpecs=600*600*50&SubType=1". A record
    // without ObjType and SubType is refused as no ceiling product.
    static std::string Product(const std::string& number, const std::string& specs, const std::string& subType = "1")
    {
        return "ObjType=VombObj&PartsNumber=" + number + "&PartsName=灯板" + number + "&PartsSpecs=" + specs
            + "&SubType=" + subType;
    }

    // Selects the old product first, since the command works on the selection. The result is
    // expected to be true for a refused footprint as well, so look at the node list to learn what
    // happened.
    bool Replace(irr::scene::ISceneNode* old, const std::string& product)
    {
        controller.session.SetSelectedNode(old);
        return Run(protocol::CommandReplaceProduct, "picture.jpg!" + product);
    }

    // The nodes whose Info record has this PartsNumber, in the order of the node list; empty when
    // there are none.
    std::vector<irr::scene::ISceneNode*> Numbered(const std::string& number) const
    {
        std::vector<irr::scene::ISceneNode*> nodes;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (GetRecordValue("PartsNumber", quvavr::GetNodeText(node, "Info")) == number)
                nodes.push_back(node);
        return nodes;
    }

    // Records a failure and gives null unless exactly one node has the number. EXPECT is used
    // because ASSERT cannot leave a function that returns a value; callers assert on the pointer
    // before they use it.
    irr::scene::ISceneNode* Only(const std::string& number) const
    {
        const auto nodes = Numbered(number);
        EXPECT_EQ(nodes.size(), 1u) << number;
        return nodes.size() == 1 ? nodes[0] : nullptr;
    }

    // Looks only at direct children: a light counts when its own node hangs right under the given
    // one. Lights without a node are passed over.
    bool HasLight(const irr::scene::ISceneNode* node) const
    {
        for (const SceneLight& light : controller.session.document.lights)
            if (light.node && light.node->getParent() == node)
                return true;
        return false;
    }
};

// Compares the first two sizes, as they stand and swapped. 600*1200 against 1200*600 matches only
// when swapped and adds 90 degrees, so the old turn of 30 becomes 120. A square matches both ways
// and is turned as well. 300*1200 fits 600*600 neither way: it is refused as SubType 1 but hung
// below as SubType 4.
TEST_F(ProductReplacement, FootprintDecidesWhetherAndHowTheProductIsReplaced)
{
    enum class Outcome { Replaced, Refused, AddedBelow };
    const struct {
        const char* oldSpecs;
        const char* newSpecs;
        const char* subType;
        Outcome outcome;
        // Degrees added to the old product's turn; not read for a refused case.
        float turn;
    } cases[] = {
        {"600*600*50", "600*600*50", "1", Outcome::Replaced, 90},  // square: both rules hold
        {"600*1200*50", "1200*600*50", "1", Outcome::Replaced, 90},
        {"600*1200*50", "600*1200*50", "1", Outcome::Replaced, 0},
        {"600*600*50", "300*1200*50", "1", Outcome::Refused, 0},
        {"600*600*50", "300*1200*50", "4", Outcome::AddedBelow, 0},
        {"600*600*50", "600", "1", Outcome::Replaced, 0},  // one value: nothing to compare
        {"", "300*300*50", "1", Outcome::Replaced, 90},    // no sizes: 300 x 300 by default
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.oldSpecs) + " -> " + c.newSpecs + " SubType " + c.subType);
        const std::string oldNumber = "O" + std::to_string(index);
        // The index moves on here, after both names are made, so a case's two numbers share it: O0
        // and N0, then O1 and N1.
        const std::string newNumber = "N" + std::to_string(index++);
        // A start turn other than 0 shows whether the new turn is added to the old one or
        // overwrites it.
        irr::scene::ISceneNode* old = PlaceProduct(oldNumber, c.oldSpecs, 0, 30);
        // Undo texts pile up over the cases, so only the growth is compared.
        const std::size_t undoBefore = controller.session.undo.texts.size();
        scripted.ClearRecords();

        EXPECT_TRUE(Replace(old, Product(newNumber, c.newSpecs, c.subType)));
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(LastMessage(), "不同尺寸产品不能三维替换！");
            EXPECT_TRUE(Numbered(newNumber).empty());
            EXPECT_EQ(controller.session.undo.texts.size(), undoBefore);
            // A refused product stays listed and would share its place with the next case's one.
            controller.session.UnregisterNode(old);
            continue;
        }
        irr::scene::ISceneNode* added = Only(newNumber);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(quvavr::GetNodeKind(added), NodeKindCeilingModule);
        // The record is kept word for word as Info, and its name is stored once more under a key
        // of its own.
        EXPECT_EQ(quvavr::GetNodeText(added, "Info"), Product(newNumber, c.newSpecs, c.subType));
        EXPECT_EQ(quvavr::GetNodeText(added, "PartsName"), "灯板" + newNumber);
        EXPECT_FLOAT_EQ(added->getRotation().Y, 30 + c.turn);
        // Fatal, because the branches below read back() and need a text to be there.
        ASSERT_EQ(controller.session.undo.texts.size(), undoBefore + 1) << "one entry per replacement";
        if (c.outcome == Outcome::Replaced) {
            EXPECT_FALSE(Listed(controller.session.document.nodeList, old));
            EXPECT_EQ(added->getID(), -1);
            // Specs with three values or fewer carry no elevation, so the old height of 26 stays.
            EXPECT_EQ(added->getPosition(), irr::core::vector3df(0, 26, 0));
            // rfind with position 0 tests for a prefix; the description of the old node that
            // follows is left open.
            EXPECT_EQ(controller.session.undo.texts.back().rfind("command=ReplaceObjs&handle=" + IdOf(added) + "&oldnodes=", 0), 0u);
        } else {
            EXPECT_TRUE(Listed(controller.session.document.nodeList, old));
            EXPECT_NE(added->getID(), -1) << "a hanging product stays selectable";
            // The hanging product is placed 0.01 under the old one, which stays at 26.
            EXPECT_FLOAT_EQ(added->getPosition().Y, 26 - 0.01f);
            EXPECT_TRUE(HasLight(added));
            // Nothing was taken away, so the undo text is that of a plain creation, without
            // oldnodes.
            EXPECT_EQ(controller.session.undo.texts.back(), "command=Create&handle=" + IdOf(added));
            controller.session.UnregisterNode(old);
        }
        controller.session.UnregisterNode(added);
    }
}

// The fourth specs value, here 100, is the elevation. The expected heights fit 100 / 100 + strip
// height - 27: a strip at 27 gives 1, one at 24 gives -2. The old product stands at 26, so a
// height merely carried over would fail.
TEST_F(ProductReplacement, ElevationIsGivenForA2700CeilingAndFollowsTheStrips)
{
    const struct {
        float stripHeight;
        float y;
    } cases[] = {{27.0f, 1.0f}, {24.0f, -2.0f}};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stripHeight);
        controller.session.document.ceilingEdgeHeight = c.stripHeight;
        const std::string number = "E" + std::to_string(index++);
        irr::scene::ISceneNode* old = PlaceProduct("O" + number, "600*600*50", 0);
        Replace(old, Product(number, "600*600*50*100"));
        irr::scene::ISceneNode* added = Only(number);
        ASSERT_NE(added, nullptr);
        EXPECT_FLOAT_EQ(added->getPosition().Y, c.y);
        controller.session.UnregisterNode(added);
    }
}

TEST_F(ProductReplacement, ReplacingAllTakesEveryProductOfTheNumberWithAsManySlots)
{
    irr::scene::ISceneNode* old = PlaceProduct("M1", "600*1200*50", 0, 0);
    irr::scene::ISceneNode* match = PlaceProduct("M1", "600*1200*50", 5, 45);
    // Same number and sizes, but two slots against the selected product's one: it must stay.
    irr::scene::ISceneNode* otherSlots = PlaceProduct("M1", "600*1200*50", 10, 0, 2);
    irr::scene::ISceneNode* otherNumber = PlaceProduct("M7", "600*1200*50", 15, 0);

    Replace(old, Product("M9", "1200*600*50*100"));
    const auto replacements = Numbered("M9");
    ASSERT_EQ(replacements.size(), 2u);
    // Compared as a whole list, so it also shows that both one-slot products have gone.
    EXPECT_EQ(Numbered("M1"), std::vector<irr::scene::ISceneNode*>{otherSlots});
    EXPECT_TRUE(Listed(controller.session.document.nodeList, otherNumber));
    // The copy stands where the matching product stood, turned and raised as the first one is.
    irr::scene::ISceneNode* first = replacements[0];
    irr::scene::ISceneNode* copy = replacements[1];
    EXPECT_EQ(first->getPosition(), irr::core::vector3df(0, 1, 0));
    EXPECT_EQ(copy->getPosition(), irr::core::vector3df(5, 1, 0));
    // The sides are swapped, so each product gets 90 degrees on top of its own turn: 0 becomes 90
    // and 45 becomes 135.
    EXPECT_FLOAT_EQ(first->getRotation().Y, 90);
    EXPECT_FLOAT_EQ(copy->getRotation().Y, 135);

    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    const std::string entry = controller.session.undo.texts.back();
    // One undo text names both new nodes, their ids joined by a comma, and describes the old ones
    // in oldnodes, parted by "!".
    EXPECT_EQ(GetRecordValue("handle", entry), IdOf(first) + "," + IdOf(copy));
    const TextList described = SplitByDelimiter(GetRecordValue("oldnodes", entry), "!");
    ASSERT_EQ(described.size(), 2u);
    EXPECT_FALSE(Contains(GetRecordValue("oldnodes", entry), "&"));

    // Undone in one step: the replacements go, the two products come back.
    Run(protocol::CommandUndo);
    EXPECT_TRUE(Numbered("M9").empty());
    // The two restored products and the one that never left. They are counted, not compared with
    // the earlier pointers, because the undo text holds them as descriptions.
    EXPECT_EQ(Numbered("M1").size(), 3u);
    (void)match;
}

// With the option at 0 only the product under the cursor is exchanged and no question appears. At
// 1 the question is asked, and only Yes takes the twin along.
TEST_F(ProductReplacement, DroppedProductAsksBeforeReplacingAll)
{
    const struct {
        std::uint8_t askOption;
        // Empty where no question is expected, so that none is answered in advance.
        std::optional<platform::ui::Answer> answer;
        bool all;
    } cases[] = {
        {0, std::nullopt, false},
        {1, platform::ui::Answer::No, false},
        {1, platform::ui::Answer::Yes, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(index);
        const std::string oldNumber = "D" + std::to_string(index);
        const std::string newNumber = "R" + std::to_string(index++);
        // The dropped-on product stands under the cursor; its twin stands aside.
        irr::scene::ISceneNode* under = PlaceProduct(oldNumber, "600*600*50", 0, 0, 1, 0);
        // Far off at x = 30, out of the cursor's reach but with the same number and slot count.
        irr::scene::ISceneNode* twin = PlaceProduct(oldNumber, "600*600*50", 30, 0);
        controller.session.options.dropOption5016 = c.askOption;
        scripted.ClearRecords();
        if (c.answer)
            scripted.AnswerMessageBox(*c.answer);

        // No product is selected here: the command finds its target under the cursor.
        EXPECT_TRUE(Run(protocol::CommandDropMaterial, "picture.jpg!" + Product(newNumber, "600*600*50")));
        EXPECT_FALSE(Listed(controller.session.document.nodeList, under));
        EXPECT_EQ(Listed(controller.session.document.nodeList, twin), !c.all);
        EXPECT_EQ(Numbered(newNumber).size(), c.all ? 2u : 1u);
        EXPECT_EQ(LastMessage(), c.askOption ? "是否替换所有同类产品吗?" : "");
        // Numbered returns a list of its own, so unregistering does not disturb the loop.
        for (irr::scene::ISceneNode* node : Numbered(newNumber))
            controller.session.UnregisterNode(node);
        controller.session.UnregisterNode(twin);
    }
}

// A missing selection, a selected plain model, a record of another kind and a text without "!" all
// end in the same message. Naming the product's own number is different: it passes in silence.
TEST_F(ProductReplacement, NothingHappensWithoutSomethingToReplace)
{
    irr::scene::ISceneNode* old = PlaceProduct("M1", "600*600*50", 0);
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {1, 1, 1});
    const struct {
        irr::scene::ISceneNode* selected;
        std::string text;
    } refused[] = {
        {nullptr, "p.jpg!" + Product("M2", "600*600*50")},
        {model, "p.jpg!" + Product("M2", "600*600*50")},
        {old, "p.jpg!PartsNumber=M2&PartsSpecs=600*600*50"},  // not a ceiling product
        {old, Product("M2", "600*600*50")},                   // no "!" part
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        scripted.ClearRecords();
        controller.session.selection.node = c.selected;
        Run(protocol::CommandReplaceProduct, c.text);
        EXPECT_EQ(LastMessage(), "请先选择要替换的吊顶产品。");
        EXPECT_TRUE(Numbered("M2").empty());
    }
    // The same number: nothing at all.
    scripted.ClearRecords();
    Replace(old, Product("M1", "600*600*50"));
    EXPECT_EQ(Numbered("M1"), std::vector<irr::scene::ISceneNode*>{old});
    EXPECT_EQ(LastMessage(), "");
    // Covers the refused runs above as well, since the undo texts are never cleared in this test.
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

// The product number serves as a file name in product/models. The picture product/evil.jpg really
// exists, so an empty picture path for "..\evil" shows that the name was turned down, not that the
// file was missing. M6 has a model there but no picture.
TEST_F(ProductReplacement, ProductPictureIsANameInsideTheProductModelsFolder)
{
    WritePicture("product/models/M5.jpg");
    // Reachable only by leaving the folder.
    WritePicture("product/evil.jpg");
    WriteBoxModel("product/models/M6.3ds", {-1, 0, -1}, {1, 0.2f, 1});
    const struct {
        const char* number;
        const char* picture;  // the end of slot 0's picture path, "" for none
        const char* model;    // the end of the node's model file
    } cases[] = {
        {"M5", "M5.jpg", "吊顶模块.3ds"},
        {"..\\evil", "", "吊顶模块.3ds"},
        {"M6", "", "M6.3ds"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        irr::scene::ISceneNode* old = PlaceProduct("O" + std::to_string(index++), "600*600*50", 0);
        Replace(old, Product(c.number, "600*600*50"));
        // The odd number is still kept in the record; only its use as a file name is refused.
        irr::scene::ISceneNode* added = Only(c.number);
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(std::string(added->getName()).ends_with(c.model)) << added->getName();
        const std::string picture = PictureOf(added);
        EXPECT_TRUE(picture.ends_with(c.picture)) << picture;
        // Every text ends with "", so the check before this one cannot notice an unwanted picture;
        // comparing emptiness does.
        EXPECT_EQ(picture.empty(), std::string(c.picture).empty()) << picture;
        controller.session.UnregisterNode(added);
    }
}

}  // namespace
}  // namespace lib3d
