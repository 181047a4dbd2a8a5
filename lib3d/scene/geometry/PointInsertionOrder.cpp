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
// Below this many points four counting passes over 256 places cost more than a sort.
constexpr std::size_t kFewEntries = 256;

// Levels of x and y bits that one table look-up takes.
constexpr int kStepLevels = 4;
constexpr std::uint32_t kStepMask = (1u << kStepLevels) - 1;

// The curve's turns so far make one of four maps of the lower bits: transposed or not (state
// bit 1), mirrored or not (bit 0). Per state and kStepLevels levels of x and y bits (x's above
// y's): the curve's digits there and the state after them.
constexpr std::array<std::uint16_t, 4u << (2 * kStepLevels)> MakeHilbertTable()
{
    std::array<std::uint16_t, 4u << (2 * kStepLevels)> table{};
    constexpr std::uint32_t kBitsPerState = 1u << (2 * kStepLevels);
    for (std::uint32_t state = 0; state < 4; ++state) {
        for (std::uint32_t bits = 0; bits < kBitsPerState; ++bits) {
            std::uint32_t transposed = state >> 1;
            std::uint32_t mirrored = state & 1u;
            std::uint32_t digits = 0;
            for (int level = kStepLevels - 1; level >= 0; --level) {
                std::uint32_t rx = ((bits >> (kStepLevels + level)) & 1u) ^ mirrored;
                std::uint32_t ry = ((bits >> level) & 1u) ^ mirrored;
                if (transposed != 0)
                    std::swap(rx, ry);
                digits = (digits << 2) | ((3u * rx) ^ ry);
                if (ry == 0) {  // the lower quadrants turn: the right one mirrored, both transposed
                    transposed ^= 1u;
                    mirrored ^= rx;
                }
            }
            table[state * kBitsPerState + bits] = static_cast<std::uint16_t>(digits << 2 | transposed << 1 | mirrored);
        }
    }
    return table;
}

constexpr auto kHilbertTable = MakeHilbertTable();

// Place of the grid cell (x, y) along the Hilbert curve over the 2^16 by 2^16 grid,
// kStepLevels levels a step, without branches (the quadrants of points in no order would be
// mispredicted).
std::uint32_t HilbertKey(std::uint32_t x, std::uint32_t y)
{
    static_assert(kGridBits % kStepLevels == 0);
    std::uint32_t key = 0;
    std::uint32_t state = 0;
    for (int level = kGridBits - kStepLevels; level >= 0; level -= kStepLevels) {
        const std::uint32_t bits = ((x >> level) & kStepMask) << kStepLevels | ((y >> level) & kStepMask);
        const std::uint32_t entry = kHilbertTable[state << (2 * kStepLevels) | bits];
        key = key << (2 * kStepLevels) | entry >> 2;
        state = entry & 3u;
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
    // Divided by the span before the grid's scale: kGridMax / span overflows for a span of a few
    // subnormals, and 0 times that infinity is NaN. The quotient lies in [0, 1], never NaN.
    const double unit = span > 0.0 && std::isfinite(span) ? span : 0.0;
    const auto cell = [&](double offset) {
        return static_cast<std::uint32_t>(unit > 0.0 ? std::min(offset / unit, 1.0) * kGridMax : 0.0);
    };
    for (int i = 0; i < n; ++i) {
        alias_[i] = i;
        const Point2d& p = points[i];
        if (!IsFinite(p))
            continue;
        entries_.push_back({HilbertKey(cell(p.x - low.x), cell(p.y - low.y)), i});
    }
    SortByKey();
    // Equal points share a cell: sorted next to each other, the first given comes first. Points
    // that share a cell are rare, so the runs of equal keys are put in that order afterwards.
    const auto byPlace = [&](const Entry& a, const Entry& b) {
        const Point2d& p = points[a.index];
        const Point2d& q = points[b.index];
        if (p.x != q.x)
            return p.x < q.x;
        if (p.y != q.y)
            return p.y < q.y;
        return a.index < b.index;
    };
    for (std::size_t first = 0; first < entries_.size();) {
        std::size_t end = first + 1;
        while (end < entries_.size() && entries_[end].key == entries_[first].key)
            ++end;
        if (end - first > 1)
            std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                      entries_.begin() + static_cast<std::ptrdiff_t>(end), byPlace);
        first = end;
    }

    // Rounds from the first (fewest points) to the last, each in curve order.
    // Each entry's place in the list of rounds, worked out once; kAliased for a repeated point.
    constexpr std::uint8_t kAliased = kLastRound + 1;
    std::array<std::size_t, kLastRound + 2> start{};
    rounds_.resize(entries_.size());
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const int index = entries_[e].index;
        if (e > 0 && points[entries_[e - 1].index] == points[index]) {
            alias_[index] = alias_[entries_[e - 1].index];
            rounds_[e] = kAliased;
            continue;
        }
        rounds_[e] = static_cast<std::uint8_t>(kLastRound - RoundOf(index));
        ++start[rounds_[e] + 1u];
    }
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    order_.resize(start.back());
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        if (rounds_[e] != kAliased)
            order_[start[rounds_[e]]++] = entries_[e].index;
    }
}

void PointInsertionOrder::SortByKey()
{
    if (entries_.size() < kFewEntries) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
        return;
    }
    // Least significant digit first, each pass stable: equal keys keep the index order.
    constexpr int kDigitBits = 8;
    constexpr std::uint32_t kDigitMask = (1u << kDigitBits) - 1;
    std::array<std::size_t, std::size_t{1} << kDigitBits> start{};
    sorted_.resize(entries_.size());
    for (int shift = 0; shift < 32; shift += kDigitBits) {
        start.fill(0);
        for (const Entry& entry : entries_)
            ++start[(entry.key >> shift) & kDigitMask];
        if (std::find(start.begin(), start.end(), entries_.size()) != start.end())
            continue;  // one digit for all: the pass would change nothing
        std::size_t total = 0;
        for (std::size_t& place : start)
            total += std::exchange(place, total);
        for (const Entry& entry : entries_)
            sorted_[start[(entry.key >> shift) & kDigitMask]++] = entry;
        entries_.swap(sorted_);
    }
}

}  // namespace lib3d
