// Biased randomised insertion order (Amenta, Choi, Rote) with each round sorted along a Hilbert
// curve. The "random" round of a point comes from a hash of its index, so the order is fixed.
#include "lib3d/scene/geometry/PointInsertionOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>

namespace lib3d {
namespace {

constexpr int kGridBits = 16;
constexpr double kGridMax = double((1u << kGridBits) - 1);
constexpr int kLastRound = 15;

// Place of the grid cell (x, y) along the Hilbert curve over the 2^16 by 2^16 grid.
std::uint32_t HilbertKey(std::uint32_t x, std::uint32_t y)
{
    constexpr std::uint32_t side = 1u << kGridBits;
    std::uint32_t key = 0;
    for (std::uint32_t s = side / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) != 0 ? 1 : 0;
        const std::uint32_t ry = (y & s) != 0 ? 1 : 0;
        key += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = side - 1 - x;
                y = side - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return key;
}

// The round of a point: 0 (the last, about half of the points) to kLastRound (the first).
int RoundOf(int index)
{
    std::uint64_t z = static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ull;  // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return std::countr_zero(z | (std::uint64_t{1} << kLastRound));
}

bool IsFinite(const Point2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void PointInsertionOrder::Compute(std::span<const Point2d> points)
{
    const int n = static_cast<int>(points.size());
    alias_.resize(points.size());
    order_.clear();
    entries_.clear();
    Point2d low{0, 0};
    Point2d high{0, 0};
    bool first = true;
    for (const Point2d& p : points) {
        if (!IsFinite(p))
            continue;
        low = first ? p : Point2d{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = first ? p : Point2d{std::max(high.x, p.x), std::max(high.y, p.y)};
        first = false;
    }
    const double span = std::max(high.x - low.x, high.y - low.y);
    const double scale = span > 0.0 && std::isfinite(span) ? kGridMax / span : 0.0;
    for (int i = 0; i < n; ++i) {
        alias_[i] = i;
        const Point2d& p = points[i];
        if (!IsFinite(p))
            continue;
        const auto x = static_cast<std::uint32_t>(std::clamp((p.x - low.x) * scale, 0.0, kGridMax));
        const auto y = static_cast<std::uint32_t>(std::clamp((p.y - low.y) * scale, 0.0, kGridMax));
        entries_.push_back({HilbertKey(x, y), i});
    }
    // Equal points share a cell: sorted next to each other, the first given comes first.
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const Point2d& p = points[a.index];
        const Point2d& q = points[b.index];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
        return a.index < b.index;
    });

    // Rounds from the first (fewest points) to the last, each in curve order.
    std::array<std::size_t, kLastRound + 2> start{};
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const int index = entries_[e].index;
        if (e > 0 && points[entries_[e - 1].index] == points[index]) {
            alias_[index] = alias_[entries_[e - 1].index];
            continue;
        }
        ++start[static_cast<std::size_t>(kLastRound - RoundOf(index)) + 1];
    }
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    order_.resize(start.back());
    for (const Entry& entry : entries_) {
        if (alias_[entry.index] == entry.index)
            order_[start[static_cast<std::size_t>(kLastRound - RoundOf(entry.index))]++] = entry.index;
    }
}

}  // namespace lib3d
