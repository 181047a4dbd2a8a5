// Material, node-count and rotation services of the scene commands.
#include "lib3d/mesh/SceneAccessors.h"

#include "lib3d/mesh/MeshBufferAccess.h"

#include "platform/text/Numbers.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// The matrix is taken by value, so the caller's keeps its translation.
irr::core::matrix4 WithoutTranslation(irr::core::matrix4 matrix)
{
    matrix[12] = matrix[13] = matrix[14] = 0.0f;
    return matrix;
}

// The angles passed in come from asin and atan2 and lie within half a turn of 0, so adding 360
// once is enough: -90 becomes 270.
double Degrees(double radians)
{
    const double degrees = radians * kDegreesPerRadian;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace

bool IsTransparentMaterialType(const quvavr::SMaterial& material)
{
    return quvavr::IsTransparentMaterialType(material.MaterialType);
}

int TotalVemoNum(std::span<irr::scene::ISceneNode* const> nodeList)
{
    int total = 0;
    for (const irr::scene::ISceneNode* node : nodeList) {
        const std::string text = quvavr::GetNodeText(node, "VemoNum");
        if (!text.empty())
            total += platform::text::ParseInt(text);
    }
    return total;
}

irr::core::vector3df RotationDegrees(const irr::core::matrix4& m)
{
    // Rounding can put the sine a hair beyond 1.
    const double y = -std::asin(std::clamp(double(m[2]), -1.0, 1.0));
    // The asin result lies between -90 and 90 degrees, so its cosine is not negative and dividing
    // by it below leaves the atan2 quadrants unchanged.
    const double c = std::cos(y);
    double x = 0.0;
    double z = 0.0;
    if (std::fabs(c) > 0.0005) {
        x = std::atan2(m[6] / c, m[10] / c);
        z = std::atan2(m[1] / c, m[0] / c);
    } else {
        // With y this close to a quarter turn, x and z turn about the same line and only their
        // combination is determined. x stays 0 and z takes all of it.
        z = std::atan2(-double(m[4]), double(m[5]));
    }
    return {static_cast<float>(Degrees(x)), static_cast<float>(Degrees(y)), static_cast<float>(Degrees(z))};
}

irr::core::vector3df CombinedRotationDegrees(const irr::core::matrix4& a, const irr::core::matrix4& b,
                                             const irr::core::vector3df& v)
{
    const irr::core::matrix4 a0 = WithoutTranslation(a);
    const irr::core::matrix4 b0 = WithoutTranslation(b);
    irr::core::matrix4 product(irr::core::matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a0[i + 4 * k] * b0[k + 4 * j];
            // Elements are stored column by column, row i of column j at i + 4 * j. The product is
            // A * B, which turns a vector by B first and then by A.
            product[i + 4 * j] = sum;
        }
    }
    const irr::core::vector3df ofA = RotationDegrees(a);
    const irr::core::vector3df ofB = RotationDegrees(b);
    // The two factors convert degrees to radians, and the limit catches angles within about 0.06
    // degrees of 90 or 270. Neither this sum nor the one at the end is brought back into [0, 360).
    if (ofB.Z != 0.0f && std::fabs(std::cos(ofA.Y * 3.14159 * 0.0055555557)) < 0.001)
        return ofA + ofB + irr::core::vector3df(v.Y, 0.0f, 0.0f);
    irr::core::vector3df turned = v;
    product.rotateVect(turned);
    return RotationDegrees(product) + turned;
}

// Changes the mesh in place, so a second call turns it again, and other nodes showing the same
// mesh see the change.
void BakeNodeRotationIntoMesh(irr::scene::ISceneNode* node)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    irr::core::matrix4 turn;
    turn.setRotationDegrees(node->getRotation());
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
            irr::video::S3DVertex* vertex = StandardVertex(buffer, i);
            // A buffer has one vertex type throughout, so a null for one vertex holds for the
            // rest.
            if (!vertex)
                break;
            turn.rotateVect(vertex->Pos);
            turn.rotateVect(vertex->Normal);
        }
        buffer.setDirty(irr::scene::EBT_VERTEX);
    }
    // The boxes are recomputed once, after all buffers have their turned positions.
    quvavr::RecalculateMeshBoxes(mesh);
}

}  // namespace lib3d
