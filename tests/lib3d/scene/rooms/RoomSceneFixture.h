// A null-driver scene with the document that the room, ceiling and band builders work on, a
// temporary program folder for section and outline files, and fake services.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/SceneBuild.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/NullScene.h"
#include "tests/support/FakeSceneServices.h"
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

    // The one build context of the test, made on first use over the document as it is then.
    SceneBuild& Context()
    {
        if (!build) {
            build = std::make_unique<SceneBuild>(SceneBuild{.document = document,
                                                            .scene = Scene(),
                                                            .services = services,
                                                            .moduleFolder = program.Path().string(),
                                                            .cameraFov = 45.0f});
            // Models are empty nodes named by their file, placed but not sized.
            services.loadModel = [this](std::string_view path) {
                irr::scene::ISceneNode* model = Scene().addEmptySceneNode(nullptr, -1);
                model->setName(std::string(path).c_str());
                return model;
            };
        }
        return *build;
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

    tests::support::TempProgramFolder program;
    // The document holds nodes and meshes: it goes before the engine (the base class's).
    SceneDocument document;
    std::vector<irr::scene::ISceneNode*>& nodeList = document.nodeList;
    lib3d::IndexedNodeList& structureList = document.structureList;
    SceneLightList& lights = document.lights;
    std::vector<irr::scene::ICameraSceneNode*>& list3 = document.list3;
    std::vector<irr::scene::ICameraSceneNode*>& list4 = document.list4;
    irr::scene::ICameraSceneNode*& mainCamera = document.mainCamera;
    irr::scene::ICameraSceneNode*& topCamera = document.topCamera;
    irr::scene::ILightSceneNode*& mainLight = document.mainLight;
    irr::scene::ISceneNode*& floorNode = document.floorNode;
    float& floorTextureRotation = document.floorTextureRotation;
    irr::video::ITexture*& bandTexture = document.lightBandTexture;
    WireOutlineStore& outlines = document.outlines;
    std::string& globalSettings = document.globalSettingsText;
    std::string& ceilingSettings = document.ceilingSettingsText;
    int& wireState = document.wireState;
    int& sceneMode = document.sceneMode;
    int& ceilingEdgeMode = document.ceilingEdgeMode;
    float& ceilingEdgeHeight = document.ceilingEdgeHeight;
    tests::support::FakeSceneServices services;
    std::unique_ptr<SceneBuild> build;
};

}  // namespace lib3d::test
