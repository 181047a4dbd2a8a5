// Modules in a bay on the null-driver room: a composition template is refused in a bay more
// than 36 mm outside its width bounds; a module clears the bay's function parts but for doors,
// edgings, the body and those centred on its sides, then fits its own groups in, dropping those
// too high or past the bay. Side columns take only their allowed widths and widen the wardrobe.
#include "lib3d/commands/cabinet/BayModules.h"
#include "lib3d/commands/cabinet/SideColumnWidths.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include <fstream>
#include <memory>
#include <string>

namespace lib3d::test {
namespace {

class BayModulesTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        host = std::make_unique<SessionCabinetHost>(controller.session);
        context = std::make_unique<CabinetCommandContext>(CabinetCommandContext{
            *host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false});
    }

    // A text file in the temporary folder: its whole path.
    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = files.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A wardrobe whose body has one bay from x 18 of the given width (a middle side ends it).
    void BuildBay(double width)
    {
        BuildPlan();
        cabinet = &AddCabinet();
        body = &AddBody(*cabinet);
        Board(*body, "中侧板", {18 + width, 0, 18}, {18, 600, 1964});
        Realise(*cabinet);
    }

    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (std::size_t i = 0; i < cabinet->ChildCount(); ++i)
            kinds.push_back(AsGroup(cabinet->Child(i))->GoodsType);
        return kinds;
    }

    std::unique_ptr<SessionCabinetHost> host;
    std::unique_ptr<CabinetCommandContext> context;
};

// A board so that a cabinet is not empty.
constexpr const char* kModuleBoard =
    R"(<ObjectList><Object class="panel" Name="板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/>)"
    R"(<Var Name="size_z" Value="18"/></Object></ObjectList>)";

std::string ShelfTemplate(const std::string& bounds)
{
    return R"(<ComposeGroup Name="层板组" GoodsType="整体衣柜">
  <VarList><Var Name="宽度" NickName="W" Value="800" )" + bounds + R"(/><Var NickName="H" Value="2000"/>
    <Var NickName="D" Value="500"/><Var NickName="TL" Value="18"/><Var NickName="TR" Value="18"/></VarList>
  <SingleGroup type="0" Name="柜体" GoodsType="柜体">)" + kModuleBoard + R"(</SingleGroup>
  <SingleGroup type="4" Name="柜脚" GoodsType="柜脚" x="0" z="0" width="50" depth="50" height="18">)" + std::string(kModuleBoard) + R"(</SingleGroup>
  <SingleGroup type="2" Name="层板" GoodsType="层板" xpos="0" zpos="800">
    <VarList><Var NickName="W" Value="W"/></VarList>
    <SingleGroup GoodsType="层板"><VarList><Var NickName="W" Value="100"/><Var NickName="D" Value="500"/></VarList>)" +
           kModuleBoard + R"(</SingleGroup>
  </SingleGroup>
</ComposeGroup>)";
}

TEST_F(BayModulesTest, ATemplateFitsABayWithin36MmOfItsWidthBounds)
{
    const struct {
        double bay;
        const char* bounds;
        const char* message;  // none: it loads
    } cases[] = {
        {564, R"(Min="600")", nullptr},
        {563, R"(Min="600")", "软件提示:宽度小于柜体最小值。"},
        {936, R"(Max="900")", nullptr},
        {937, R"(Max="900")", "软件提示:宽度大于柜体最大值。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bay);
        const std::string path = WriteFile("层板组.xml", ShelfTemplate(c.bounds));
        BuildBay(c.bay);
        ui.ClearRecords();
        const auto drop = At(*cabinet, {18 + c.bay / 2, 300, 1500});
        EXPECT_EQ(LoadCompositionIntoBay(*context, *body, drop, path), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(Kinds(), (std::vector<std::string>{"柜体"}));
            continue;
        }
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        // The shelf alone came in: no body and no feet, as wide as the bay and at its left side.
        ASSERT_EQ(Kinds(), (std::vector<std::string>{"柜体", "层板"}));
        const CGuiGroup& shelf = *AsGroup(cabinet->Child(1));
        EXPECT_NEAR(shelf.placement.PositionX, 18, 0.01);
        EXPECT_NEAR(shelf.placement.SizeX, c.bay, 0.01);
        EXPECT_EQ(shelf.fx, "");
        EXPECT_EQ(shelf.fsx, "");
        EXPECT_NE(shelf.nodeGroup, nullptr);
    }
    // A file that does not load changes nothing (the last bay was refused and is empty).
    EXPECT_FALSE(LoadCompositionIntoBay(*context, *body, At(*cabinet, {300, 300, 1500}), files.path().toStdString() + "/无.xml"));
    EXPECT_FALSE(LoadModuleIntoBay(*context, *body, files.path().toStdString() + "/无.xml", At(*cabinet, {300, 300, 1500})));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"柜体"}));
}

TEST_F(BayModulesTest, AModuleClearsItsBayButForDoorsEdgingsAndTheBody)
{
    BuildCabinet();
    // The body's own middle side bounds the bays, as in a wardrobe from a template.
    Board(*body, "中侧板", {491, 0, 18}, {18, 600, 1964});
    // In the right bay (x 509 to 982) beside the door: a sliding door, an edging and a drawer
    // centred on the bay's left side.
    Place(*cabinet, "移门", {509, 590, 18}, {473, 10, 1964});
    Board(*AsGroup(cabinet->Child(cabinet->ChildCount() - 1)), "门板", {0, 0, 0}, {473, 10, 1964});
    Place(*cabinet, "柱包边", {600, 0, 18}, {50, 20, 1964});
    Board(*AsGroup(cabinet->Child(cabinet->ChildCount() - 1)), "包边", {0, 0, 0}, {50, 20, 1964});
    CGuiGroup& onLine = Place(*cabinet, "抽屉", {459, 80, 400}, {100, 400, 200});
    Board(onLine, "面板", {0, 0, 0}, {100, 18, 200});
    Realise(*cabinet);

    // Three shelves: one in the bay, one above the wardrobe and one reaching past the bay.
    const auto item = [](const char* name, const char* x, const char* z) {
        return std::string(R"(<SingleGroup type="2" Name=")") + name + R"(" GoodsType="层板" xpos=")" + x + R"(" zpos=")" +
               z + R"("><SingleGroup GoodsType="层板"><VarList><Var NickName="W" Value="300"/><Var NickName="D" Value="500"/>)"
               R"(</VarList>)" + kModuleBoard + "</SingleGroup></SingleGroup>";
    };
    const std::string module = R"(<ManyGroup Name="模" GoodsType="模组" Left="100">)" + item("新层板", "100", "600") +
                               item("太高", "100", "2100") + item("出界", "500", "600") + "</ManyGroup>";
    const std::string path = WriteFile("模组.xml", module);
    ASSERT_TRUE(LoadModuleIntoBay(*context, *rightShelf, path, At(*cabinet, {700, 300, 1500})));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"柜体", "中竖板", "抽屉", "层板", "掩门", "移门", "柱包边", "抽屉", "层板"}));
    EXPECT_EQ(cabinet->Child(3), leftShelf);  // the left bay is untouched
    const CGuiGroup& shelf = *AsGroup(cabinet->Child(8));
    EXPECT_EQ(shelf.placement.ObjectName, "新层板");
    EXPECT_NEAR(shelf.placement.PositionX, 509, 0.01);  // the bay's left side less the module's
    EXPECT_NEAR(shelf.placement.SizeX, 473, 0.01);      // fitted to the bay
    EXPECT_NE(shelf.nodeGroup, nullptr);

    // A group outside every composition has no bay.
    CGuiGroup loose;
    EXPECT_FALSE(LoadModuleIntoBay(*context, loose, path, At(*cabinet, {700, 300, 1500})));
}

TEST_F(BayModulesTest, SideColumnsTakeTheirAllowedWidths)
{
    cabinet = &AddCabinet();
    cabinet->placement.SizeX = 2000;
    cabinet->variables = {{"W", "宽度", "", 2000, "", "", "", ""}, {"H", "高度", "", 2000, "", "", "", ""},
                          {"D", "深度", "", 600, "", "", "", ""}};
    CGuiGroup& left = Place(*cabinet, "侧饰柱", {0, 0, 0}, {125, 600, 2000});
    Board(left, "柱", {0, 0, 0}, {125, 600, 2000});
    CGuiGroup& right = Place(*cabinet, "侧饰柱", {1875, 0, 0}, {125, 600, 2000});
    Board(right, "柱", {0, 0, 0}, {125, 600, 2000});
    Realise(*cabinet);
    const auto var = [this](const char* name) {
        double value = -1;
        return cabinet->GetVarValue(name, value) ? value : -1;
    };

    const struct {
        const char* style;
        CGuiGroup* column;
        const char* param;
        bool answer;
        double width;  // the composition's W afterwards
    } steps[] = {
        {"StyleType=2", &left, "W,68", false, 2000},
        {"StyleType=2", &left, "W,182", true, 2057},   // 182 - 125 + 2000
        {"StyleType=1", &right, "W,68", true, 2000},   // 68 - 125 + 2057
        {"StyleType=1", &right, "W,100", false, 2000},
        {"", &right, "X,1", true, 2000},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.style) + " " + step.param);
        cabinet->placement.SpareText = step.style;
        EXPECT_EQ(SetSideColumnParam(*context, *step.column, step.param), step.answer);
        EXPECT_EQ(var("W"), step.width);
        EXPECT_EQ(cabinet->placement.SizeX, step.width);
    }
    EXPECT_EQ(var("TL"), 182);
    EXPECT_EQ(var("TR"), 68);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"提示:单女房侧饰柱宽度只能是125或182", "提示:一字柜侧饰柱宽度只能是68、125或182"}));

    EXPECT_TRUE(SetSideColumnParam(*context, left, "D,600"));
    EXPECT_EQ(var("TZ"), 600);
    EXPECT_EQ(left.placement.SizeY, 600);

    // TL 150 beside a column 125 wide makes a wardrobe 2000 wide 2025 wide.
    cabinet->SetVarValue("W", 2000);
    cabinet->placement.SizeX = 2000;
    left.placement.SizeX = 125;
    EXPECT_TRUE(SetCompositionSideThickness(*context, *cabinet, "TL", 150));
    EXPECT_EQ(var("W"), 2025);
    EXPECT_EQ(var("TL"), 150);
    EXPECT_TRUE(SetCompositionSideThickness(*context, *cabinet, "T", 1));

    cabinet->GoodsType = "转角柜";
    EXPECT_TRUE(SetSideColumnParam(*context, right, "W,300"));
    EXPECT_EQ(var("WZ"), 300);
}

}  // namespace
}  // namespace lib3d::test
