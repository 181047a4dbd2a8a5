// Material, picture and outline tests: texture repeats follow the node's scale on the two axes
// of its face, pixels count as opaque by their alpha, points lie inside by the even-odd rule,
// and file names are made ASCII from their GBK bytes.
#include "NullScene.h"

#include <ILightSceneNode.h>
#include "lib3d/scene/SurfaceTests.h"

#include <QImage>

namespace {

using namespace lib3d;
using irr::core::vector2df;
using irr::core::vector3df;

class SurfaceTestsTest : public test::NullScene {};

TEST_F(SurfaceTestsTest, TextureScaleFollowsTheFaceAxes)
{
    struct Case {
        vector3df max;  // the box from the origin
        vector2df expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, {2, 3}},        // a cube: no axis strictly thinnest
        {{1, 1, 0.1f}, {2, 3}},     // thin in z
        {{1, 0.1f, 1}, {2, 4}},     // thin in y
        {{0.1f, 1, 1}, {4, 3}},     // thin in x
        {{1, 0.1f, 0.1f}, {2, 3}},  // two axes tie for thinnest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max.X * 100 + c.max.Y * 10 + c.max.Z);
        quvavr::MeshNode* node = AddBox({0, 0, 0}, c.max);
        node->setScale({2, 3, 4});
        EXPECT_EQ(TextureScaleOfNode(node, 0), vector2df(1, 1));
        node->Materials()[0].KeepPictureSize = true;
        EXPECT_EQ(TextureScaleOfNode(node, 0), c.expected);
        EXPECT_EQ(TextureScaleOfNode(node, 1), vector2df(1, 1));
    }
}

TEST_F(SurfaceTestsTest, SingleAlphaMaterialNode)
{
    quvavr::MeshNode* node = AddBox();
    node->Materials()[0].MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
    EXPECT_FALSE(IsSingleAlphaMaterialNode(node));
    node->Materials()[0].KeepPictureSize = true;
    EXPECT_TRUE(IsSingleAlphaMaterialNode(node));
    quvavr::MeshNode* two = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    for (quvavr::SMaterial& m : two->Materials()) {
        m.MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
        m.KeepPictureSize = true;
    }
    EXPECT_FALSE(IsSingleAlphaMaterialNode(two));
    EXPECT_FALSE(IsSingleAlphaMaterialNode(Scene().addLightSceneNode()));
}

TEST(SurfaceTests, PixelsAndPolygons)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, 0x00FFFFFF);
    picture.setPixel(1, 0, 0x01000000);
    EXPECT_FALSE(IsBitmapPixelOpaque(picture, 0, 0));
    EXPECT_TRUE(IsBitmapPixelOpaque(picture, 1, 0));
    EXPECT_FALSE(IsBitmapPixelOpaque(picture, 2, 0));
    EXPECT_FALSE(IsBitmapPixelOpaque(QImage(), 0, 0));

    const Point2d ell[] = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    EXPECT_TRUE(IsPointInPolygon(ell, 0.5, 3));
    EXPECT_TRUE(IsPointInPolygon(ell, 3, 0.5));
    EXPECT_FALSE(IsPointInPolygon(ell, 3, 3));
    // Two overlapping squares in one outline: the overlap is covered twice, so even-odd puts it
    // outside.
    const Point2d twice[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}};
    EXPECT_TRUE(IsPointInPolygon(twice, 0.5, 0.5));
    EXPECT_TRUE(IsPointInPolygon(twice, 3.5, 3.5));
    EXPECT_FALSE(IsPointInPolygon(twice, 2, 2));
    EXPECT_FALSE(IsPointInPolygon({}, 0, 0));
}

TEST(SurfaceTests, HexEscapeWritesGbkBytes)
{
    EXPECT_EQ(HexEscapeNonAscii("wood-01.jpg"), "wood-01.jpg");
    EXPECT_EQ(HexEscapeNonAscii("中a.jpg"), "d6d0a.jpg");  // 中 is D6 D0 in GBK
}

}  // namespace
