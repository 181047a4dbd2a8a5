// Casings round doors and windows: a door's stays open at the floor and a window's closes, the
// section is found in "\sects\" by name, the casing is dressed in the opening's first material,
// sized and placed by the opening face unless the node's own frame is asked for.
#include "lib3d/models/ModelLoading.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/OpeningCasings.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tools/mkmedia/MediaModels.h"

#include <IMeshSceneNode.h>
#include <ISceneManager.h>

namespace {

using namespace lib3d;

// Each test writes a small model to disk, loads it into the session as a door or window, and has
// CreateOpeningCasing build a casing from it. The tests then read back what the casing carries:
// kind, name, Info and ObjData texts, position, measured size and materials. Opening() must run
// first, since the casing takes its materials, name and, unless an opening face is used, its frame
// from that node. Scene units stand for 100 mm, while section sizes and measured sizes are in
// millimetres.
class OpeningCasingsTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        (void)folder.MakeFolder("\\models");
        (void)folder.MakeFolder("\\sects");
        (void)folder.WriteGbkText("\\sects\\frame.xml", test::CasingSectionXml("width=\"60\" height=\"60\" pid=\"MT-1\""));
        (void)folder.WriteGbkText("\\win.xml", test::CasingSectionXml());
    }

    // A 900 x 240 x 2100 mm opening model at (5, 0, 0).
    irr::scene::ISceneNode* Opening(const char* file)
    {
        const auto path = folder.OnDisk(std::string("\\models\\") + file);
        // The same mesh is written whatever the file name, so the door and the window differ by
        // name alone.
        if (!mkmedia::Write3dsFile(path, mkmedia::PlanKindModels().front().second))
            return nullptr;
        irr::scene::ISceneNode* node = Controller().session.LoadModelNode(path.string());
        if (!node)
            return nullptr;
        node->setPosition({5, 0, 0});
        // Read at 100 mm to a unit: 9 is 900 mm wide, 21 is 2100 mm high along Y, 2.4 is 240 mm
        // deep along Z.
        node->setScale({9, 21, 2.4f});
        // Irrlicht's setters change only the relative transform; without this the absolute one
        // would be stale until the next frame.
        node->updateAbsolutePosition();
        Controller().session.document.nodeList.push_back(node);
        return node;
    }
};

TEST_F(OpeningCasingsTest, DoorsGetOpenCasingsWindowsClosedOnes)
{
    // The door's section is a bare name carrying pid MT-1, which comes back in Info as both
    // PartsNumber and pid. The window's is a full path outside "\sects\", and its Info stays
    // empty.
    const struct {
        const char* model;
        std::string section;
        int kind;
        const char* closed;
        std::string info;
    } cases[] = {
        {"木门.3ds", "frame.xml", 16, "&Closed=0&",
         "PartsName=frame&PartsNumber=MT-1&pid=MT-1&SubType=0&PMTypeName=装饰线&PSTypeName=门窗套&CompID=10&LineType=0"},
        {"推拉窗.3ds", folder.Path().string() + "\\win.xml", 17, "&Closed=1&", ""},  // no product code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        irr::scene::ISceneNode* node = Opening(c.model);
        ASSERT_NE(node, nullptr);
        quvavr::SMaterial& source = quvavr::NodeMaterials(node)[0];
        source.DiffuseColor = irr::video::SColor(255, 10, 20, 30);
        // A marker value, set before the casing is built, that would show up in the casing if the
        // material were copied whole.
        source.PictureWidth = 1234;

        irr::scene::ISceneNode* casing = CreateOpeningCasing(Controller().session, *node, c.section, 0.6f, true);
        ASSERT_NE(casing, nullptr);
        EXPECT_EQ(Controller().session.document.nodeList.back(), casing);
        EXPECT_EQ(quvavr::GetNodeKind(casing), c.kind);
        EXPECT_EQ(quvavr::GetNodeText(casing, "Info"), c.info);
        // The ampersands on both sides make the search match the whole field and its value, not
        // part of another.
        EXPECT_NE(quvavr::GetNodeText(casing, "ObjData").find(c.closed), std::string::npos);
        const auto id = Controller().Engine()->Extras().Nodes().HandleOf(node).v;
        // The opening's handle number ends the casing's name, which ties the casing to its
        // opening.
        EXPECT_EQ(std::string(casing->getName()), "门窗套" + std::to_string(id));
        EXPECT_EQ(casing->getPosition(), node->getPosition());

        casing->updateAbsolutePosition();
        // GetNodeSize gives the depth as Y, though the scene's Y axis is the height.
        const irr::core::vector3df size = GetNodeSize(*casing);
        EXPECT_NEAR(size.X, 900 + 2 * 50, 1);
        EXPECT_NEAR(size.Y, 240 + 60, 1);  // as deep as the wall plus 60 mm
        // Without this check an empty material list would let the loop below pass with nothing
        // compared.
        ASSERT_FALSE(quvavr::NodeMaterials(casing).empty());
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(casing)) {
            EXPECT_EQ(material.DiffuseColor, source.DiffuseColor);
            EXPECT_NE(material.PictureWidth, 1234u);  // the casing keeps its own picture size
            EXPECT_TRUE(material.KeepPictureSize);
            EXPECT_EQ(material.SpecularColor.color, 0xFFFFFFFFu);
        }
    }
}

TEST_F(OpeningCasingsTest, TheOpeningFaceSizesAndPlacesTheCasingUnlessTheNodeFrameIsAsked)
{
    irr::scene::ISceneNode* door = Opening("木门.3ds");
    ASSERT_NE(door, nullptr);
    // A face 1000 mm wide, its box from y 0 to 21 and from z -0.5 to 2.5, meeting the door's box.
    irr::scene::ISceneNode* face =
        Controller().Engine()->Scene().addCubeSceneNode(1.0f, nullptr, -1, {5, 10.5f, 1}, {0, 0, 0}, {10, 21, 3});
    ASSERT_NE(face, nullptr);
    face->setName("洞口面3");
    quvavr::SetNodeKind(face, NodeKindOpeningFace);
    face->updateAbsolutePosition();
    Controller().session.document.nodeList.push_back(face);
    EXPECT_EQ(FindOpeningFaceNode(Controller().session, *door), face);

    // The first casing stays in the scene and in the list while the second is made for the same
    // door.
    for (const bool nodeFrame : {false, true}) {
        SCOPED_TRACE(nodeFrame);
        irr::scene::ISceneNode* casing = CreateOpeningCasing(Controller().session, *door, "frame.xml", 0.6f, nodeFrame);
        ASSERT_NE(casing, nullptr);
        casing->updateAbsolutePosition();
        // From the face come X 5 and Z 1, but Y is 0, the bottom of its box, not the 10.5 of its
        // centre.
        EXPECT_EQ(casing->getPosition(), nodeFrame ? irr::core::vector3df(5, 0, 0) : irr::core::vector3df(5, 0, 1));
        // The casing reaches 50 mm past each side: 900 + 100 for the door's own frame, 1000 + 100
        // for the face.
        EXPECT_NEAR(GetNodeSize(*casing).X, nodeFrame ? 1000 : 1100, 1);
    }
}

TEST_F(OpeningCasingsTest, AMissingSectionMakesNoCasing)
{
    irr::scene::ISceneNode* door = Opening("木门.3ds");
    ASSERT_NE(door, nullptr);
    // Counted after Opening() has listed the door, so a difference later could come only from the
    // failed casing.
    const std::size_t listed = Controller().session.document.nodeList.size();
    EXPECT_EQ(CreateOpeningCasing(Controller().session, *door, "nothing.xml", 0.6f, true), nullptr);
    EXPECT_EQ(Controller().session.document.nodeList.size(), listed);
}

}  // namespace
