// A scene for the wall and room-shell builders: a build context over lists of the test's own,
// services that record what the builders ask of them, and stand-ins for the media models with
// the sizes the builders expect of them.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/WallBuildContext.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/scene/MeshColour.h"
#include "tests/quvavr/TestMeshes.h"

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
        context = std::make_unique<WallBuildContext>(WallBuildContext{
            .scene = engine->Scene(),
            .nodeList = nodeList,
            .structureList = structureList,
            .lights = &lights,
            .outlines = nullptr,
            .moduleFolder = kTestModuleFolder,
        });
        WallBuildServices& services = context->services;
        services.loadModelNode = [this](std::string_view path) { return LoadMediaModel(path); };
        services.applyMaterialSummary = [this](irr::scene::ISceneNode* node, std::string_view text) {
            materialSummaries.emplace_back(node, std::string(text));
        };
        services.cacheMesh = [this](irr::scene::IMesh& mesh) { cachedMeshes.push_back(&mesh); };
        services.selectNode = [this](irr::scene::ISceneNode* node) { selection = node; };
        services.groupNodes = [this](std::span<irr::scene::ISceneNode* const> nodes, std::string_view name) {
            groups.emplace_back(std::vector<irr::scene::ISceneNode*>(nodes.begin(), nodes.end()), std::string(name));
        };
    }

    // The records and lights hold nodes: they go before the scene.
    void TearDown() override
    {
        WallRecordList.ClearWallRecords();
        lights.clear();
        context.reset();
        engine.reset();
    }

    WallBuildContext& Context() { return *context; }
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
    std::vector<irr::scene::ISceneNode*> nodeList;
    std::vector<irr::scene::ISceneNode*> structureList;
    SceneLightList lights;
    std::unique_ptr<WallBuildContext> context;

    std::vector<std::string> loadedPaths;
    std::vector<std::pair<const irr::scene::ISceneNode*, std::string>> materialSummaries;
    std::vector<irr::scene::IMesh*> cachedMeshes;
    std::vector<std::pair<std::vector<irr::scene::ISceneNode*>, std::string>> groups;
    irr::scene::ISceneNode* selection = nullptr;
};

}  // namespace lib3d::test
