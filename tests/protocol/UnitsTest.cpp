// A conversion gives the same bits as the product it replaces: a float times the float factor, a
// double times the double factor, never widened or narrowed on the way, so that saved scenes and
// the texts sent to the host do not move by a last digit.
#include "protocol/Units.h"

#include <vector3d.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <type_traits>

namespace {

using namespace protocol;

static_assert(std::is_same_v<decltype(MmToScene(1.0f)), float>);
static_assert(std::is_same_v<decltype(MmToScene(1.0)), double>);
static_assert(std::is_same_v<decltype(MmToScene(1)), double>);
static_assert(std::is_same_v<decltype(SceneToMm<double>(1.0f)), double>);
static_assert(std::is_same_v<decltype(MmToScene(irr::core::vector3df())), irr::core::vector3df>);
static_assert(std::is_same_v<decltype(MmToPixels(1, 2.0f)), float>);
static_assert(std::is_same_v<decltype(PixelsToMm(1.0, 2.0f)), double>);

constexpr float kFloats[] = {0.0f, 1.0f, -0.5f, 12.34f, 33.3f, 1234.0f, 2799.99f, 1e-3f, 7.77e5f};

TEST(UnitsTest, ConversionsKeepTheBitsOfTheHandWrittenProducts)
{
    for (const float f : kFloats) {
        SCOPED_TRACE(f);
        const double d = static_cast<double>(f) * 1.37;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(MmToScene(f)), std::bit_cast<std::uint32_t>(f * 0.01f));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SceneToMm(f)), std::bit_cast<std::uint32_t>(f * 100.0f));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(MmToPlanUnits(f)), std::bit_cast<std::uint32_t>(f * 0.05f));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlanUnitsToScene(f)), std::bit_cast<std::uint32_t>(0.2f * f));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SceneToMm<double>(f)), std::bit_cast<std::uint64_t>(f * 100.0));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(MmToScene(d)), std::bit_cast<std::uint64_t>(d * 0.01));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(PlanUnitsToMm(d)), std::bit_cast<std::uint64_t>(20.0 * d));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(SceneToPlanUnits(d)), std::bit_cast<std::uint64_t>(-5.0 * -d));
        const auto whole = static_cast<int>(f);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(MmToScene(whole)), std::bit_cast<std::uint64_t>(0.01 * whole));
        const irr::core::vector3df v(f, -f, 3.0f * f);
        const irr::core::vector3df scene = MmToScene(v);
        EXPECT_TRUE(scene.X == v.X * 0.01f && scene.Y == v.Y * 0.01f && scene.Z == v.Z * 0.01f);
    }
}

// Canvas scales as scenes, files and outlines give them: a whole number length over a float scale
// is a float quotient, as the canvas and its files have always truncated it.
TEST(UnitsTest, PixelConversionsKeepTheBitsAtTheGivenScale)
{
    for (const float scale : {1.0f, 2.0f, 2.5f, 3.0f, 7.3f}) {
        for (const float f : kFloats) {
            SCOPED_TRACE(testing::Message() << f << " at " << scale);
            const auto whole = static_cast<int>(f);
            const double d = f;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(MmToPixels(whole, scale)), std::bit_cast<std::uint32_t>(whole / scale));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(PixelsToMm(whole, scale)), std::bit_cast<std::uint32_t>(scale * whole));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(MmToPixels(d, double(scale))), std::bit_cast<std::uint64_t>(d / scale));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(PixelsToMm(d, scale)), std::bit_cast<std::uint64_t>(d * scale));
        }
    }
}

}  // namespace
