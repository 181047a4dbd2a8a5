// Columns over x and z of the room pieces' world boxes, walked cell by cell along a ray.
#include "lib3d/frame/StructurePickGrid.h"

#include "lib3d/scene/NodePicks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace lib3d {
namespace {

// Columns and rows at most: a huge flat of tiny pieces stays within memory.
constexpr int MaxCellsPerSide = 1024;

}  // namespace

StructurePickGrid::StructurePickGrid(const SceneDocument& document, std::vector<Piece> pieces)
    : document_(document), pieces_(std::move(pieces)), testedBy_(pieces_.size(), 0)
{
    std::vector<std::uint32_t> gridded;
    irr::core::aabbox3df bounds;
    for (std::uint32_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].planar) {
            planar_.push_back(i);
            continue;
        }
        if (gridded.empty())
            bounds.reset(pieces_[i].box.MinEdge);
        bounds.addInternalBox(pieces_[i].box);
        gridded.push_back(i);
    }
    if (gridded.empty())
        return;
    const float width = bounds.MaxEdge.X - bounds.MinEdge.X;
    const float depth = bounds.MaxEdge.Z - bounds.MinEdge.Z;
    // About two pieces a cell.
    const float area = std::max(width, 1.0f) * std::max(depth, 1.0f);
    cellSize_ = std::max(std::sqrt(area * 2.0f / static_cast<float>(gridded.size())), 1.0f);
    cellSize_ = std::max({cellSize_, width / MaxCellsPerSide, depth / MaxCellsPerSide});
    // A ray grazing a corner between cells may step past one of them on rounding: each box is
    // filed a little wider than it is.
    const float margin = cellSize_ * 0.01f;
    minX_ = bounds.MinEdge.X - margin;
    minZ_ = bounds.MinEdge.Z - margin;
    columns_ = std::clamp(static_cast<int>((width + 2 * margin) / cellSize_) + 1, 1, MaxCellsPerSide + 1);
    rows_ = std::clamp(static_cast<int>((depth + 2 * margin) / cellSize_) + 1, 1, MaxCellsPerSide + 1);

    const auto cellRange = [&](const irr::core::aabbox3df& box) {
        const auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / cellSize_)), 0, count - 1);
        };
        return std::array<int, 4>{cell(box.MinEdge.X - margin, minX_, columns_), cell(box.MaxEdge.X + margin, minX_, columns_),
                                  cell(box.MinEdge.Z - margin, minZ_, rows_), cell(box.MaxEdge.Z + margin, minZ_, rows_)};
    };
    cellStart_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
    for (const std::uint32_t i : gridded) {
        const auto [x0, x1, z0, z1] = cellRange(pieces_[i].box);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                ++cellStart_[CellIndex(x, z) + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellPieces_.resize(cellStart_.back());
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (const std::uint32_t i : gridded) {
        const auto [x0, x1, z0, z1] = cellRange(pieces_[i].box);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cellPieces_[filled[CellIndex(x, z)]++] = i;
    }
}

void StructurePickGrid::Test(std::uint32_t piece, const irr::core::line3df& ray, float& bestDistance,
                             std::uint32_t& best) const
{
    if (testedBy_[piece] == ray_)
        return;
    testedBy_[piece] = ray_;
    irr::scene::ISceneNode& node = *pieces_[piece].node;
    const float distance =
        pieces_[piece].planar ? PlaneHitOnNode(ray, node) : TriangleHitOnStructure(document_, ray, node);
    if (distance <= 0.0f)
        return;
    if (bestDistance < 0.0f || distance < bestDistance || (distance == bestDistance && piece < best)) {
        bestDistance = distance;
        best = piece;
    }
}

irr::scene::ISceneNode* StructurePickGrid::Pick(const irr::core::line3df& ray) const
{
    if (++ray_ == 0) {
        std::fill(testedBy_.begin(), testedBy_.end(), 0);
        ray_ = 1;
    }
    float bestDistance = -1.0f;
    std::uint32_t best = 0;
    for (const std::uint32_t piece : planar_)
        Test(piece, ray, bestDistance, best);

    if (columns_ > 0) {
        // The part of the ray over the grid, then the cells under it in order (a 2D grid walk).
        const float sx = ray.start.X;
        const float sz = ray.start.Z;
        const float dx = ray.end.X - sx;
        const float dz = ray.end.Z - sz;
        const float maxX = minX_ + static_cast<float>(columns_) * cellSize_;
        const float maxZ = minZ_ + static_cast<float>(rows_) * cellSize_;
        float t0 = 0.0f;
        float t1 = 1.0f;
        const auto clip = [&](float s, float d, float lo, float hi) {
            if (d == 0.0f)
                return s >= lo && s <= hi;
            float a = (lo - s) / d;
            float b = (hi - s) / d;
            if (a > b)
                std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            return t0 <= t1;
        };
        if (clip(sx, dx, minX_, maxX) && clip(sz, dz, minZ_, maxZ)) {
            const auto cellOf = [&](float v, float origin, int count) {
                return std::clamp(static_cast<int>(std::floor((v - origin) / cellSize_)), 0, count - 1);
            };
            int column = cellOf(sx + dx * t0, minX_, columns_);
            int row = cellOf(sz + dz * t0, minZ_, rows_);
            constexpr float never = std::numeric_limits<float>::infinity();
            const int stepX = dx > 0.0f ? 1 : -1;
            const int stepZ = dz > 0.0f ? 1 : -1;
            const auto firstCrossing = [&](float s, float d, float origin, int cell) {
                if (d == 0.0f)
                    return never;
                return (origin + static_cast<float>(cell + (d > 0.0f ? 1 : 0)) * cellSize_ - s) / d;
            };
            float nextX = firstCrossing(sx, dx, minX_, column);
            float nextZ = firstCrossing(sz, dz, minZ_, row);
            const float deltaX = dx == 0.0f ? never : cellSize_ / std::fabs(dx);
            const float deltaZ = dz == 0.0f ? never : cellSize_ / std::fabs(dz);
            while (column >= 0 && column < columns_ && row >= 0 && row < rows_) {
                const std::size_t cell = CellIndex(column, row);
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
                    Test(cellPieces_[k], ray, bestDistance, best);
                if (nextX < nextZ) {
                    if (nextX > t1)
                        break;
                    column += stepX;
                    nextX += deltaX;
                } else {
                    if (nextZ > t1)
                        break;
                    row += stepZ;
                    nextZ += deltaZ;
                }
            }
        }
    }
    return bestDistance > 0.0f ? pieces_[best].node : nullptr;
}

}  // namespace lib3d
