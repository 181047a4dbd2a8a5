// A wardrobe template whose formulas give absurd or no numbers, brought by the plan: its parts
// stand finite within the range of a typed number, the room's light stays in the room, and the
// composition's save holds no "nan" or "inf".
#include "CabinetTrees.h"

#include "lib3d/commands/files/DefaultLights.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace lib3d::test {
namespace {

// A cabinet of four boards: one of height -1e300, one 1e300 mm below the floor, one of size and
// place 1e300, one whose width is "nan" (no variable) and whose height is 0/0.
constexpr const char* kHostileWardrobe = R"(<?xml version="1.0" encoding="UTF-8"?>
<ComposeGroup Name="坏衣柜" GoodsType="整体衣柜" GroupType="1">
  <VarList Name="参数列表">
    <Var Name="宽度" NickName="W" Value="1200"/><Var Name="高度" NickName="H" Value="2400"/>
    <Var Name="深度" NickName="D" Value="600"/>
  </VarList>
  <SingleGroup type="0" Name="柜体" GoodsType="柜体">
    <ObjectList Name="物体列表">
      <Object class="panel" Name="负板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="-1e300"/></Object>
      <Object class="panel" Name="沉板"><Var Name="pos_z" Value="-1e300"/><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="18"/></Object>
      <Object class="panel" Name="巨板"><Var Name="pos_x" Value="1e300"/><Var Name="size_x" Value="1e300"/><Var Name="size_y" Value="1e300"/><Var Name="size_z" Value="H"/></Object>
      <Object class="panel" Name="空板"><Var Name="size_x" Value="nan"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="0/0"/></Object>
    </ObjectList>
  </SingleGroup>
</ComposeGroup>
)";

bool Finite(const irr::core::vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

using HostileTemplateTest = CabinetTreeTest;

TEST_F(HostileTemplateTest, AbsurdFormulasRealiseFiniteAndSaveNoNanOrInf)
{
    const std::string file = files.path().toStdString() + "/坏衣柜.xml";
    std::ofstream(file, std::ios::binary) << kHostileWardrobe;
    BuildPlan("name=整体衣柜#1&qv2dname=衣柜1&XmlFile=" + file +
              "&xpos=50&ypos=10&zpos=0&width=60&length=30&zheight=2400&rot=0!");
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();

    std::vector<CCabinetPart*> parts;
    wardrobe.CollectParts(parts, "");
    ASSERT_EQ(parts.size(), 4u);
    for (const CCabinetPart* part : parts) {
        SCOPED_TRACE(part->placement.ObjectName);
        const ObjectPlacement& p = part->placement;
        for (const double value : {p.SizeX, p.SizeY, p.SizeZ, p.PositionX, p.PositionY, p.PositionZ})
            EXPECT_TRUE(std::isfinite(value) && std::fabs(value) <= kMaxRecordNumber) << value;
        ASSERT_NE(part->sceneNode, nullptr);
        const irr::core::aabbox3df box = WorldBox(*part->sceneNode);
        EXPECT_TRUE(Finite(box.MinEdge) && Finite(box.MaxEdge));
    }
    // The board of negative size has none: it is hidden.
    EXPECT_EQ(parts[0]->visible, 0);

    // The room's light, placed from the box of every node, stands at a finite place.
    SceneDocument& document = controller.session.document;
    document.lights.clear();
    document.mainLight = nullptr;
    if (!document.topCamera)
        document.topCamera = CreateCameraNode(Scene(), {0, 40, 0}, {0, 0, 0});
    controller.session.settings.sceneType = 0;
    controller.session.settings.roomCount = 1;
    PlaceDefaultLights(controller.session);
    ASSERT_FALSE(document.lights.empty());
    for (const SceneLight& light : document.lights) {
        EXPECT_TRUE(Finite(light.node->getPosition()));
        EXPECT_TRUE(Finite(light.record.Position));
    }

    const std::string saved = files.path().toStdString() + "/ComposeGroup1.xml";
    ASSERT_TRUE(wardrobe.SaveXml(saved));
    std::ostringstream text;
    text << std::ifstream(saved, std::ios::binary).rdbuf();
    std::string lower = text.str();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos) << text.str();
    EXPECT_EQ(lower.find("inf"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace lib3d::test
