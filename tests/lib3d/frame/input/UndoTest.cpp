// Undo: every kind of entry that names nodes restores what its operation did, skips nodes that
// are gone or renamed, and is removed whether it applied or not. DeleteObjs items keep their
// own "," (materials) because "&" travels as "$". WebMat gives a slot its picture and colour back,
// and a room piece its Info.
#include "InputScene.h"
#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/scene/NodeMaterialText.h"

#include <QImage>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// The tests work directly on controller.session. An entry is put into undo.texts by hand, or by
// DeleteSelection in the first test, and UndoLastOperation then takes the last one off the list
// and applies it. Results are read back from document.nodeList or from the live node, and in
// almost every case the entry list is checked to be empty afterwards.
class UndoTest : public test::InputScene {
protected:
    // Makes a node description fit inside one value of an entry. The entry's own fields are split
    // at "&", so an unescaped description would end the value at its first field. The text is
    // taken by value, which leaves the caller's string as it was.
    std::string Escaped(std::string description)
    {
        std::replace(description.begin(), description.end(), '&', '$');
        return description;
    }
};

TEST_F(UndoTest, DeleteSelectionIsTakenBackNodeByNode)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1}, "chair.3ds");
    box->setPosition({2, 0, 3});
    // setPosition changes only the node's relative position. The absolute transformation is
    // refreshed here so that a description reading it sees x 2 and z 3 and not the origin.
    box->updateAbsolutePosition();
    controller.session.selection.nodes = {box};
    DeleteSelection(controller.session);
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    EXPECT_TRUE(controller.session.undo.texts[0].starts_with("command=Delete&filename=chair.3ds&"));

    // The entry is now the only source for the node, so the checks below look in nodeList and do
    // not use the old box pointer. The position has been through text, hence the tolerance of
    // 1e-4.
    UndoLastOperation(controller.session);
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    EXPECT_STREQ(controller.session.document.nodeList[0]->getName(), "chair.3ds");
    EXPECT_TRUE(controller.session.document.nodeList[0]->getPosition().equals({2, 0, 3}, 1e-4f));
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(UndoTest, DeleteObjsRestoresTheExactMaterials)
{
    quvavr::MeshNode* first = AddModel({-1, 0, -1}, {1, 2, 1}, "a.3ds");
    quvavr::MeshNode* second = AddModel({-1, 0, -1}, {1, 1, 1}, "b.3ds");
    first->Materials()[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    quvavr::SetNodeText(second, "Info", "PartsNumber=P7&PartsName=柜");
    const std::map<std::string, std::string> summaries{{"a.3ds", NodeMaterialSummary(first)},
                                                       {"b.3ds", NodeMaterialSummary(second)}};
    // Guards the test itself: without a comma in the summary the restore below would pass without
    // meeting the difficult case.
    ASSERT_NE(summaries.at("a.3ds").find(','), std::string::npos);  // the case an "&" -> "," escape breaks

    // The items are joined with "!" and each is escaped on its own. The "&" inside the second
    // node's Info becomes "$" as well and has to come back as "&" for the last check to hold.
    controller.session.undo.texts.push_back("command=DeleteObjs&ObjDatas=" + Escaped(controller.session.DescribeNode(first)) + "!"
                                   + Escaped(controller.session.DescribeNode(second)));
    controller.session.UnregisterNode(first);
    controller.session.UnregisterNode(second);
    ASSERT_TRUE(controller.session.document.nodeList.empty());

    UndoLastOperation(controller.session);
    ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
    // The summaries went back on the new nodes (the diffuse alpha is the new node's own).
    const std::map<std::string, std::uint32_t> colours{{"a.3ds", 0xFF0A141Eu}, {"b.3ds", 0xFFFFFFFFu}};
    // Colours are looked up by name, so this loop does not depend on the order of restoring. 10,
    // 20, 30 is 0A 14 1E in hex; the second node was never coloured and stays white. Alpha is set
    // to 255 on the copy so that just red, green and blue are compared.
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        irr::video::SColor colour = quvavr::NodeMaterials(node)[0].DiffuseColor;
        colour.setAlpha(255);
        EXPECT_EQ(colour.color, colours.at(node->getName()));
    }
    // Index 1 is the second item of ObjDatas, so this check also needs the nodes to be restored in
    // the order of the items.
    EXPECT_EQ(quvavr::GetNodeText(controller.session.document.nodeList[1], "Info"), "PartsNumber=P7&PartsName=柜");
}

TEST_F(UndoTest, TransformNeedsTheSameLiveNode)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1}, "t.3ds");
    box->setRotation({10, 30, 20});
    box->updateAbsolutePosition();
    // The state is recorded before the move: origin, turns 10, 30, 20. The description is not
    // escaped here because its fields are fields of the entry itself, beside the handle.
    const std::string entry = "command=Transform&handle=" + IdOf(box) + "&" + controller.session.DescribeNode(box);
    box->setPosition({5, 0, 5});
    box->setRotation({10, 75, 20});

    // Renamed since: the entry goes, the node stays.
    box->setName("other.3ds");
    controller.session.undo.texts.push_back(entry);
    // The handle still finds the box, but the recorded name no longer matches, so the move to 5,
    // 0, 5 stays. The entry is used up all the same, which is why it is pushed again for the next
    // step.
    UndoLastOperation(controller.session);
    EXPECT_TRUE(box->getPosition().equals({5, 0, 5}));
    EXPECT_TRUE(controller.session.undo.texts.empty());

    box->setName("t.3ds");
    controller.session.undo.texts.push_back(entry);
    UndoLastOperation(controller.session);
    EXPECT_TRUE(box->getPosition().equals({0, 0, 0}, 1e-4f));
    // Only the y turn differs between the recorded and the current state, so undo takes it from 75
    // back to 30.
    EXPECT_TRUE(box->getRotation().equals({10, 30, 20}, 1e-3f));  // x and z turns kept

    // A node that has left the scene is skipped.
    controller.session.undo.texts.push_back(entry);
    controller.session.UnregisterNode(box);
    UndoLastOperation(controller.session);
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(UndoTest, CreateKindsRemoveTheNewNodesAndReplaceBringsTheOldBack)
{
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1}, "a.3ds");
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1}, "b.3ds");
    quvavr::MeshNode* c = AddModel({0, 0, 0}, {1, 1, 1}, "c.3ds");
    quvavr::MeshNode* old = AddModel({0, 0, 0}, {2, 2, 2}, "old.3ds");
    // The description is taken while the node is still listed; after it is unregistered, this text
    // is what the replacement is rebuilt from.
    const std::string oldText = Escaped(controller.session.DescribeNode(old));
    controller.session.UnregisterNode(old);

    // The list works as a stack, so the entries are undone from the bottom up. The nodes go from
    // a, b, c to a, c, then to c, then to the rebuilt old one. The handle 999999 belongs to no
    // node and must not keep a, named before it, from being removed.
    controller.session.undo.texts = {"command=ReplaceObjs&handle=" + IdOf(c) + "&oldnodes=" + oldText,
                            "command=CreateObjs&handle=" + IdOf(a) + ",999999",
                            "command=Create&handle=" + IdOf(b)};
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{a, c}));
    UndoLastOperation(controller.session);
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{c}));
    UndoLastOperation(controller.session);
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    EXPECT_STREQ(controller.session.document.nodeList[0]->getName(), "old.3ds");
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(UndoTest, UnknownKindsAndEmptyListChangeNothing)
{
    AddModel({0, 0, 0}, {1, 1, 1});
    UndoLastOperation(controller.session);  // empty list
    // Kinds are compared with their case, so "delete" is not "Delete" and creates nothing. The
    // other two are an unknown kind and a text with no command field. Each is still removed,
    // otherwise it would block the entries beneath it.
    for (const char* entry : {"command=delete&filename=x", "command=Nothing", "no command"}) {
        SCOPED_TRACE(entry);
        controller.session.undo.texts.push_back(entry);
        UndoLastOperation(controller.session);
        EXPECT_TRUE(controller.session.undo.texts.empty());
        EXPECT_EQ(controller.session.document.nodeList.size(), 1u);
    }
}

TEST_F(UndoTest, UnregisterLeavesNoPointerBehind)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* other = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.document.structureList.push_back(box);
    controller.session.selection.node = box;
    controller.session.selection.nodes = {box, other};
    // The box is referred to from four places: nodeList, structureList, the single selection and
    // the selection list. A pointer left in one of them would outlive the node's registration. The
    // second node shows that its neighbours stay.
    controller.session.UnregisterNode(box);
    EXPECT_EQ(controller.session.document.nodeList, (std::vector<irr::scene::ISceneNode*>{other}));
    EXPECT_TRUE(controller.session.document.structureList.empty());
    EXPECT_FALSE(controller.session.document.structureList.contains(box));  // the list's index forgot it too
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(controller.session.selection.nodes, (std::vector<irr::scene::ISceneNode*>{other}));

    // A node that is not listed is left alone, in the scene too.
    irr::scene::ISceneNode* loose = AddBox();
    // AddBox puts a node into the scene without listing it, so its parent must still be the root
    // afterwards.
    controller.session.UnregisterNode(loose);
    EXPECT_EQ(loose->getParent(), Scene().getRootSceneNode());
}

TEST_F(UndoTest, WebMatBringsBackPictureColourAndRoomPieceInfo)
{
    // The folder is deleted when this object goes out of scope, so it has to live until the undo
    // has loaded the picture from it.
    QTemporaryDir folder;
    const std::string picture = folder.filePath("wood.png").toStdString();
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::darkYellow);
    ASSERT_TRUE(pixels.save(QString::fromStdString(picture)));
    const irr::video::SColor oldColour(255, 16, 32, 48);

    // A model's second slot: picture and colour come back, its Info stays as it is.
    quvavr::MeshNode* model = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    model->setName("m.3ds");
    // AddBox does not list the node, so the test does.
    controller.session.document.nodeList.push_back(model);
    quvavr::SetNodeText(model, "Info", "PartsNumber=1");
    // meshn counts from 0, so 1 is the second slot. The colour is written as a signed number:
    // 0xFF102030 becomes -15720400, and undo must read the negative value back to the same bits.
    // The info field differs from the model's Info on purpose, to show that it is ignored for a
    // model.
    const std::string modelEntry = "command=WebMat&handle=" + IdOf(model) + "&filename=m.3ds&meshn=1&mapfile=" + picture
                                   + "&color=" + std::to_string(static_cast<int>(oldColour.color))
                                   + "&info=PartsNumber=9,PartsName=x";
    controller.session.undo.texts = {modelEntry};
    UndoLastOperation(controller.session);
    const quvavr::SMaterial& slot = model->Materials()[1];
    ASSERT_NE(slot.Texture1, nullptr);
    // Alpha is masked out; the entry is held to the red, green and blue alone.
    EXPECT_EQ(slot.DiffuseColor.color & 0x00FFFFFFu, oldColour.color & 0x00FFFFFFu);
    EXPECT_EQ(model->Materials()[0].Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(model, "Info"), "PartsNumber=1");

    // A room piece that had no picture loses the new one and gets its Info back.
    quvavr::MeshNode* wall = AddWall(2.0f);
    wall->setName("墙面1");
    // The wall borrows the texture the first undo loaded, to stand for a picture applied later.
    wall->Materials()[0].Texture1 = slot.Texture1;
    const irr::video::SColor wallColour = wall->Materials()[0].DiffuseColor;
    const std::string wallEntry = "command=WebMat&handle=" + IdOf(wall) + "&filename=墙面1&meshn=0";
    // An empty mapfile means there was no picture, so the present one is removed. An empty colour
    // leaves the diffuse colour alone. The commas of the info value turn back into "&".
    controller.session.undo.texts = {wallEntry + "&mapfile=&color=&info=a=1,b=2"};
    UndoLastOperation(controller.session);
    EXPECT_EQ(wall->Materials()[0].Texture1, nullptr);
    EXPECT_EQ(wall->Materials()[0].DiffuseColor, wallColour);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "a=1&b=2");

    // Renamed since, a slot it does not have, or no Info recorded: the entry goes, the Info stays.
    const std::string handle = "command=WebMat&handle=" + IdOf(wall);
    for (const std::string& entry : {handle + "&filename=other&meshn=0&mapfile=&info=x",
                                     handle + "&filename=墙面1&meshn=5&mapfile=&info=x",
                                     handle + "&filename=墙面1&meshn=0&mapfile="}) {
        SCOPED_TRACE(entry);
        controller.session.undo.texts = {entry};
        UndoLastOperation(controller.session);
        EXPECT_TRUE(controller.session.undo.texts.empty());
        // The first two entries carry info=x, which would show here if either had been applied.
        // The third has no info field at all, which is not the same as an empty one.
        EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "a=1&b=2");
    }
}

}  // namespace
