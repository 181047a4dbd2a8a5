// A scene for the wall and room-shell builders: a build context over a document of the test's
// own, services that record what the builders ask of them, and stand-ins for the media models with
// the sizes the builders expect of them.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneBuild.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/scene/MeshColour.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/FakeSceneServices.h"

#include <aabbox3d.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lib3d::test {

inline constexpr const char* kTestModuleFolder = "/prog";

// The box of a media model by its file name: planes 100 square at y = 0; the wall model 100
// long, 30 high, its face at z = 0 and its depth behind it; skirting 100 long, 1 high, 0.1 deep
// on the room side; the crown line 100 long hanging 1 below its top, 1 deep on the room side.
inline std::optional<irr::core::aabbox3df> MediaModelBox(std::string_view path)
{
    using irr::core::aabbox3df;
    auto endsWith = [path](std::string_view name) { return path.ends_with(name); };
    if (endsWith("\\media\\topplane.3ds") || endsWith("\\media\\floorplane.3ds"))
        return aabbox3df(-50, 0, -50, 50, 0, 50);
    if (endsWith("\\media\\wall.3ds"))
        return aabbox3df(-50, 0, 0, 50, 30, 1);
    if (endsWith("\\media\\tjline.3ds"))
        return aabbox3df(-50, 0, -0.1f, 50, 1, 0);
    if (endsWith("\\media\\thline.3ds"))
        return aabbox3df(-50, -1, -1, 50, 0, 0);
    return std::nullopt;
}

class WallScene : public testing::Test {
protected:
    void SetUp() override { SetUpEngine(quvavr::CreateNullEngineDevice()); }

    void SetUpEngine(std::unique_ptr<quvavr::EngineDevice> device)
    {
        engine = std::move(device);
        ASSERT_TRUE(engine);
        context = std::make_unique<SceneBuild>(
            SceneBuild{.document = document, .scene = engine->Scene(), .services = services, .moduleFolder = kTestModuleFolder});
        services.loadModel = [this](std::string_view path) { return LoadMediaModel(path); };
    }

    // The records and lights hold nodes: they go before the scene.
    void TearDown() override
    {
        context.reset();
        documentStore.reset();
        engine.reset();
    }

    SceneBuild& Context() { return *context; }
    irr::scene::ISceneManager& Scene() const { return engine->Scene(); }

    // As the controller's loader: a node named by the path, id 1, not listed.
    irr::scene::ISceneNode* LoadMediaModel(std::string_view path)
    {
        loadedPaths.emplace_back(path);
        const auto box = MediaModelBox(path);
        if (!box)
            return nullptr;
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), box->MinEdge, box->MaxEdge);
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        node->setName(std::string(path).c_str());
        return node;
    }

    // The colour the builders gave the node through SetMeshColour.
    static std::optional<std::uint32_t> ColourOf(const irr::scene::ISceneNode* node) { return MeshColourOf(node); }

    irr::scene::ISceneNode* FindListed(std::string_view name) const
    {
        for (irr::scene::ISceneNode* node : nodeList) {
            if (name == node->getName())
                return node;
        }
        return nullptr;
    }

    std::unique_ptr<quvavr::EngineDevice> engine;
    // The document holds nodes and meshes: it goes before the engine.
    std::unique_ptr<SceneDocument> documentStore = std::make_unique<SceneDocument>();
    SceneDocument& document = *documentStore;
    std::vector<irr::scene::ISceneNode*>& nodeList = document.nodeList;
    lib3d::IndexedNodeList& structureList = document.structureList;
    SceneLightList& lights = document.lights;
    tests::support::FakeSceneServices services;
    std::unique_ptr<SceneBuild> context;

    std::vector<std::string> loadedPaths;
};

}  // namespace lib3d::test
