// The object panels' rules: the property panel sits beside the selection point on the side it
// came from with its pointer toward it; each object gets the panel and toolbar buttons that fit
// it; the material panel's sizes.
#include "designer/ObjectPanelRules.h"
#include "designer/Upubfuntion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designer {
namespace {

// The point's place relative to the anchor is judged for x and y separately, so one point per
// quadrant covers every combination. Right of the anchor the panel moves left by 360, below it the
// panel moves up by 282, and otherwise that coordinate stays the point's own: (900, 100) gives
// (540, 100) and (100, 700) gives (100, 418).
TEST(ObjectPanelRules, PanelGoesToTheQuadrantAndThePointerPointsBack)
{
    const QPoint anchor(600, 400);
    struct Case {
        QPoint at;
        QPoint panel;
        QPoint pointer;
        // Compared in order, not as a set: the second point is the tip, in the corner of the
        // 50-pixel pointer square nearest the selection point.
        std::array<QPoint, 4> points;
    };
    const std::vector<Case> cases{
        // Lower right: above and left of the point, pointer at the lower right corner.
        {{900, 700}, {900 - 360, 700 - 282}, {309, 232}, {{{0, 0}, {49, 49}, {0, 24}, {0, 49}}}},
        {{900, 100}, {540, 100}, {309, 0}, {{{0, 49}, {49, 0}, {0, 24}, {0, 0}}}},
        {{100, 100}, {100, 100}, {1, 0}, {{{49, 49}, {0, 0}, {49, 24}, {49, 0}}}},
        {{100, 700}, {100, 418}, {1, 232}, {{{49, 0}, {0, 49}, {49, 24}, {49, 49}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        const PopPlacement placed = PlacePop(c.at, anchor);
        EXPECT_EQ(placed.panel, c.panel);
        EXPECT_EQ(placed.pointer, c.pointer);
        // The outline is worked out from the pointer's position alone, so that position must be
        // enough to tell which corner holds the tip.
        EXPECT_EQ(PointerPoints(placed.pointer), c.points);
    }
    // The tip of the lower-right pointer lies at the selection point.
    const PopPlacement lowerRight = PlacePop({900, 700}, anchor);
    // 540 + 309 + 49 = 898 and 418 + 232 + 49 = 699, so the tip ends two pixels left of the point
    // and one above it.
    EXPECT_EQ(lowerRight.panel + lowerRight.pointer + QPoint(49, 49), QPoint(898, 699));
    // So it does on a shorter body (no product rows).
    const PopPlacement shorter = PlacePop({900, 700}, anchor, 158);
    // With a body height of 158 the panel's and the pointer's y must still add up to 650, or the
    // tip would leave the point.
    EXPECT_EQ(shorter.panel + shorter.pointer + QPoint(49, 49), QPoint(898, 699));
}

TEST(ObjectPanelRules, PriceLabel)
{
    EXPECT_EQ(PriceLabel("12.5"), "价格：12.50");
    EXPECT_EQ(PriceLabel(""), "价格：");
    // Not a number: shown as given instead of stopping the filling.
    EXPECT_EQ(PriceLabel("面议"), "价格：面议");
}

TEST(ObjectPanelRules, PanelButtonsByNodeTypeInBothViews)
{
    // Walls, floors and rooms are no products; 长 is a wall's length along it (its `width`) and a
    // piece's longer side.
    struct Case {
        const char* text;
        int view;
        // Expected only in view 2, the plan; the same node types give an empty caption in view 3.
        const char* caption;
        bool preview;
        // Differs from the preview flag only for nodetype 2 with objtype 3, which is a product but
        // has no 3D preview.
        bool product;
        // A wall has it even without sizes. A piece needs a width greater than its length: 2250 by
        // 900 sets it, while 1800 by 2000 or missing sizes do not. A floor of 5000 by 4000 stays
        // without it.
        bool lengthFromWidth;
    };
    const std::vector<Case> cases{
        {"nodetype=3", 2, "墙体参数", false, false, true},
        {"nodetype=1", 2, "地面参数", false, false, false},
        {"nodetype=4", 2, "门窗参数", true, true, false},
        {"objname=roomobj_2&nodetype=5", 2, "房间参数", false, false, false},
        {"nodetype=2&objtype=3", 2, "收边参数", false, true, false},
        {"nodetype=2&objtype=2", 2, "", true, true, false},
        {"nodetype=0", 2, "", true, true, false},
        {"nodetype=3", 3, "", false, false, true},
        {"nodetype=0", 3, "", true, true, false},
        {"nodetype=2", 3, "", true, true, false},
        {"nodetype=4", 3, "", true, true, false},
        {"nodetype=1", 3, "", false, false, false},
        {"nodetype=0&width=2250&length=900", 2, "", true, true, true},
        {"nodetype=0&width=1800&length=2000", 2, "", true, true, false},
        {"nodetype=4&width=900&length=240", 2, "门窗参数", true, true, true},
        {"nodetype=0&width=2250&length=900", 3, "", true, true, true},
        {"nodetype=1&width=5000&length=4000", 2, "地面参数", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " view " + std::to_string(c.view));
        const PopButtons buttons = PopButtonsFor(c.text, c.view);
        EXPECT_EQ(buttons.propCaption, c.caption);
        EXPECT_EQ(buttons.preview3d, c.preview);
        EXPECT_EQ(buttons.product, c.product);
        EXPECT_EQ(buttons.lengthFromWidth, c.lengthFromWidth);
    }
}

std::string Shown(const ToolButtonSet& set)
{
    // The order must match the indexes of ToolButtonSet::visible, since a name is found by
    // position only. A larger ToolButtonCount would still compile and leave null entries at the
    // end, so a new button needs its name here.
    static constexpr std::array<const char*, ToolButtonCount> Hints{
        "详情", "复制", "旋转", "删除", "镜像", "颜色", "材料", "开关",
        "装饰线", "离墙距离", "铺贴设计", "门窗套", "生成吊顶", "放置", "装饰线设置"};
    std::string names;
    for (std::size_t i = 0; i < ToolButtonCount; ++i) {
        if (set.visible[i])
            names += std::string(names.empty() ? "" : " ") + Hints[i];
    }
    return names;
}

TEST(ObjectPanelRules, ToolbarButtonsBySelection)
{
    struct Case {
        const char* selection;
        int view;
        const char* buttons;
        // Follows from the number of visible buttons, 37 for each plus 4: three give 115, five
        // give 189 and eight give 300.
        int width;
        // Filled in exactly the cases that show 放置; the material category can also stand alone, as
        // for nodetype 5 in 3D.
        const char* modelCategory;
        const char* materialCategory;
    };
    const std::vector<Case> cases{
        {"nodetype=3&ObjName=墙1", 3, "详情 颜色 材料 铺贴设计 放置", 189, "饰品", "18"},
        {"nodetype=2&ObjName=顶面1", 3, "详情 删除 颜色 材料 铺贴设计 生成吊顶 放置", 263, "吊灯", "18"},
        {"nodetype=1", 3, "详情 颜色 材料 铺贴设计 放置", 189, "家具", "104"},
        {"nodetype=1", 2, "详情 删除 材料 放置", 152, "家具", "104"},
        {"nodetype=2", 2, "详情 复制 删除 离墙距离", 152, "", ""},
        {"nodetype=4", 3, "详情 复制 删除 镜像 材料 门窗套", 226, "", ""},
        {"nodetype=4&objname=平开门1", 2, "详情 复制 旋转 删除", 152, "", ""},
        {"nodetype=5", 3, "详情 复制 旋转 删除 镜像 材料", 226, "", "104"},
        {"nodetype=16", 3, "详情 删除 材料 装饰线 装饰线设置", 189, "", ""},
        {"nodetype=10&ObjName=窗灯", 3, "详情 复制 删除 镜像 材料 开关 门窗套", 263, "", ""},
        {"nodetype=10&ObjName=吊灯", 3, "详情 复制 旋转 删除 镜像 材料 开关 离墙距离", 300, "", ""},
        {"nodetype=11", 3, "详情 删除 颜色", 115, "", ""},
        {"nodetype=0&width=1200&length=300&height=2000", 3, "详情 复制 旋转 删除 镜像 材料 离墙距离 门窗套", 300, "", ""},
        {"nodetype=0&width=500&length=300&height=2000", 3, "详情 复制 旋转 删除 镜像 材料 离墙距离", 263, "", ""},
        {"ObjName=物体", 2, "详情 复制 旋转 删除", 152, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " view " + std::to_string(c.view));
        const ToolButtonSet set = ToolButtonsFor(c.selection, c.view);
        EXPECT_EQ(Shown(set), c.buttons);
        EXPECT_EQ(set.Width(), c.width);
        EXPECT_EQ(set.modelCategory, c.modelCategory);
        EXPECT_EQ(set.materialCategory, c.materialCategory);
    }
    // A nodetype that is no number throws, whereas a selection without one, like the last case
    // above, still gets a plain set of buttons.
    EXPECT_THROW((void)ToolButtonsFor("nodetype=x", 3), EConvertError);
}

TEST(ObjectPanelRules, MaterialCategoryOfThe3dMaterialButton)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"1", "地面材料"}, {"5", "地面材料"}, {"4", "地面材料"}, {"3", "墙面材料"},
        {"2", "装饰材料"}, {"14", "装饰材料"}, {"17", "装饰材料"}, {"0", ""}, {"10", ""}, {"18", ""}};
    for (const auto& [type, category] : cases) {
        SCOPED_TRACE(type);
        // An empty string in the table stands for a node type without a category, because value_or
        // turns a missing result into one.
        EXPECT_EQ(MaterialCategoryFor(type).value_or(""), category);
    }
}

TEST(ObjectPanelRules, MaterialSizes)
{
    EXPECT_EQ(MaterialThumbnailSize({1024, 768}), QSize(512, 384));
    EXPECT_EQ(MaterialThumbnailSize({300, 200}), QSize(300, 200));
    // The longer side is brought down to 512 and the other follows in proportion, its fraction
    // dropped: 333 * 512 / 1000 = 170.496 gives 170. The 300 by 200 picture above already fits and
    // is not enlarged.
    EXPECT_EQ(MaterialThumbnailSize({1000, 333}), QSize(512, 170));
    // 600 / 72 * 25.4 = 211.67, cut to 211 rather than rounded.
    EXPECT_EQ(PixelsToMillimetres(600, 72), 211);
    // 2835 dots per metre times 0.0254 is about 72.009 dots per inch, so a resolution that is not
    // whole must give the same size.
    EXPECT_EQ(PixelsToMillimetres(600, 2835 * 0.0254), 211);
    // A picture without a resolution gets size 0 instead of a division by zero.
    EXPECT_EQ(PixelsToMillimetres(600, 0), 0);
}

}  // namespace
}  // namespace designer
