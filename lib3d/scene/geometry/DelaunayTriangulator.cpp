// Incremental triangulation with neighbour links and Lawson's flips: the points go in in
// PointInsertionOrder, each is located by walking from a triangle near it, and only the few sides
// around the new point are tested and flipped (no search for the triangles it replaces). The
// constraints are then forced in by Sloan's edge flips.
#include "lib3d/scene/geometry/DelaunayTriangulator.h"

#include "lib3d/scene/geometry/Predicates2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lib3d {
namespace {

constexpr int kNone = -1;
// Places of the table of constraint edges at the start of a run, a power of two.
constexpr std::size_t kFirstTableSize = 16;

std::uint64_t PairKey(int a, int b)
{
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{high} << 32) | low;
}

// Place of a key in an open-addressing table of 2^k entries (mask 2^k - 1).
std::size_t HomeOf(std::uint64_t key, std::size_t mask)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// The place (0, 1, 2) of corner v in t. Without branches: which place it is is a coin toss.
int CornerOf(const Triangle& t, int v)
{
    return static_cast<int>(t.b == v) + 2 * static_cast<int>(t.c == v);
}

// The place of t's smallest corner, as CornerOf.
int SmallestCornerOf(const Triangle& t)
{
    return static_cast<int>((t.b < t.a) & (t.b < t.c)) + 2 * static_cast<int>((t.c < t.a) & (t.c < t.b));
}

double SquaredDistance(Point2d p, Point2d q)
{
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

// The segments pq and rs cross at one point inside both.
bool CrossProperly(Point2d p, Point2d q, Point2d r, Point2d s)
{
    return Orientation2d(p, q, r) * Orientation2d(p, q, s) < 0 &&
           Orientation2d(r, s, p) * Orientation2d(r, s, q) < 0;
}

}  // namespace

// Inline, also in a large unit: the flips and the sort of the output call it for most triangles.
[[gnu::always_inline]] inline void DelaunayTriangulator::RotateSlot(int slot, int first)
{
    // Without branches, as CornerOf.
    Slot& s = slots_[slot];
    const Triangle t = s.corners;
    const std::array<int, 3> n = s.neighbours;
    const int corners[] = {t.a, t.b, t.c, t.a, t.b};
    const int neighbours[] = {n[0], n[1], n[2], n[0], n[1]};
    s.corners = {corners[first], corners[first + 1], corners[first + 2]};
    s.neighbours = {neighbours[first], neighbours[first + 1], neighbours[first + 2]};
}

std::size_t DelaunayTriangulator::Triangulate(std::span<const Point2d> points,
                                              std::span<const std::pair<int, int>> constraints)
{
    triangles_.clear();
    keptSlots_.clear();
    slots_.clear();
    regions_.clear();
    regionCount_ = 0;
    allConstraintsIn_ = constraints.empty();
    if (points.empty())
        return 0;

    const int n = static_cast<int>(points.size());
    points_.assign(points.begin(), points.end());
    // The exact tests multiply four differences of coordinates (the enclosing corners' included):
    // beyond the range they overflow or underflow, and a wrong sign breaks the links between the
    // triangles. A coordinate too small to matter counts as 0.
    for (Point2d& p : points_) {
        for (double* c : {&p.x, &p.y}) {
            if (!(std::abs(*c) <= kMaxTriangulationCoordinate))
                return 0;
            if (std::abs(*c) < kMinTriangulationCoordinate)
                *c = 0.0;
        }
    }
    const Box2d box = OutlineBox(points_);
    const double dmax = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    const double xmid = (box.max.x + box.min.x) / 2.0;
    const double ymid = (box.max.y + box.min.y) / 2.0;
    points_.push_back({xmid - 2.0 * dmax, ymid - dmax});
    points_.push_back({xmid, ymid + 2.0 * dmax});
    points_.push_back({xmid + 2.0 * dmax, ymid - dmax});

    // Euler: at most 2 (n + 3) - 5 triangles at any time.
    const std::size_t capacity = 2 * points_.size();
    slots_.reserve(capacity);

    lastSlot_ = NewSlot({n, n + 1, n + 2});
    vertexSlot_.assign(points_.size(), kNone);
    vertexSlot_[n] = vertexSlot_[n + 1] = vertexSlot_[n + 2] = lastSlot_;
    // A point at the place of an earlier one would join no triangle: it stands for that one.
    order_.Compute(std::span(points_).first(points.size()));
    for (const int i : order_.Order())
        InsertPoint(i);

    partners_.assign(points_.size(), Partners{});
    // Few points have more than two constraint edges: the table starts small and grows.
    constrained_.assign(kFirstTableSize, 0);
    constrainedCount_ = 0;
    allConstraintsIn_ = true;
    const std::vector<int>& alias = order_.Alias();
    MarkPresentConstraints(constraints, n);
    flipped_ = false;
    for (const auto& [a, b] : constraints) {
        if (a < 0 || a >= n || b < 0 || b >= n) {
            allConstraintsIn_ = false;
            continue;
        }
        // Most outline sides are Delaunay edges already; until a flip moves edges, the scan's
        // answer holds and no search around the point is needed.
        const int u = alias[a];
        const int v = alias[b];
        if (!flipped_ && IsPresent(u, v))
            AddConstrained(u, v);
        else
            ForceEdge(u, v);
    }

    CollectTriangles(n);
    NumberRegions();
    return triangles_.size();
}

void DelaunayTriangulator::CollectTriangles(int n)
{
    // A counting sort by the first corner, then the few triangles that share it by the other two:
    // linear, where a comparison sort's unpredictable branches cost more than the rest of the run.
    firstCornerStart_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Triangle& t = slots_[slot].corners;
        if (std::max({t.a, t.b, t.c}) >= n)
            continue;
        RotateSlot(static_cast<int>(slot), SmallestCornerOf(t));
        ++firstCornerStart_[static_cast<std::size_t>(slots_[slot].corners.a) + 1];
    }
    for (std::size_t corner = 1; corner < firstCornerStart_.size(); ++corner)
        firstCornerStart_[corner] += firstCornerStart_[corner - 1];
    keptSlots_.resize(firstCornerStart_.back());
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Triangle& t = slots_[slot].corners;
        if (std::max({t.a, t.b, t.c}) >= n)
            continue;
        keptSlots_[firstCornerStart_[static_cast<std::size_t>(t.a)]++] = static_cast<int>(slot);
    }
    // Each bucket now ends where the next one began.
    std::size_t begin = 0;
    for (std::size_t corner = 0; corner < static_cast<std::size_t>(n); ++corner) {
        const std::size_t end = firstCornerStart_[corner];
        for (std::size_t i = begin + 1; i < end; ++i) {
            const int slot = keptSlots_[i];
            const Triangle& t = slots_[slot].corners;
            std::size_t j = i;
            for (; j > begin; --j) {
                const Triangle& before = slots_[keptSlots_[j - 1]].corners;
                if (before.b < t.b || (before.b == t.b && before.c < t.c))
                    break;
                keptSlots_[j] = keptSlots_[j - 1];
            }
            keptSlots_[j] = slot;
        }
        begin = end;
    }
    triangles_.reserve(keptSlots_.size());
    for (const int slot : keptSlots_)
        triangles_.push_back(slots_[slot].corners);
}

void DelaunayTriangulator::NumberRegions()
{
    // The flood also crosses the dropped triangles at the enclosing corners, so that the pockets
    // outside an outline's bays make one region with the rest of the outside.
    slotRegions_.assign(slots_.size(), kNone);
    regions_.assign(triangles_.size(), kNone);
    regionCount_ = 0;
    for (const int first : keptSlots_) {
        if (slotRegions_[static_cast<std::size_t>(first)] != kNone)
            continue;
        slotRegions_[static_cast<std::size_t>(first)] = regionCount_;
        pending_.assign(1, first);
        while (!pending_.empty()) {
            const Slot& slot = slots_[pending_.back()];
            pending_.pop_back();
            const int corners[] = {slot.corners.a, slot.corners.b, slot.corners.c};
            for (int side = 0; side < 3; ++side) {
                const int neighbour = slot.neighbours[side];
                if (neighbour == kNone || slotRegions_[static_cast<std::size_t>(neighbour)] != kNone)
                    continue;
                if (IsConstrained(corners[side], corners[(side + 1) % 3]))
                    continue;
                slotRegions_[static_cast<std::size_t>(neighbour)] = regionCount_;
                pending_.push_back(neighbour);
            }
        }
        ++regionCount_;
    }
    for (std::size_t position = 0; position < triangles_.size(); ++position)
        regions_[position] = slotRegions_[static_cast<std::size_t>(keptSlots_[position])];
}

inline bool DelaunayTriangulator::NotePartner(Partners& partners, int w)
{
    if (partners.first == w || partners.second == w)
        return true;
    if (partners.first == kNone) {
        partners.first = w;
        return true;
    }
    if (partners.second == kNone) {
        partners.second = w;
        return true;
    }
    partners.more = true;
    return false;
}

void DelaunayTriangulator::MarkPresentConstraints(std::span<const std::pair<int, int>> constraints, int n)
{
    wanted_.assign(points_.size(), Partners{});
    const std::vector<int>& alias = order_.Alias();
    for (const auto& [a, b] : constraints) {
        if (a >= 0 && a < n && b >= 0 && b < n) {
            NotePartner(wanted_[static_cast<std::size_t>(alias[a])], alias[b]);
            NotePartner(wanted_[static_cast<std::size_t>(alias[b])], alias[a]);
        }
    }
    // Without branches: a side is a wanted edge about one time in three.
    present_.assign(points_.size(), 0);
    for (const Slot& slot : slots_) {
        const int corners[] = {slot.corners.a, slot.corners.b, slot.corners.c, slot.corners.a};
        for (int side = 0; side < 3; ++side) {
            const auto x = static_cast<std::size_t>(corners[side]);
            const int y = corners[side + 1];
            present_[x] |= static_cast<std::uint8_t>(static_cast<int>(wanted_[x].first == y) |
                                                     static_cast<int>(wanted_[x].second == y) << 1);
        }
    }
}

inline bool DelaunayTriangulator::IsPresent(int u, int v) const
{
    const Partners& wanted = wanted_[static_cast<std::size_t>(u)];
    const std::uint8_t present = present_[static_cast<std::size_t>(u)];
    return (wanted.first == v && (present & 1) != 0) || (wanted.second == v && (present & 2) != 0);
}

void DelaunayTriangulator::AddConstrained(int a, int b)
{
    // An outline point has two constraint edges: they stay beside the point, where the region
    // flood finds them without a table probe; only a point with more puts its edges in the table.
    const bool besideA = NotePartner(partners_[static_cast<std::size_t>(a)], b);
    const bool besideB = NotePartner(partners_[static_cast<std::size_t>(b)], a);
    if (!besideA || !besideB)
        AddToTable(PairKey(a, b));
}

void DelaunayTriangulator::AddToTable(std::uint64_t key)
{
    // At most half full, grown as edges come: it starts small, and a constraint split at points
    // on it makes more edges than constraints.
    if (2 * (constrainedCount_ + 1) > constrained_.size()) {
        std::vector<std::uint64_t> keys;
        keys.swap(constrained_);
        constrained_.assign(2 * keys.size(), 0);
        constrainedCount_ = 0;
        for (const std::uint64_t old : keys) {
            if (old != 0)
                AddToTable(old);
        }
    }
    const std::size_t mask = constrained_.size() - 1;
    for (std::size_t place = HomeOf(key, mask);; place = (place + 1) & mask) {
        if (constrained_[place] == key)
            return;
        if (constrained_[place] == 0) {
            constrained_[place] = key;
            ++constrainedCount_;
            return;
        }
    }
}

bool DelaunayTriangulator::IsConstrained(int a, int b) const
{
    const Partners& p = partners_[static_cast<std::size_t>(a)];
    if (p.first == b || p.second == b)
        return true;
    if (!p.more)
        return false;
    const std::uint64_t key = PairKey(a, b);
    const std::size_t mask = constrained_.size() - 1;
    for (std::size_t place = HomeOf(key, mask);; place = (place + 1) & mask) {
        if (constrained_[place] == key)
            return true;
        if (constrained_[place] == 0)
            return false;
    }
}

[[gnu::always_inline]] inline int DelaunayTriangulator::NewSlot(const Triangle& corners)
{
    slots_.push_back({corners, {kNone, kNone, kNone}});
    return static_cast<int>(slots_.size()) - 1;
}

int DelaunayTriangulator::Locate(int index, int& onSide) const
{
    const Point2d p = points_[index];
    // The triangles are clockwise: p is beyond side (u, v) when u -> v -> p turns left.
    auto turn = [&](int slot, int side) {
        const Triangle& t = slots_[slot].corners;
        const int corners[] = {t.a, t.b, t.c, t.a};
        return Orientation2d(points_[corners[side]], points_[corners[side + 1]], p);
    };
    int slot = WalkStart(index);
    int side = 0;  // in the first triangle p may lie beyond any side
    int turns[3] = {};
    const auto firstOnSide = [&] { return turns[0] == 0 ? 0 : turns[1] == 0 ? 1 : turns[2] == 0 ? 2 : -1; };
    while (side < 3 && (turns[side] = turn(slot, side)) <= 0)
        ++side;
    if (side == 3) {
        onSide = firstOnSide();
        return slot;
    }
    // Then each step tests the two sides the walk did not come in by, both of them: which one p
    // lies beyond is a coin toss, so the next triangle is picked without a branch. Where p lies
    // beyond both, the step's parity picks one, so that the walk cannot cycle. p lies strictly
    // inside the side it came in by (the tests are exact).
    constexpr int kNextSide[] = {1, 2, 0};
    const std::size_t limit = 3 * slots_.size() + 3;
    for (std::size_t step = 0; step < limit; ++step) {
        const int from = slot;
        slot = slots_[slot].neighbours[side];
        if (slot == kNone)
            return kNone;  // outside the enclosing triangle: not a finite point
        const Slot& here = slots_[slot];
        const int entry = static_cast<int>(here.neighbours[1] == from) + 2 * static_cast<int>(here.neighbours[2] == from);
        const int first = kNextSide[entry];
        const int second = kNextSide[first];
        const int turnFirst = turn(slot, first);
        const int turnSecond = turn(slot, second);
        const bool beyondFirst = turnFirst > 0;
        const bool beyondSecond = turnSecond > 0;
        if (!beyondFirst && !beyondSecond) {
            onSide = std::min(turnFirst == 0 ? first : 3, turnSecond == 0 ? second : 3);
            onSide = onSide == 3 ? -1 : onSide;
            return slot;
        }
        side = beyondFirst && (!beyondSecond || (step & 1) != 0) ? first : second;
    }
    for (std::size_t candidate = 0; candidate < slots_.size(); ++candidate) {
        const int c = static_cast<int>(candidate);
        for (side = 0; side < 3 && (turns[side] = turn(c, side)) <= 0;)
            ++side;
        if (side == 3) {
            onSide = firstOnSide();
            return c;
        }
    }
    return kNone;
}

int DelaunayTriangulator::WalkStart(int index) const
{
    // Outline points come in outline order: a near neighbour in the list, when it is in already,
    // is usually nearer than the last point put in, whose curve may have turned far away. The
    // second neighbours count too: on a zigzag or a star every other point lies near.
    const Point2d p = points_[index];
    const Triangle& last = slots_[lastSlot_].corners;
    int best = lastSlot_;
    double bestDistance = SquaredDistance(p, points_[last.c]);
    const int count = static_cast<int>(points_.size()) - 3;
    // Without branches: whether a neighbour is in already is a coin toss in the insertion order.
    for (const int neighbour : {index - 1, index + 1, index - 2, index + 2}) {
        const int clamped = std::clamp(neighbour, 0, count - 1);
        const int at = vertexSlot_[static_cast<std::size_t>(clamped)];
        // One not in yet is put out of reach by arithmetic: a select of doubles becomes a branch.
        const bool usable = (neighbour == clamped) & (at != kNone);
        const double distance = SquaredDistance(p, points_[clamped]) +
                                static_cast<double>(!usable) * std::numeric_limits<double>::max();
        best = distance < bestDistance ? at : best;
        bestDistance = std::min(bestDistance, distance);
    }
    return best;
}

[[gnu::always_inline]] inline void DelaunayTriangulator::Relink(int slot, int v, int value)
{
    Slot& s = slots_[slot];
    s.neighbours[CornerOf(s.corners, v)] = value;
}

void DelaunayTriangulator::InsertPoint(int index)
{
    int onSide = -1;
    const int start = Locate(index, onSide);
    if (start == kNone)
        return;
    const Point2d p = points_[index];
    const Triangle t = slots_[start].corners;
    if (points_[t.a] == p || points_[t.b] == p || points_[t.c] == p)
        return;
    // The triangle holds p inside or on one side: split it in three, or it and the one beyond
    // that side in four. Each new triangle starts at p.
    const auto [nab, nbc, nca] = slots_[start].neighbours;
    const int corners[] = {t.a, t.b, t.c};
    // Only the enclosing triangle's outer sides have nothing beyond, and no input point lies on
    // them; a point there would make a flat triangle.
    if (onSide >= 0 && slots_[start].neighbours[onSide] == kNone)
        return;
    legalize_.clear();
    if (onSide < 0) {
        const int s0 = start;
        const int s1 = NewSlot({index, t.b, t.c});
        const int s2 = NewSlot({index, t.c, t.a});
        slots_[s0].corners = {index, t.a, t.b};
        slots_[s0].neighbours = {s2, nab, s1};
        slots_[s1].neighbours = {s0, nbc, s2};
        slots_[s2].neighbours = {s1, nca, s0};
        if (nbc != kNone)
            Relink(nbc, t.c, s1);
        if (nca != kNone)
            Relink(nca, t.a, s2);
        vertexSlot_[t.c] = s1;
        vertexSlot_[t.a] = vertexSlot_[t.b] = vertexSlot_[index] = s0;
        legalize_.push_back(s0);
        legalize_.push_back(s1);
        legalize_.push_back(s2);
    } else {
        // (a, b, c) with p on (a, b), and (b, a, d) beyond it.
        const int a = corners[onSide];
        const int b = corners[(onSide + 1) % 3];
        const int c = corners[(onSide + 2) % 3];
        const int outside[] = {nab, nbc, nca};
        const int beyondBC = outside[(onSide + 1) % 3];
        const int beyondCA = outside[(onSide + 2) % 3];
        const int other = outside[onSide];
        const Triangle& u = slots_[other].corners;
        RotateSlot(other, CornerOf(u, b));
        const int d = slots_[other].corners.c;
        const int beyondAD = slots_[other].neighbours[1];
        const int beyondDB = slots_[other].neighbours[2];
        const int s0 = start;
        const int s1 = NewSlot({index, c, a});
        const int s2 = other;
        const int s3 = NewSlot({index, d, b});
        slots_[s0].corners = {index, b, c};
        slots_[s0].neighbours = {s3, beyondBC, s1};
        slots_[s1].neighbours = {s0, beyondCA, s2};
        slots_[s2].corners = {index, a, d};
        slots_[s2].neighbours = {s1, beyondAD, s3};
        slots_[s3].neighbours = {s2, beyondDB, s0};
        if (beyondBC != kNone)
            Relink(beyondBC, c, s0);
        if (beyondCA != kNone)
            Relink(beyondCA, a, s1);
        if (beyondAD != kNone)
            Relink(beyondAD, d, s2);
        if (beyondDB != kNone)
            Relink(beyondDB, b, s3);
        vertexSlot_[index] = vertexSlot_[b] = vertexSlot_[c] = s0;
        vertexSlot_[a] = vertexSlot_[d] = s2;
        legalize_.push_back(s0);
        legalize_.push_back(s1);
        legalize_.push_back(s2);
        legalize_.push_back(s3);
    }
    // Lawson's flips: a side facing p whose far triangle's circle holds p strictly is swapped
    // for the diagonal from p, and the two new sides facing p are checked in turn.
    while (!legalize_.empty()) {
        const int slot = legalize_.back();
        legalize_.pop_back();
        Slot& near = slots_[slot];  // (p, x, y)
        const int far = near.neighbours[1];
        if (far == kNone)
            continue;
        const Triangle f = slots_[far].corners;
        if (!InCircleOfClockwise(points_[f.a], points_[f.b], points_[f.c], p))
            continue;
        const int x = near.corners.b;
        const int y = near.corners.c;
        RotateSlot(far, CornerOf(f, y));  // (y, x, q)
        Slot& beyond = slots_[far];
        const int q = beyond.corners.c;
        const int beyondXQ = beyond.neighbours[1];
        const int beyondQY = beyond.neighbours[2];
        const int beyondYP = near.neighbours[2];
        near.corners.c = q;
        near.neighbours[1] = beyondXQ;
        near.neighbours[2] = far;
        beyond.corners = {index, q, y};
        beyond.neighbours = {slot, beyondQY, beyondYP};
        if (beyondXQ != kNone)
            Relink(beyondXQ, q, slot);
        if (beyondYP != kNone)
            Relink(beyondYP, index, far);
        vertexSlot_[x] = vertexSlot_[q] = vertexSlot_[index] = slot;
        vertexSlot_[y] = far;
        legalize_.push_back(slot);
        legalize_.push_back(far);
    }
    lastSlot_ = vertexSlot_[index];
}

int DelaunayTriangulator::FindDirectedEdge(int a, int b)
{
    // Turn around a: from the triangle (a, p, q) to the one beyond its side (q, a); where that
    // meets the outer border (a corner of the enclosing triangle), turn the other way from the
    // start, to the one beyond (a, p).
    const int start = vertexSlot_[a];
    for (const int way : {2, 0}) {
        int slot = start;
        for (std::size_t step = 0; step <= slots_.size() && slot != kNone; ++step) {
            // Only the slot found is rotated: the search itself writes nothing.
            const Triangle& t = slots_[slot].corners;
            const int corners[] = {t.a, t.b, t.c};
            const int at = CornerOf(t, a);
            if (corners[at == 2 ? 0 : at + 1] == b) {
                RotateSlot(slot, at);
                return slot;
            }
            slot = slots_[slot].neighbours[(at + way) % 3];
            if (slot == start)
                return kNone;
        }
    }
    return kNone;
}

bool DelaunayTriangulator::CrossedEdges(int a, int b, int& through)
{
    crossed_.clear();
    crossedHead_ = 0;
    through = kNone;
    const Point2d pa = points_[a];
    const Point2d pb = points_[b];
    const double lengthSquared = (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
    auto between = [&](int v) {  // v lies on the segment, strictly between its ends
        const Point2d pv = points_[v];
        const double along = (pv.x - pa.x) * (pb.x - pa.x) + (pv.y - pa.y) * (pb.y - pa.y);
        return Orientation2d(pa, pb, pv) == 0 && along > 0.0 && along < lengthSquared;
    };

    // The triangle (a, p, q) whose corner at a holds the direction to b.
    int slot = vertexSlot_[a];
    const int start = slot;
    bool found = false;
    for (std::size_t step = 0; step <= slots_.size() && slot != kNone; ++step) {
        const Triangle& t = slots_[slot].corners;
        RotateSlot(slot, CornerOf(t, a));
        const int p = slots_[slot].corners.b;
        const int q = slots_[slot].corners.c;
        if (between(p) || between(q)) {
            through = between(p) ? p : q;
            return false;
        }
        if (Orientation2d(pa, points_[p], pb) < 0 && Orientation2d(pa, points_[q], pb) > 0) {
            found = true;
            break;
        }
        slot = slots_[slot].neighbours[2];
        if (slot == start)
            break;
    }
    if (!found)
        return false;

    // Cross triangle after triangle: each time the segment leaves by the side whose ends lie on
    // different sides of it.
    int p = slots_[slot].corners.b;
    int q = slots_[slot].corners.c;
    const int sideOfP = Orientation2d(pa, pb, points_[p]);
    crossed_.emplace_back(p, q);
    slot = slots_[slot].neighbours[1];
    for (std::size_t step = 0; step <= slots_.size() && slot != kNone; ++step) {
        const Triangle& t = slots_[slot].corners;
        RotateSlot(slot, CornerOf(t, q));  // (q, p, r)
        const int r = slots_[slot].corners.c;
        if (r == b)
            return true;
        const int sideOfR = Orientation2d(pa, pb, points_[r]);
        if (sideOfR == 0) {
            if (between(r))
                through = r;
            return false;
        }
        if (sideOfR == sideOfP) {
            crossed_.emplace_back(r, q);
            p = r;
            slot = slots_[slot].neighbours[2];
        } else {
            crossed_.emplace_back(p, r);
            q = r;
            slot = slots_[slot].neighbours[1];
        }
    }
    return false;
}

void DelaunayTriangulator::Flip(int a, int b)
{
    const int first = FindDirectedEdge(a, b);  // (a, b, m)
    const int second = slots_[first].neighbours[0];
    const Triangle& t = slots_[second].corners;
    RotateSlot(second, CornerOf(t, b));  // (b, a, n)
    const int m = slots_[first].corners.c;
    const int n = slots_[second].corners.c;
    const int beyondBm = slots_[first].neighbours[1];
    const int beyondMa = slots_[first].neighbours[2];
    const int beyondAn = slots_[second].neighbours[1];
    const int beyondNb = slots_[second].neighbours[2];

    slots_[first].corners = {a, n, m};
    slots_[first].neighbours = {beyondAn, second, beyondMa};
    slots_[second].corners = {b, m, n};
    slots_[second].neighbours = {beyondBm, first, beyondNb};
    auto relink = [&](int beyond, int u, int v, int slot) {
        if (beyond == kNone)
            return;
        Slot& s = slots_[beyond];
        const int corners[] = {s.corners.a, s.corners.b, s.corners.c};
        for (int side = 0; side < 3; ++side) {
            if (corners[side] == v && corners[(side + 1) % 3] == u)
                s.neighbours[side] = slot;
        }
    };
    relink(beyondBm, b, m, second);
    relink(beyondAn, a, n, first);
    vertexSlot_[a] = vertexSlot_[m] = vertexSlot_[n] = first;
    vertexSlot_[b] = second;
}

void DelaunayTriangulator::ForceEdge(int a, int b)
{
    forceWork_.assign(1, {a, b});
    while (!forceWork_.empty()) {
        const auto [u, v] = forceWork_.back();
        forceWork_.pop_back();
        if (u == v)
            continue;
        if (FindDirectedEdge(u, v) != kNone) {
            AddConstrained(u, v);
            continue;
        }
        int through = kNone;
        if (!CrossedEdges(u, v, through)) {
            if (through != kNone) {
                forceWork_.emplace_back(through, v);
                forceWork_.emplace_back(u, through);
            } else {
                allConstraintsIn_ = false;
            }
            continue;
        }
        const bool blocked = std::any_of(crossed_.begin(), crossed_.end(), [&](const auto& edge) {
            return IsConstrained(edge.first, edge.second);
        });
        if (blocked) {
            allConstraintsIn_ = false;
            continue;
        }
        // Flip each crossed edge whose two triangles form a convex quad; one that does not is
        // tried again later. Sloan shows that this ends; the bound only guards against bugs.
        const std::size_t limit = 64 * (crossed_.size() + 1) * (crossed_.size() + 1);
        for (std::size_t step = 0; step < limit && crossedHead_ < crossed_.size(); ++step) {
            const auto [k, l] = crossed_[crossedHead_++];
            const int first = FindDirectedEdge(k, l);
            if (first == kNone)
                continue;
            const int m = slots_[first].corners.c;
            const Triangle& t = slots_[slots_[first].neighbours[0]].corners;
            const int n = t.a != k && t.a != l ? t.a : t.b != k && t.b != l ? t.b : t.c;
            if (CrossProperly(points_[k], points_[l], points_[m], points_[n])) {
                Flip(k, l);
                flipped_ = true;
                if (CrossProperly(points_[u], points_[v], points_[m], points_[n]))
                    crossed_.emplace_back(m, n);
            } else {
                crossed_.emplace_back(k, l);
            }
        }
        if (FindDirectedEdge(u, v) != kNone)
            AddConstrained(u, v);
        else
            allConstraintsIn_ = false;
    }
}

}  // namespace lib3d
