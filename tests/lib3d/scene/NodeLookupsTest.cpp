// Lookups in node lists and among the scene root's children: first matches win, kinds filter,
// the plan camera is never spare, and a model's shadow kind comes from its shadow picture.
#include "NullScene.h"
#include "quvavr/NodeFields.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"

#include <ILightSceneNode.h>
#include <IVideoDriver.h>

namespace {

using namespace lib3d;
namespace scene = irr::scene;

class NodeLookupsTest : public test::NullScene {
protected:
    scene::ICameraSceneNode* AddCamera(const char* name)
    {
        scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 0, 0}, {0, 0, 1}, -1, false);
        camera->setName(name);
        quvavr::SetNodeKind(camera, NodeKindCamera);
        return camera;
    }
};

TEST_F(NodeLookupsTest, IndexInNodeArrayFindsTheFirstEntry)
{
    scene::ISceneNode* a = AddBox();
    scene::ISceneNode* b = AddBox();
    const std::vector<scene::ISceneNode*> list = {a, b, a};
    EXPECT_EQ(IndexInNodeArray(list, a), 0);
    EXPECT_EQ(IndexInNodeArray(list, b), 1);
    EXPECT_EQ(IndexInNodeArray({}, a), -1);
    EXPECT_EQ(IndexInNodeArray(list, nullptr), -1);
}

TEST_F(NodeLookupsTest, CamerasByRoomAndSpareCameras)
{
    scene::ICameraSceneNode* hall = AddCamera("客厅相机");
    scene::ICameraSceneNode* hall2 = AddCamera("客厅2相机");
    scene::ICameraSceneNode* plan = AddCamera("");
    scene::ICameraSceneNode* spare = AddCamera("");
    Scene().addCameraSceneNode(nullptr, {0, 0, 0}, {0, 0, 1}, -1, false);  // no kind: not a camera node of ours
    const std::vector<scene::ICameraSceneNode*> roomCameras = {hall2, hall};
    EXPECT_EQ(FindRoomCameraIndex(roomCameras, "客厅"), 0);
    EXPECT_EQ(FindRoomCameraIndex(roomCameras, "相机"), 0);
    EXPECT_EQ(FindRoomCameraIndex(roomCameras, "卧室"), -1);

    EXPECT_EQ(CollectCameraNodes(Root()), (std::vector<scene::ISceneNode*>{hall, hall2, plan, spare}));
    EXPECT_EQ(FindSpareCameraNode(Root(), plan), spare);
    EXPECT_EQ(FindSpareCameraNode(Root(), spare), plan);
    spare->setName("camra");  // the room's own camera is a system camera
    EXPECT_EQ(FindSpareCameraNode(Root(), plan), spare);
    EXPECT_FALSE(IsUserNamedCamera(spare));
    spare->setName("named");
    EXPECT_TRUE(IsUserNamedCamera(spare));
    EXPECT_EQ(FindSpareCameraNode(Root(), plan), nullptr);  // never the plan camera
}

TEST_F(NodeLookupsTest, RootChildrenByIdAndPlaceholdersByFileName)
{
    scene::ISceneNode* first = AddBox();
    first->setID(5);
    scene::ISceneNode* second = AddBox();
    second->setID(5);
    AddBox({0, 0, 0}, {1, 1, 1}, 1, first)->setID(6);  // not a child of the root
    EXPECT_EQ(FindRootChildById(Root(), 5), first);
    EXPECT_EQ(FindRootChildById(Root(), 6), nullptr);

    scene::ISceneNode* upper = AddBox();
    upper->setName("Models\\Sofa.C3D");
    quvavr::SetNodeKind(upper, NodeKindDownloadPlaceholder);
    scene::ISceneNode* lower = AddBox();
    lower->setName("models\\sofa.c3d");
    quvavr::SetNodeKind(lower, NodeKindDownloadPlaceholder);
    scene::ISceneNode* model = AddBox();
    model->setName("models\\sofa.c3d");  // kind 0: a loaded model, not a placeholder
    EXPECT_EQ(CollectDownloadPlaceholders(Root(), "MODELS\\sofa.c3d"),
              (std::vector<scene::ISceneNode*>{upper, lower}));
    EXPECT_TRUE(CollectDownloadPlaceholders(Root(), "sofa.c3d").empty());
}

TEST_F(NodeLookupsTest, ShadowKindComesFromTheShadowPicture)
{
    struct Case {
        const char* picture;
        int kind;
    };
    const Case cases[] = {
        {"C:\\quva\\media\\shadow.tga", 1},
        {"media/shadowc.png", 2},
        {"shadow", 1},
        {"SHADOW.tga", 0},
        {"shadows.tga", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        quvavr::MeshNode* model = AddBox();
        EXPECT_EQ(ShadowKindOfNode(model), 0);
        AddBox({0, 0, 0}, {1, 1, 1}, 1, model)->setName("lamp.3ds");
        quvavr::MeshNode* shadow = AddBox({0, 0, 0}, {1, 1, 1}, 1, model);
        shadow->setName("C:\\quva\\media\\shadow.3ds");
        EXPECT_EQ(FindShadowNode(model), shadow);
        shadow->Materials()[0].Texture1 = engine->Driver().addTexture({2, 2}, c.picture);
        EXPECT_EQ(ShadowKindOfNode(model), c.kind);
    }
    EXPECT_EQ(FindShadowNode(nullptr), nullptr);
}

}  // namespace
