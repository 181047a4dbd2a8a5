// A null-driver scene with the controller state that the room, ceiling and band builders work
// on, a temporary program folder for section and outline files, and recorders for the services.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeBuildScene.h"
#include "lib3d/scene/SceneBuildContext.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/NullScene.h"
#include "tests/support/TempProgramFolder.h"

#include <ILightSceneNode.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d::test {

// A section file: a "pline" shape of the points (mm) and a "qvshapes" element with the given
// attributes, declared GB2312 like the files that ship with the program.
inline std::string SectionXml(const std::vector<std::pair<double, double>>& points, std::string_view profile = {})
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<!-- 截面 -->\r\n<section>\r\n";
    xml += "  <shape type=\"pline\" vertcount=\"" + std::to_string(points.size()) + "\">\r\n";
    for (const auto& [x, y] : points)
        xml += "    <vertex pos=\"" + std::to_string(x) + "," + std::to_string(y) + ",0\"/>\r\n";
    xml += "  </shape>\r\n  <qvshapes " + std::string(profile) + "/>\r\n</section>\r\n";
    return xml;
}

// A 100 x 50 mm rectangle, the section most tests sweep.
inline std::string RectangleSectionXml(std::string_view profile = "width=\"100\" height=\"50\"")
{
    return SectionXml({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, profile);
}

class RoomScene : public NullScene {
protected:
    void SetUp() override
    {
        NullScene::SetUp();
        program.WriteGbkText("\\thshape.xml", RectangleSectionXml());
    }

    void TearDown() override { SurfaceRecordList.ClearSurfaceRecords(); }

    SceneBuildContext Context()
    {
        SceneBuildContext context{
            .scene = Scene(),
            .nodeList = nodeList,
            .structureList = structureList,
            .nameChangeList = nameChanges,
            .lights = lights,
            .list3 = list3,
            .list4 = list4,
            .mainCamera = mainCamera,
            .topCamera = topCamera,
            .mainLight = mainLight,
            .floorNode = floorNode,
            .floorTextureRotation = floorTextureRotation,
            .lightBandTexture = bandTexture,
            .outlines = outlines,
            .globalSettingsText = globalSettings,
            .ceilingSettingsText = ceilingSettings,
            .moduleFolder = program.Path().string(),
            .wireState = wireState,
            .sceneMode = sceneMode,
            .ceilingEdgeMode = ceilingEdgeMode,
            .ceilingEdgeHeight = ceilingEdgeHeight,
            .cameraFov = 45.0f,
            .services = {},
        };
        SceneBuildServices& s = context.services;
        s.applyMaterialSummary = [this](irr::scene::ISceneNode* node, std::string_view text) {
            summaries.push_back({node, std::string(text)});
        };
        s.cacheSceneMesh = [this](irr::scene::IMesh* mesh) { cachedMeshes.push_back(mesh); };
        // Models are empty nodes named by their file, placed but not sized.
        nodeScene = std::make_unique<NodeBuildScene>(Scene(), nodeList, lights, mainLight);
        nodeScene->services.loadModel = [this](std::string_view path) {
            irr::scene::ISceneNode* model = Scene().addEmptySceneNode(nullptr, -1);
            model->setName(std::string(path).c_str());
            return model;
        };
        nodeScene->services.setNodeSize = [](irr::scene::ISceneNode&, const irr::core::vector3df&) {};
        context.nodes = nodeScene.get();
        return context;
    }

    // The downlights placed, in list order.
    std::vector<irr::scene::ISceneNode*> Downlights() const
    {
        std::vector<irr::scene::ISceneNode*> found;
        for (irr::scene::ISceneNode* node : nodeList) {
            if (std::string_view(node->getName()).ends_with("筒灯.3ds"))
                found.push_back(node);
        }
        return found;
    }

    // The listed nodes' names, in list order.
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const irr::scene::ISceneNode* node : nodeList)
            names.emplace_back(node->getName());
        return names;
    }

    irr::scene::ISceneNode* Named(std::string_view name) const
    {
        for (irr::scene::ISceneNode* node : nodeList) {
            if (name == node->getName())
                return node;
        }
        return nullptr;
    }

    struct SummaryCall {
        irr::scene::ISceneNode* node = nullptr;
        std::string text;
    };

    tests::support::TempProgramFolder program;
    std::vector<irr::scene::ISceneNode*> nodeList;
    std::vector<irr::scene::ISceneNode*> structureList;
    std::vector<NamedEntry> nameChanges;
    SceneLightList lights;
    std::vector<irr::scene::ICameraSceneNode*> list3;
    std::vector<irr::scene::ICameraSceneNode*> list4;
    irr::scene::ICameraSceneNode* mainCamera = nullptr;
    irr::scene::ICameraSceneNode* topCamera = nullptr;
    irr::scene::ILightSceneNode* mainLight = nullptr;
    irr::scene::ISceneNode* floorNode = nullptr;
    float floorTextureRotation = 0.0f;
    irr::video::ITexture* bandTexture = nullptr;
    WireOutlineStore outlines;
    std::unique_ptr<NodeBuildScene> nodeScene;
    std::string globalSettings;
    std::string ceilingSettings;
    int wireState = 0;
    int sceneMode = 0;
    int ceilingEdgeMode = 0;
    float ceilingEdgeHeight = 27.0f;

    std::vector<SummaryCall> summaries;
    std::vector<irr::scene::IMesh*> cachedMeshes;
};

}  // namespace lib3d::test
