// The small accessors of the scene commands: transparency by material type, the VemoNum total
// of the listed nodes, and rotation angles read from matrices as they stand.
#include "lib3d/mesh/SceneAccessors.h"

#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <SMesh.h>
#include <gtest/gtest.h>

namespace lib3d {
namespace {

using irr::core::vector3df;

void ExpectAngles(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-3f);
}

TEST(SceneAccessors, TransparentTypes)
{
    const struct {
        std::uint32_t type;
        bool transparent;
    } cases[] = {{0, false}, {13, true}, {16, false}, {0xDFFFFFFF, true}, {0x8FFFFFFF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        quvavr::SMaterial material;
        material.MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(c.type);
        EXPECT_EQ(IsTransparentMaterialType(material), c.transparent);
    }
}

TEST(SceneAccessors, VemoNumTotalCountsNumbersOnly)
{
    const auto engine = quvavr::CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    std::vector<irr::scene::ISceneNode*> nodes;
    const char* const texts[] = {"3", "abc", "", "12x", nullptr};
    for (const char* text : texts) {
        quvavr::MeshNode* node = quvavr::AddMeshNode(engine->Scene(), mesh.get());
        if (text)
            quvavr::SetNodeText(node, "VemoNum", text);
        nodes.push_back(node);
    }
    EXPECT_EQ(TotalVemoNum(nodes), 15);
    EXPECT_EQ(TotalVemoNum(std::span(nodes).subspan(1, 2)), 0);
    EXPECT_EQ(TotalVemoNum({}), 0);
}

TEST(SceneAccessors, AnglesAreReadWithoutDividingOutTheScale)
{
    irr::core::matrix4 turn;
    turn.setRotationDegrees({0, 0, 90});
    ExpectAngles(RotationDegrees(turn), {0, 0, 90});
    // Turned 30 degrees about y and scaled by 2.5: the sine is read as it stands (-1.25,
    // held at -1), where Irrlicht's getRotationDegrees divides the scale out and finds 30.
    irr::core::matrix4 turnY;
    turnY.setRotationDegrees({0, 30, 0});
    irr::core::matrix4 scale;
    scale.setScale({2.5f, 2.5f, 2.5f});
    const vector3df angles = RotationDegrees(turnY * scale);
    EXPECT_NEAR(angles.Y, 90.0f, 1e-3f);
    EXPECT_NEAR((turnY * scale).getRotationDegrees().Y, 30.0f, 1e-3f);
    irr::core::matrix4 back;
    back.setRotationDegrees({0, -30, 0});
    ExpectAngles(RotationDegrees(back), {0, 330, 0});
}

TEST(SceneAccessors, CombinedRotation)
{
    ExpectAngles(CombinedRotationDegrees(irr::core::IdentityMatrix, irr::core::IdentityMatrix, {0, 0, 0}), {0, 0, 0});

    irr::core::matrix4 a;
    a.setRotationDegrees({0, 0, 30});
    a.setTranslation({5, 6, 7});  // translations take no part
    irr::core::matrix4 b;
    b.setRotationDegrees({0, 0, 20});
    ExpectAngles(CombinedRotationDegrees(a, b, {0, 0, 0}), {0, 0, 50});
    ExpectAngles(CombinedRotationDegrees(a, b, {1, 0, 0}), {0.6428f, 0.7660f, 50});

    // A turned to 90 degrees about y and B turning about z: the angles are added.
    irr::core::matrix4 upright;
    upright.setRotationDegrees({0, 90, 0});
    const vector3df ofA = RotationDegrees(upright);
    const vector3df ofB = RotationDegrees(b);
    ExpectAngles(CombinedRotationDegrees(upright, b, {0, 3, 0}), ofA + ofB + vector3df(3, 0, 0));
}

}  // namespace
}  // namespace lib3d
