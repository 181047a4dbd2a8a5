// The cabinet of the bay tests, made by code: a composition 1000 wide, 600 deep and 2000 high
// in the room, its body (sides, top, bottom and back boards of 18 and 9 mm), a middle board
// dividing it into a left bay (x 18 to 491) and a right bay (x 509 to 982); in the left bay a
// drawer on the bottom and a shelf at 1200; in the right bay a shelf at 1000, a wine rack on
// it up to the top and a hinged door in front. Tests add their own groups before realising.
#pragma once

#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/groups/CWineRack.h"

namespace lib3d::test {

class BayCabinetTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
    }

    // A composition of the kind, 1000 x 600 x 2000 at (1500, 1000) mm of the room.
    CComposeGroup& AddCabinet(std::string_view kind = "整体衣柜")
    {
        CComposeGroup& composition = AddComposition(kind);
        composition.placement.SizeX = 1000;
        composition.placement.SizeY = 600;
        composition.placement.SizeZ = 2000;
        composition.placement.PositionX = 1500;
        composition.placement.PositionY = 1000;
        return composition;
    }

    // A group of the kind (class Group) at the place, with W, H, D variables of its size.
    template <class Group = CGuiGroup>
    static Group& Place(CGuiGroup& parent, std::string_view kind, Vec3d at, Vec3d size)
    {
        auto owned = std::make_unique<Group>();
        Group& group = *parent.AddChild(std::move(owned));
        group.placement.ObjectName = std::string(kind);
        group.GoodsType = std::string(kind);
        group.placement.PositionX = at.x;
        group.placement.PositionY = at.y;
        group.placement.PositionZ = at.z;
        group.placement.SizeX = size.x;
        group.placement.SizeY = size.y;
        group.placement.SizeZ = size.z;
        group.AddVar("W", "宽度", "", size.x);
        group.AddVar("H", "高度", "", size.z);
        group.AddVar("D", "深度", "", size.y);
        return group;
    }

    static CPanelPart& Board(CGuiGroup& group, std::string_view name, Vec3d at, Vec3d size)
    {
        CPanelPart& board = AddPart(group, name, size.x, size.y, size.z);
        board.placement.PositionX = at.x;
        board.placement.PositionY = at.y;
        board.placement.PositionZ = at.z;
        return board;
    }

    // The body's five boards: the sides stand under the top, the bottom and back between them.
    CGuiGroup& AddBody(CGuiGroup& composition, double z = 0)
    {
        CGuiGroup& body = Place(composition, "柜体", {0, 0, z}, {1000, 600, 2000});
        Board(body, "顶板", {0, 0, 1982}, {1000, 600, 18});
        Board(body, "左侧板", {0, 0, 0}, {18, 600, 1982});
        Board(body, "右侧板", {982, 0, 0}, {18, 600, 1982});
        Board(body, "底板", {18, 0, 0}, {964, 600, 18});
        Board(body, "背板", {18, 0, 18}, {964, 9, 1964});
        return body;
    }

    void BuildCabinet()
    {
        cabinet = &AddCabinet();
        body = &AddBody(*cabinet);
        middle = &Place(*cabinet, "中竖板", {491, 9, 18}, {18, 591, 1964});
        Board(*middle, "中竖板", {0, 0, 0}, {18, 591, 1964});

        drawer = &Place<CDrawerUnit>(*cabinet, "抽屉", {18, 80, 18}, {473, 500, 300});
        Board(*drawer, "抽底板", {0, 0, 0}, {473, 482, 12});
        Board(*drawer, "面板", {0, 482, 0}, {473, 18, 300});
        leftShelf = &Place(*cabinet, "层板", {18, 9, 1200}, {473, 560, 18});
        Board(*leftShelf, "层板", {0, 0, 0}, {473, 560, 18});

        rightShelf = &Place(*cabinet, "层板", {509, 9, 1000}, {473, 560, 18});
        Board(*rightShelf, "层板", {0, 0, 0}, {473, 560, 18});
        rack = &Place<CWineRack>(*cabinet, "酒格架", {509, 9, 1018}, {473, 540, 964});
        rack->LayoutGrid();
        door = &Place<CPivotDoor>(*cabinet, "掩门", {509, 582, 18}, {473, 18, 1964});
        Board(*door, "门板", {0, 0, 0}, {473, 18, 1964});
        Board(*door, "门芯", {100, 18, 900}, {200, 10, 200});
    }

    void Realise(CComposeGroup& composition)
    {
        ASSERT_GT(Realiser().RealiseComposition(composition, false), 0);
    }

    // The scene point of a point (mm) in the composition's frame.
    static irr::core::vector3df At(const CGuiGroup& composition, Vec3d point)
    {
        const Vec3d room = composition.LocalToWorld(point);
        return PlanToScene(room.x, room.y, room.z);
    }

    CComposeGroup* cabinet = nullptr;
    CGuiGroup* body = nullptr;
    CGuiGroup* middle = nullptr;
    CDrawerUnit* drawer = nullptr;
    CGuiGroup* leftShelf = nullptr;
    CGuiGroup* rightShelf = nullptr;
    CWineRack* rack = nullptr;
    CPivotDoor* door = nullptr;
};

}  // namespace lib3d::test
