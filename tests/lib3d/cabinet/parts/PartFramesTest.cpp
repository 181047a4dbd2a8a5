// Part frames chain part, group and composition (never a fourth level); the inverse brings
// a point back within 32-bit float precision.
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/PartFrames.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

void ExpectNear(const Vec3d& actual, const Vec3d& expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void Place(CCabinetPart& part, Vec3d position, double rotationZ, double rotationX = 0)
{
    part.placement.PositionX = position.x;
    part.placement.PositionY = position.y;
    part.placement.PositionZ = position.z;
    part.placement.RotationZ = rotationZ;
    part.RotationX = rotationX;
}

TEST(PartFramesTest, LevelsChainUpToTheComposition)
{
    CGuiGroup composition;
    Place(composition, {1000, 0, 0}, 90);

    // One level: turned by the part's rotation, then moved.
    CPanelPart alone;
    Place(alone, {100, 200, 300}, 90);
    ExpectNear(PartPointToWorld(alone, {1, 0, 0}), {100, 201, 300});
    // A turn about x of 90 degrees takes the plan's y to the vertical (downwards, as the
    // engine's rotation about its x axis turns).
    Place(alone, {0, 0, 0}, 0, 90);
    ExpectNear(PartPointToWorld(alone, {0, 10, 0}), {0, 0, -10});

    CGuiGroup* g = composition.AddChild(std::make_unique<CGuiGroup>());
    Place(*g, {100, 0, 0}, 0);
    CPanelPart* p = g->AddChild(std::make_unique<CPanelPart>());
    Place(*p, {10, 20, 30}, 0);

    ExpectNear(PartPointToWorld(composition, {1, 0, 0}), {1000, 1, 0});
    // Group in the composition: (100, 0, 0) turned by 90 degrees, then moved.
    ExpectNear(PartPointToWorld(*g, {0, 0, 0}), {1000, 100, 0});
    ExpectNear(PartPointToWorld(*p, {0, 0, 0}), {980, 110, 30});

    // Nested deeper: the composition above the third level is not applied.
    CGuiGroup* inner = g->AddChild(std::make_unique<CGuiGroup>());
    CPanelPart* deep = inner->AddChild(std::make_unique<CPanelPart>());
    Place(*deep, {1, 2, 3}, 0);
    Place(*inner, {10, 0, 0}, 0);
    ExpectNear(PartPointToWorld(*deep, {0, 0, 0}), {111, 2, 3});
}

TEST(PartFramesTest, InverseAndMappingReturnThePoint)
{
    CGuiGroup composition;
    Place(composition, {1234.5, -300, 80}, 33, 5);
    CGuiGroup* group = composition.AddChild(std::make_unique<CGuiGroup>());
    Place(*group, {600, 20, 0}, -12);
    group->RotationY = 7;
    CPanelPart* a = group->AddChild(std::make_unique<CPanelPart>());
    Place(*a, {18, 0, 300}, 90);
    CPanelPart* b = group->AddChild(std::make_unique<CPanelPart>());
    Place(*b, {400, 10, 720}, 0);

    const Vec3d q{12.5, 250, 9};
    ExpectNear(WorldPointToPart(*a, PartPointToWorld(*a, q)), q, 5e-3);
    ExpectNear(WorldToPartFrame(*a, PartFrameToWorld(*a, q)), q, 5e-3);
    ExpectNear(a->MapPointToPart(q, *a), q, 5e-3);  // without a scene, the same routines
    // A point of a in b's frame, through the room.
    ExpectNear(a->MapPointToPart({0, 0, 0}, *b), b->WorldToLocal(a->LocalToWorld({0, 0, 0})), 5e-3);

    irr::core::matrix4 singular;
    singular.makeIdentity();
    singular[0] = 0;
    const irr::core::matrix4 before = singular;
    EXPECT_FALSE(InvertMatrixInPlace(singular));
    EXPECT_EQ(singular, before);
}

}  // namespace
}  // namespace lib3d
