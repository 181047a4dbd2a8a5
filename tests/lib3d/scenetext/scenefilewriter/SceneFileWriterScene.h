// A null-driver scene controller with the library's builders, a temporary program folder with a
// "\\save" folder for the written files, scripted dialogs, and small listed boxes and lights.
#pragma once

#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/scenetext/scenetext/SceneSaveScene.h"

#include <ILightSceneNode.h>

namespace lib3d::test {

namespace ui = platform::ui;

// Ties the tests to the writer: nodes and lights go into the controller's session document,
// WriteSceneFile takes its content from there, and Write hands back the bytes found on disk.
// Without a selection text, nodes are written in the order they were added, so a test can predict
// their indices in the file.
class SceneFileWriterScene : public SceneSaveScene {
protected:
    void SetUp() override
    {
        SceneSaveScene::SetUp();
        program.MakeFolder("\\save");
    }

    void TearDown() override
    {
        SceneSaveScene::TearDown();
        // A test may leave node pointers in the multi-selection, so it is emptied while the
        // controller still exists.
        controller.session.selection.nodes.clear();
    }

    quvavr::MeshNode* AddListedBox(std::string_view name, irr::core::vector3df min = {0, 0, 0},
                                   irr::core::vector3df max = {1, 1, 1})
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(std::string(name).c_str());
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // A listed node sharing another node's mesh.
    quvavr::MeshNode* AddSharing(quvavr::MeshNode& other, std::string_view name)
    {
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), other.getMesh(), nullptr, 1);
        node->setName(std::string(name).c_str());
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    SceneLight& AddLight(irr::scene::ISceneNode* parent, std::string name, irr::core::vector3df position)
    {
        irr::scene::ILightSceneNode* node = Scene().addLightSceneNode(parent, position);
        controller.session.document.lights.push_back({quvavr::IrrPtr<irr::scene::ILightSceneNode>::Grab(node), std::move(name), {}});
        // The reference points into the list, so use it at once and not after another AddLight.
        return controller.session.document.lights.back();
    }

    std::string Write(std::string_view subPath, std::string_view selection = "")
    {
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value; after a failed write the read still runs.
        EXPECT_TRUE(WriteSceneFile(SessionSceneHost(controller.session).Scene(), PathOf(subPath), selection));
        return ReadBytes(program.OnDisk(subPath));
    }
};

}  // namespace lib3d::test
