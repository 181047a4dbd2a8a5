// The quantity rule: by node kind, then by the product's SubType and calculation method, for a
// box of w = 200, l = 100, h = 300 mm (a surface of 22 square scene units).
#include "lib3d/scene/reports/ProductQuantity.h"

#include "tests/support/ControllerScene.h"

namespace lib3d::test {
namespace {

using ProductQuantityTest = ControllerScene;

TEST_F(ProductQuantityTest, QuantityByKindAndMethod)
{
    struct Case {
        int kind;
        const char* info;
        float quantity;
    };
    const Case cases[] = {
        {3, "SubType=0&CompID=7", 0.06f},   // walls: w x h whatever the Info
        {1, "area=25", 25.0f},
        {2, "", 0.22f},                     // the world surface x 0.01
        {8, "SubType=0&CompID=7", 1.0f},
        {0, "SubType=2&area=7.5", 7.5f},
        {0, "SubType=2", 0.22f},            // the box's surface in m²
        {0, "SubType=0&CompID=5", 0.06f},
        {0, "SubType=0&CompID=6", 0.2f},
        {0, "SubType=0&CompID=7", 0.1f},
        {0, "SubType=0&CompID=8", 0.3f},
        {0, "SubType=0&CompID=9", 1.0f},
        {0, "SubType=0&CompID=10", 0.8f},
        {0, "SubType=0&CompID=11", 0.03f},
        {0, "SubType=0&CompID=12", 0.02f},
        {0, "SubType=0&CompID=13", 0.22f},
        {0, "SubType=0&CompID=16", 0.6f},
        {0, "SubType=0&CompID=19", 0.11f},
        {0, "SubType=0&CompID=25", 0.132f},
        {0, "SubType=0&jisuanfa=112", 0.02f},  // a method code is the rule's + 100
        {0, "SubType=0&jisuanfa=12", 1.0f},
        {0, "SubType=0&CompID=99", 1.0f},
        {0, "SubType=0", 1.0f},
        {0, "SubType=1&CompID=5", 1.0f},
        {4, "", 1.0f},
        // An area that is no finite number, or none a float holds, counts nothing.
        {1, "area=nan", 0.0f},
        {2, "area=1e39", 0.0f},
        {0, "SubType=2&area=-inf", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.info);
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {2, 3, 1});
        quvavr::SetNodeKind(node, c.kind);
        quvavr::SetNodeText(node, "Info", c.info);
        node->updateAbsolutePosition();
        EXPECT_NEAR(ComputeAreaByMethod(node), c.quantity, c.quantity * 1e-5f);
    }
    EXPECT_EQ(ComputeAreaByMethod(nullptr), 0.0f);
}

TEST(IndexOfTextTest, FirstEqualEntry)
{
    const std::vector<std::string> list = {"a", "b", "a"};
    EXPECT_EQ(IndexOfText(list, "a"), 0);
    EXPECT_EQ(IndexOfText(list, "b"), 1);
    EXPECT_EQ(IndexOfText(list, "ab"), -1);
    EXPECT_EQ(IndexOfText({}, ""), -1);
}

}  // namespace
}  // namespace lib3d::test
