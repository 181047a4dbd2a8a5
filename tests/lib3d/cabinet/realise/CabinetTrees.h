// Cabinets made by code for the realisation tests: a listed composition, its cabinet groups and
// their parts, and box models written as ".3ds" files into a temporary folder.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneLineHits.h"
#include "tests/support/CabinetRoom.h"
#include "tools/mkmedia/MeshShapes.h"
#include "tools/mkmedia/Writer3ds.h"

#include <ICameraSceneNode.h>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lib3d::test {

class CabinetTreeTest : public tests::support::CabinetRoom {
protected:
    // The camera in the room's middle, 1.5 m up, made the active one, and the north wall met along
    // a line from the middle out through it; null when none is met.
    irr::scene::ISceneNode* PickNorthWall()
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, PlanToScene(2000, 1500, 1500));
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        return PickWallAlongLine(controller.session.document, {PlanToScene(2000, 1500, 1000), PlanToScene(2000, -500, 1000)});
    }

    // A composition of the kind, listed in the session, 1200 wide, 600 deep and 2400 high.
    CComposeGroup& AddComposition(std::string_view kind = "整体衣柜", std::string_view planName = "衣柜1")
    {
        auto composition = std::make_unique<CComposeGroup>();
        composition->GoodsType = std::string(kind);
        composition->Qv2dName = std::string(planName);
        composition->placement.SizeX = 1200;
        composition->placement.SizeY = 600;
        composition->placement.SizeZ = 2400;
        Realiser().Adopt(*composition);
        Lists().compositions.push_back(std::move(composition));
        return *Lists().compositions.back();
    }

    static CGuiGroup& AddGroup(CGuiGroup& parent, std::string_view name, std::string_view kind = "柜体")
    {
        auto group = std::make_unique<CGuiGroup>();
        group->placement.ObjectName = std::string(name);
        group->GoodsType = std::string(kind);
        group->placement.SizeX = 600;
        group->placement.SizeY = 600;
        group->placement.SizeZ = 2400;
        return *parent.AddChild(std::move(group));
    }

    template <class Part = CPanelPart>
    static Part& AddPart(CGuiGroup& group, std::string_view name, double x = 600, double y = 18, double z = 2400)
    {
        auto part = std::make_unique<Part>();
        part->placement.ObjectName = std::string(name);
        part->placement.SizeX = x;
        part->placement.SizeY = y;
        part->placement.SizeZ = z;
        return *group.AddChild(std::move(part));
    }

    // A box model file in the temporary folder: its whole path.
    std::string BoxModel(std::string_view name)
    {
        const std::filesystem::path path = std::filesystem::path(files.path().toStdString()) / std::string(name);
        mkmedia::Mesh3ds box;
        mkmedia::AppendBox(box, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
        EXPECT_TRUE(mkmedia::Write3dsFile(path, box));
        return path.string();
    }

    CModelPart& AddModel(CGuiGroup& group, std::string_view name, std::string file, double width = 100)
    {
        CModelPart& model = AddPart<CModelPart>(group, name, width, 20, 30);
        model.modelfile = std::move(file);
        return model;
    }

    // The texts of the message boxes shown, "caption:text".
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    QTemporaryDir files;
};

// A cabinet test against the north wall of the room built from the plan: a room whose wall is not
// found ends the test at its start.
class NorthWallTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        wall = PickNorthWall();
        ASSERT_NE(wall, nullptr);
    }

    irr::scene::ISceneNode* wall = nullptr;
};

}  // namespace lib3d::test
