// Bowyer-Watson triangulation with neighbour links: a point is located by walking from the last
// new triangle, and the triangles it replaces are found by spreading from there. With the exact
// circle test they are exactly the triangles a test of the whole table would find, so the table
// order below is that of the plain algorithm. Constraints are forced in by Sloan's edge flips.
#include "lib3d/scene/geometry/DelaunayTriangulator.h"

#include "lib3d/scene/geometry/Predicates2d.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace lib3d {
namespace {

constexpr int kNone = -1;

std::uint64_t PairKey(int a, int b)
{
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{high} << 32) | low;
}

// The segments pq and rs cross at one point inside both.
bool CrossProperly(Point2d p, Point2d q, Point2d r, Point2d s)
{
    return Orientation2d(p, q, r) * Orientation2d(p, q, s) < 0 &&
           Orientation2d(r, s, p) * Orientation2d(r, s, q) < 0;
}

struct PointHash {
    std::size_t operator()(const Point2d& p) const noexcept
    {
        // + 0.0 folds -0.0 into 0.0, which compare equal.
        const std::hash<double> hash;
        return hash(p.x + 0.0) * 31u ^ hash(p.y + 0.0);
    }
};

}  // namespace

std::size_t DelaunayTriangulator::Triangulate(std::span<const Point2d> points,
                                              std::span<const std::pair<int, int>> constraints)
{
    triangles_.clear();
    slots_.clear();
    freeSlots_.clear();
    table_.clear();
    positions_.clear();
    tested_.clear();
    replaced_.clear();
    insertion_ = 0;
    regions_.clear();
    regionCount_ = 0;
    allConstraintsIn_ = constraints.empty();
    if (points.empty())
        return 0;

    const int n = static_cast<int>(points.size());
    points_.assign(points.begin(), points.end());
    const Box2d box = OutlineBox(points);
    const double dmax = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    const double xmid = (box.max.x + box.min.x) / 2.0;
    const double ymid = (box.max.y + box.min.y) / 2.0;
    points_.push_back({xmid - 2.0 * dmax, ymid - dmax});
    points_.push_back({xmid, ymid + 2.0 * dmax});
    points_.push_back({xmid + 2.0 * dmax, ymid - dmax});

    // Euler: at most 2 (n + 3) - 5 triangles at any time.
    const std::size_t capacity = 2 * points_.size();
    slots_.reserve(capacity);
    table_.reserve(capacity);
    fanByStart_.assign(points_.size(), kNone);
    fanByEnd_.assign(points_.size(), kNone);

    lastSlot_ = NewSlot({n, n + 1, n + 2});
    table_.push_back(lastSlot_);
    positions_[lastSlot_] = 0;
    // A point at the place of an earlier one would join no triangle: it stands for that one.
    alias_.resize(points.size());
    std::unordered_map<Point2d, int, PointHash> firstAt;
    firstAt.reserve(points.size());
    for (int i = 0; i < n; ++i) {
        alias_[i] = firstAt.try_emplace(points[i], i).first->second;
        if (alias_[i] == i)
            InsertPoint(i);
    }

    vertexSlot_.assign(points_.size(), kNone);
    for (const int slot : table_) {
        const Triangle& t = slots_[slot].corners;
        vertexSlot_[t.a] = vertexSlot_[t.b] = vertexSlot_[t.c] = slot;
    }
    constrained_.clear();
    allConstraintsIn_ = true;
    for (const auto& [a, b] : constraints) {
        if (a >= 0 && a < n && b >= 0 && b < n)
            ForceEdge(alias_[a], alias_[b]);
        else
            allConstraintsIn_ = false;
    }

    // Drop the triangles on a corner of the enclosing triangle as the table scan meets them.
    std::size_t size = table_.size();
    for (std::size_t position = 0; position < size;) {
        const Triangle& t = slots_[table_[position]].corners;
        if (t.a >= n || t.b >= n || t.c >= n)
            std::swap(table_[position], table_[--size]);
        else
            ++position;
    }
    triangles_.reserve(size);
    for (std::size_t position = 0; position < size; ++position)
        triangles_.push_back(slots_[table_[position]].corners);
    table_.resize(size);
    NumberRegions();
    return triangles_.size();
}

void DelaunayTriangulator::NumberRegions()
{
    // The flood also crosses the dropped triangles at the enclosing corners, so that the pockets
    // outside an outline's bays make one region with the rest of the outside.
    slotRegions_.assign(slots_.size(), kNone);
    regions_.assign(triangles_.size(), kNone);
    regionCount_ = 0;
    for (std::size_t first = 0; first < triangles_.size(); ++first) {
        if (slotRegions_[static_cast<std::size_t>(table_[first])] != kNone)
            continue;
        slotRegions_[static_cast<std::size_t>(table_[first])] = regionCount_;
        pending_.assign(1, table_[first]);
        while (!pending_.empty()) {
            const Slot& slot = slots_[pending_.back()];
            pending_.pop_back();
            const int corners[] = {slot.corners.a, slot.corners.b, slot.corners.c};
            for (int side = 0; side < 3; ++side) {
                const int neighbour = slot.neighbours[side];
                if (neighbour == kNone || slotRegions_[static_cast<std::size_t>(neighbour)] != kNone)
                    continue;
                if (!constrained_.empty() && constrained_.contains(PairKey(corners[side], corners[(side + 1) % 3])))
                    continue;
                slotRegions_[static_cast<std::size_t>(neighbour)] = regionCount_;
                pending_.push_back(neighbour);
            }
        }
        ++regionCount_;
    }
    for (std::size_t position = 0; position < triangles_.size(); ++position)
        regions_[position] = slotRegions_[static_cast<std::size_t>(table_[position])];
}

int DelaunayTriangulator::NewSlot(const Triangle& corners)
{
    int slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
        positions_.push_back(0);
        tested_.push_back(0);
        replaced_.push_back(0);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot].corners = corners;
    slots_[slot].neighbours = {kNone, kNone, kNone};
    tested_[slot] = 0;
    return slot;
}

int DelaunayTriangulator::Locate(Point2d p) const
{
    // The triangles are clockwise: p is beyond side (u, v) when u -> v -> p turns left.
    auto beyondSide = [&](int slot, int side) {
        const Triangle& t = slots_[slot].corners;
        const int corners[] = {t.a, t.b, t.c};
        return Orientation2d(points_[corners[side]], points_[corners[(side + 1) % 3]], p) > 0;
    };
    int slot = lastSlot_;
    const std::size_t limit = 3 * slots_.size() + 3;
    for (std::size_t step = 0; step < limit; ++step) {
        int next = slot;
        for (int k = 0; k < 3; ++k) {
            const int side = static_cast<int>((k + step) % 3);  // a varying first side cannot cycle
            if (beyondSide(slot, side)) {
                next = slots_[slot].neighbours[side];
                break;
            }
        }
        if (next == slot)
            return slot;
        if (next == kNone)
            return kNone;  // outside the enclosing triangle: not a finite point
        slot = next;
    }
    for (const int candidate : table_) {
        if (!beyondSide(candidate, 0) && !beyondSide(candidate, 1) && !beyondSide(candidate, 2))
            return candidate;
    }
    return kNone;
}

bool DelaunayTriangulator::IsReplaced(int slot) const
{
    return tested_[slot] == insertion_ && replaced_[slot] != 0;
}

bool DelaunayTriangulator::CollectReplaced(int index)
{
    if (++insertion_ == 0) {
        std::fill(tested_.begin(), tested_.end(), 0);
        insertion_ = 1;
    }
    const Point2d p = points_[index];
    auto test = [&](int slot) {
        const Triangle& t = slots_[slot].corners;
        tested_[slot] = insertion_;
        replaced_[slot] = InCircleOfClockwise(points_[t.a], points_[t.b], points_[t.c], p);
        return replaced_[slot] != 0;
    };
    region_.clear();
    const int start = Locate(p);
    // A point equal to a corner lies on the circles around it and inside none: nothing to do.
    if (start == kNone || !test(start))
        return false;
    pending_.assign(1, start);
    while (!pending_.empty()) {
        const int slot = pending_.back();
        pending_.pop_back();
        region_.push_back(slot);
        for (const int neighbour : slots_[slot].neighbours) {
            if (neighbour != kNone && tested_[neighbour] != insertion_ && test(neighbour))
                pending_.push_back(neighbour);
        }
    }
    return true;
}

void DelaunayTriangulator::InsertPoint(int index)
{
    if (!CollectReplaced(index))
        return;

    // Remove the region as the table scan does: front to back, each gap filled with the last
    // triangle, which is tested next. Its outer edges are kept in the order the scan meets them.
    regionPositions_.clear();
    for (const int slot : region_)
        regionPositions_.push_back(static_cast<std::size_t>(positions_[slot]));
    std::sort(regionPositions_.begin(), regionPositions_.end());
    outerEdges_.clear();
    std::size_t size = table_.size();
    for (const std::size_t position : regionPositions_) {
        if (position >= size)
            break;
        while (position < size && IsReplaced(table_[position])) {
            const int slot = table_[position];
            const Triangle& t = slots_[slot].corners;
            const int corners[] = {t.a, t.b, t.c};
            for (int side = 0; side < 3; ++side) {
                const int outside = slots_[slot].neighbours[side];
                if (outside == kNone || !IsReplaced(outside))
                    outerEdges_.push_back({corners[side], corners[(side + 1) % 3], outside});
            }
            freeSlots_.push_back(slot);
            table_[position] = table_[--size];
            positions_[table_[position]] = static_cast<int>(position);
        }
    }
    table_.resize(size);

    // The fan around the point: one triangle per outer edge, linked to the triangle beyond the
    // edge and to its two neighbours in the fan.
    const std::size_t firstNew = table_.size();
    for (const OuterEdge& edge : outerEdges_) {
        const int slot = NewSlot({edge.a, edge.b, index});
        slots_[slot].neighbours[0] = edge.outside;
        if (edge.outside != kNone) {
            Slot& beyond = slots_[edge.outside];
            const int corners[] = {beyond.corners.a, beyond.corners.b, beyond.corners.c};
            for (int side = 0; side < 3; ++side) {
                if (corners[side] == edge.b && corners[(side + 1) % 3] == edge.a)
                    beyond.neighbours[side] = slot;
            }
        }
        fanByStart_[edge.a] = slot;
        fanByEnd_[edge.b] = slot;
        positions_[slot] = static_cast<int>(table_.size());
        table_.push_back(slot);
    }
    for (std::size_t position = firstNew; position < table_.size(); ++position) {
        Slot& slot = slots_[table_[position]];
        slot.neighbours[1] = fanByStart_[slot.corners.b];
        slot.neighbours[2] = fanByEnd_[slot.corners.a];
    }
    for (const OuterEdge& edge : outerEdges_) {
        fanByStart_[edge.a] = kNone;
        fanByEnd_[edge.b] = kNone;
    }
    lastSlot_ = table_.back();
}

void DelaunayTriangulator::RotateSlot(int slot, int first)
{
    Slot& s = slots_[slot];
    if (first == 1) {
        s.corners = {s.corners.b, s.corners.c, s.corners.a};
        s.neighbours = {s.neighbours[1], s.neighbours[2], s.neighbours[0]};
    } else if (first == 2) {
        s.corners = {s.corners.c, s.corners.a, s.corners.b};
        s.neighbours = {s.neighbours[2], s.neighbours[0], s.neighbours[1]};
    }
}

int DelaunayTriangulator::FindDirectedEdge(int a, int b)
{
    // Turn around a: from the triangle (a, p, q) to the one beyond its side (q, a).
    const int start = vertexSlot_[a];
    int slot = start;
    for (std::size_t step = 0; step <= slots_.size() && slot != kNone; ++step) {
        const Triangle& t = slots_[slot].corners;
        RotateSlot(slot, t.a == a ? 0 : t.b == a ? 1 : 2);
        if (slots_[slot].corners.b == b)
            return slot;
        slot = slots_[slot].neighbours[2];
        if (slot == start)
            break;
    }
    return kNone;
}

bool DelaunayTriangulator::CrossedEdges(int a, int b, int& through)
{
    crossed_.clear();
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
        RotateSlot(slot, t.a == a ? 0 : t.b == a ? 1 : 2);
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
        RotateSlot(slot, t.a == q ? 0 : t.b == q ? 1 : 2);  // (q, p, r)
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
    RotateSlot(second, t.a == b ? 0 : t.b == b ? 1 : 2);  // (b, a, n)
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
    std::vector<std::pair<int, int>> work{{a, b}};
    while (!work.empty()) {
        const auto [u, v] = work.back();
        work.pop_back();
        if (u == v)
            continue;
        if (FindDirectedEdge(u, v) != kNone) {
            constrained_.insert(PairKey(u, v));
            continue;
        }
        int through = kNone;
        if (!CrossedEdges(u, v, through)) {
            if (through != kNone) {
                work.emplace_back(through, v);
                work.emplace_back(u, through);
            } else {
                allConstraintsIn_ = false;
            }
            continue;
        }
        const bool blocked = std::any_of(crossed_.begin(), crossed_.end(), [&](const auto& edge) {
            return constrained_.contains(PairKey(edge.first, edge.second));
        });
        if (blocked) {
            allConstraintsIn_ = false;
            continue;
        }
        // Flip each crossed edge whose two triangles form a convex quad; one that does not is
        // tried again later. Sloan shows that this ends; the bound only guards against bugs.
        const std::size_t limit = 64 * (crossed_.size() + 1) * (crossed_.size() + 1);
        for (std::size_t step = 0; step < limit && !crossed_.empty(); ++step) {
            const auto [k, l] = crossed_.front();
            crossed_.pop_front();
            const int first = FindDirectedEdge(k, l);
            if (first == kNone)
                continue;
            const int m = slots_[first].corners.c;
            const Triangle& t = slots_[slots_[first].neighbours[0]].corners;
            const int n = t.a != k && t.a != l ? t.a : t.b != k && t.b != l ? t.b : t.c;
            if (CrossProperly(points_[k], points_[l], points_[m], points_[n])) {
                Flip(k, l);
                if (CrossProperly(points_[u], points_[v], points_[m], points_[n]))
                    crossed_.emplace_back(m, n);
            } else {
                crossed_.emplace_back(k, l);
            }
        }
        if (FindDirectedEdge(u, v) != kNone)
            constrained_.insert(PairKey(u, v));
        else
            allConstraintsIn_ = false;
    }
}

}  // namespace lib3d
