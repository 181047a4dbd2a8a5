// Integrated-ceiling modules: tiling from the ceiling's corner keeps only whole cells inside the
// outline (an L-shaped ceiling too), alignment moves the ceiling's modules together, row and
// column copies stop at the outline; each is one undo step and copies drop plan name and NodeID.
#include "planmovie/model/CeilingModules.h"
#include "planmovie/model/PlanOutlines.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace planmovie;

class CeilingModulesTest : public testing::Test {
protected:
    void AddCeiling(const std::vector<PlanPoint>& outline)
    {
        PlanEdit edit(document, undo);
        (void)edit.Add(NewOutlineObject("实多义线#1", OutlineType::Ceiling, outline, true, {}));
        (void)edit.Commit();
    }
    ObjectId AddModule(PlanPoint at, double size = 30)
    {
        std::string error;
        PlanObject module;
        module.record = protocol::PlanRecord::Parse("name=充填矩形#1&qv2dname=灯板&layer=9999&xpos=" + std::to_string(at.x) +
                                          "&ypos=" + std::to_string(at.y) + "&width=" + std::to_string(size) +
                                          "&length=" + std::to_string(size) +
                                          "&zheight=10&zpos=2600&rot=0&NodeID=12&info=PartsNumber=DD1,SubType=1");
        EXPECT_TRUE(module.Refresh(error));
        PlanEdit edit(document, undo);
        const ObjectId id = edit.Add(std::move(module));
        (void)edit.Commit();
        return id;
    }
    std::set<std::pair<double, double>> Centres() const
    {
        std::set<std::pair<double, double>> centres;
        for (const PlanObject& object : document.Objects())
            if (IsModule(object))
                centres.insert({object.shape.box.centre.x, object.shape.box.centre.y});
        return centres;
    }

    PlanDocument document;
    UndoStack undo;
};

TEST_F(CeilingModulesTest, TilingFillsWholeCellsFromTheCorner)
{
    // 100 x 70: three by two cells of 30, the rest of the ceiling stays open.
    AddCeiling({{0, 0}, {100, 0}, {100, 70}, {0, 70}});
    const ObjectId module = AddModule({50, 50});
    (void)AddModule({80, 20});  // another of the ceiling's modules: replaced by the tiling
    EXPECT_EQ(TileModules(document, undo, module), 6u);
    EXPECT_EQ(Centres(), (std::set<std::pair<double, double>>{{15, 15}, {45, 15}, {75, 15}, {15, 45}, {45, 45}, {75, 45}}));
    const PlanObject& first = *document.Find(module);
    EXPECT_EQ(first.record.Value("qv2dname"), "灯板");  // the module itself takes the first cell
    for (const PlanObject& object : document.Objects())
        if (IsModule(object) && object.id != module) {
            EXPECT_FALSE(object.record.Has("qv2dname"));
            EXPECT_FALSE(object.record.Has("NodeID"));
            EXPECT_EQ(object.record.Value("info"), "PartsNumber=DD1,SubType=1");
            EXPECT_EQ(object.record.Value("layer"), "9999");
        }
    EXPECT_TRUE(undo.Undo(document));
    EXPECT_EQ(Centres(), (std::set<std::pair<double, double>>{{50, 50}, {80, 20}}));

    // An L-shaped ceiling: no cell in its notch.
    document.Clear();
    AddCeiling({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}});
    EXPECT_EQ(TileModules(document, undo, AddModule({10, 10})), 3u);
    EXPECT_EQ(Centres(), (std::set<std::pair<double, double>>{{15, 15}, {45, 15}, {15, 45}}));
    // Outside every ceiling: nothing.
    EXPECT_EQ(TileModules(document, undo, AddModule({200, 200})), 0u);
}

TEST_F(CeilingModulesTest, AlignmentAndLineCopies)
{
    AddCeiling({{0, 0}, {100, 0}, {100, 70}, {0, 70}});
    const ObjectId module = AddModule({50, 50});
    ASSERT_EQ(TileModules(document, undo, module), 6u);
    const std::pair<const char*, std::pair<double, double>> aligned[] = {
        {"right", {25, 15}}, {"bottom", {25, 25}}, {"left", {15, 25}}, {"top", {15, 15}},
        {"centerx", {20, 15}}, {"centery", {20, 20}},
    };
    for (const auto& [type, first] : aligned) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(AlignModules(document, undo, module, type));
        EXPECT_EQ(*Centres().begin(), first);
        EXPECT_EQ(Centres().size(), 6u);
    }
    EXPECT_FALSE(AlignModules(document, undo, module, "diagonal"));

    // Copies along a line, 10 mm apart (half a plan unit): towards +x, towards -y, a whole row.
    document.Clear();
    AddCeiling({{0, 0}, {100, 0}, {100, 70}, {0, 70}});
    const ObjectId single = AddModule({15, 55}, 20);
    EXPECT_EQ(CopyModuleLine(document, undo, single, true, 10, 0, 2), 3u);  // 35.5, 56, 76.5
    EXPECT_EQ(Centres().size(), 4u);
    EXPECT_TRUE(Centres().contains({76.5, 55}));
    EXPECT_EQ(CopyModuleLine(document, undo, single, false, 0, 0, 1), 2u);  // 35, 15
    EXPECT_TRUE(Centres().contains({15, 15}));
    EXPECT_TRUE(undo.Undo(document));
    EXPECT_EQ(CopyModuleLine(document, undo, single, false, 0, 0, 2), 0u);  // no room below
    // A whole row starts 100 mm from the ceiling's left side, the module first.
    EXPECT_EQ(CopyModuleLine(document, undo, single, true, 0, 100, 0), 3u);
    EXPECT_EQ(document.Find(single)->shape.box.centre, (PlanPoint{15, 55}));
}

}  // namespace
