// A small furnished room for the report tests: a floor under a ceiling with a ring ceiling and a
// light band, a wall with its geometry record and a skirting, a door in a door casing, and
// catalogue products; the texts posted to the host are recorded in order.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "platform/win/MessageDispatch.h"
#include "tests/support/ControllerScene.h"

#include <IVideoDriver.h>

#include <string>
#include <vector>

namespace lib3d::test {

class ReportsScene : public ControllerScene {
protected:
    static constexpr platform::win::WindowHandle HostHandle = 0x5230;

    void SetUp() override
    {
        ControllerScene::SetUp();
        controller.session.hostChannel.hostWindow = HostHandle;
    }

    // A listed box of that kind, name, plan name and Info.
    quvavr::MeshNode* AddListed(irr::core::vector3df min, irr::core::vector3df max, int kind, const char* name,
                                const char* planName = "", const char* info = "")
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(name);
        quvavr::SetNodeKind(node, kind);
        quvavr::SetNodeText(node, "Qv2dName", planName);
        quvavr::SetNodeText(node, "Info", info);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    quvavr::MeshNode* AddStructure(irr::core::vector3df min, irr::core::vector3df max, int kind, const char* name,
                                   const char* planName = "", const char* info = "")
    {
        quvavr::MeshNode* node = AddListed(min, max, kind, name, planName, info);
        controller.session.document.structureList.push_back(node);
        return node;
    }

    // A texture known to the engine by that name (the null driver's textures have no pixels).
    irr::video::ITexture* Texture(const char* name)
    {
        return controller.Engine()->Driver().addTexture(irr::core::dimension2du(64, 32), name);
    }

    // The room: the floor at y = 0 over x, z in [-5, 5], the ceiling at y = 3 a little wider; the
    // wall's face at z = 4.
    void BuildRoom()
    {
        floor = AddStructure({-5, 0, -5}, {5, 0, 5}, 1, "地面1", "客厅", "plength=18&area=25");
        ceiling = AddStructure({-6, 3, -6}, {6, 3, 6}, 2, "顶面1");
        ring = AddListed({-5, 2.8f, -5}, {-4, 2.9f, 5}, 2, "环绕吊顶1", "", "thdepth=300&ththick=");
        band = AddListed({-4, 2.85f, -4}, {-3.9f, 2.9f, 4}, 11, "灯带1");
        wall = AddWall(4.0f, 0.2f);
        wall->setName("墙面1");
        quvavr::SetNodeText(wall, "Qv2dName", "墙1");
        quvavr::SetNodeText(wall, "Info", "PartsID=Q1&PartsName=乳胶漆&PSTypeName=墙面漆&pline=3");
        controller.session.document.wallRecordList.AddWallRecord(wall)->side = 2;
        skirting = AddListed({-2, 0, 3.9f}, {2, 0.1f, 4}, 5, "踢脚线1");
        door = AddListed({-0.5f, 0, 3.9f}, {0.5f, 2, 4.1f}, 4, "\\doors\\木门.3ds", "门1");
        casing = AddListed({-0.6f, 0, 3.85f}, {0.6f, 2.1f, 4.15f}, 16, "门窗套1");
    }

    // Three products: two chairs of one catalogue number and a table, each 0.5 x 1 x 0.4.
    void AddProducts()
    {
        for (const float x : {-2.0f, 2.0f})
            chairs.push_back(AddListed({x, 0, 0}, {x + 0.5f, 1, 0.4f}, 0, "\\models\\椅子.3ds", "",
                                       "PartsNumber=C01&PartsName=椅子&SubType=0&jisuanfa=0&SalesName=甲家具"
                                       "&PSTypeName=家具&pline=7"));
        table = AddListed({0, 0, -2}, {0.5f, 1, -1.6f}, 0, "\\models\\餐桌.3ds", "",
                          "PartsNumber=T01&PartsName=餐桌&SubType=0&jisuanfa=112&SalesName=乙家具"
                          "&PSTypeName=家具");
    }

    std::string Id(irr::scene::ISceneNode* node) const
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    quvavr::MeshNode* floor = nullptr;
    quvavr::MeshNode* ceiling = nullptr;
    quvavr::MeshNode* ring = nullptr;
    quvavr::MeshNode* band = nullptr;
    quvavr::MeshNode* wall = nullptr;
    quvavr::MeshNode* skirting = nullptr;
    quvavr::MeshNode* door = nullptr;
    quvavr::MeshNode* casing = nullptr;
    std::vector<quvavr::MeshNode*> chairs;
    quvavr::MeshNode* table = nullptr;

    // The texts the host window is signalled with, in order.
    std::vector<std::string> hostTexts;
    platform::win::MessageHandlerRegistration host{
        HostHandle,
        [this](platform::win::MessageId, platform::win::WParam,
               platform::win::LParam) -> std::optional<platform::win::LResult> {
            hostTexts.push_back(controller.session.hostChannel.hostCommandText);
            return 0;
        }};
};

}  // namespace lib3d::test
