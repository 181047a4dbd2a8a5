#include "lib3d/scene/NodeBoxTree.h"

#include <algorithm>

namespace lib3d {

namespace {

// Entries per leaf: few enough that a leaf reaching into the view costs little more than its
// seen boxes.
constexpr std::uint32_t LeafSize = 4;

irr::core::vector3df Centre(const irr::core::aabbox3df& box)
{
    return (box.MinEdge + box.MaxEdge) * 0.5f;
}

}  // namespace

void NodeBoxTree::Build(std::vector<std::pair<Id, irr::core::aabbox3df>> boxes)
{
    branches_.clear();
    entries_.clear();
    loose_.clear();
    where_.clear();
    worn_ = 0;
    entries_.reserve(boxes.size());
    for (const auto& [id, box] : boxes)
        entries_.push_back({box, id});
    count_ = entries_.size();
    if (!entries_.empty()) {
        branches_.reserve(2 * entries_.size() / LeafSize + 1);
        BuildRange(0, static_cast<std::uint32_t>(entries_.size()));
    }
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        Place(entries_[i].id, i);
}

std::uint32_t NodeBoxTree::BuildRange(std::uint32_t first, std::uint32_t count)
{
    const auto index = static_cast<std::uint32_t>(branches_.size());
    branches_.push_back({});
    irr::core::aabbox3df box = entries_[first].box;
    irr::core::aabbox3df centres(Centre(box));
    for (std::uint32_t i = first; i < first + count; ++i) {
        box.addInternalBox(entries_[i].box);
        centres.addInternalPoint(Centre(entries_[i].box));
    }
    branches_[index].box = box;
    if (count <= LeafSize) {
        branches_[index].first = first;
        branches_[index].count = count;
        return index;
    }
    // Halved at the median of the centres along their longest extent: a balanced tree however
    // the boxes lie (a flat of rooms in a row as well as in a square).
    const irr::core::vector3df extent = centres.getExtent();
    const int axis = extent.X >= extent.Y && extent.X >= extent.Z ? 0 : (extent.Y >= extent.Z ? 1 : 2);
    const auto along = [axis](const Entry& entry) {
        const irr::core::vector3df centre = Centre(entry.box);
        return axis == 0 ? centre.X : (axis == 1 ? centre.Y : centre.Z);
    };
    const std::uint32_t half = count / 2;
    std::nth_element(entries_.begin() + first, entries_.begin() + first + half, entries_.begin() + first + count,
                     [&along](const Entry& a, const Entry& b) { return along(a) < along(b); });
    BuildRange(first, half);
    const std::uint32_t second = BuildRange(first + half, count - half);
    branches_[index].second = second;
    return index;
}

void NodeBoxTree::Place(Id id, std::uint32_t where)
{
    if (id >= where_.size())
        where_.resize(static_cast<std::size_t>(id) + 1, Absent);
    where_[id] = where;
}

bool NodeBoxTree::Contains(Id id) const
{
    return id < where_.size() && where_[id] != Absent;
}

void NodeBoxTree::Set(Id id, const irr::core::aabbox3df& box)
{
    if (!Contains(id)) {
        Place(id, LooseFlag | static_cast<std::uint32_t>(loose_.size()));
        loose_.push_back({box, id});
        ++count_;
        return;
    }
    const std::uint32_t where = where_[id];
    if (where & LooseFlag) {
        loose_[where & ~LooseFlag].box = box;
        return;
    }
    // A box that moves once often moves again (a drag): it waits among the loose ones, where a
    // move costs nothing, for the next build.
    entries_[where].id = Gone;
    ++worn_;
    Place(id, LooseFlag | static_cast<std::uint32_t>(loose_.size()));
    loose_.push_back({box, id});
}

void NodeBoxTree::Remove(Id id)
{
    if (!Contains(id))
        return;
    const std::uint32_t where = where_[id];
    where_[id] = Absent;
    --count_;
    if (where & LooseFlag) {
        const std::uint32_t at = where & ~LooseFlag;
        if (at + 1 != loose_.size()) {
            loose_[at] = loose_.back();
            where_[loose_[at].id] = LooseFlag | at;
        }
        loose_.pop_back();
        return;
    }
    // The leaf keeps its box until the next build: larger than it needs, never too small.
    entries_[where].id = Gone;
    ++worn_;
}

void NodeBoxTree::Tidy()
{
    // A few dozen loose or worn boxes cost a visit less than a build; beyond a small share of
    // the tree they would cost every visit more than the build costs once.
    if (loose_.size() + worn_ <= 16 + count_ / 64)
        return;
    std::vector<std::pair<Id, irr::core::aabbox3df>> boxes;
    boxes.reserve(count_);
    for (const Entry& entry : entries_) {
        if (entry.id != Gone)
            boxes.emplace_back(entry.id, entry.box);
    }
    for (const Entry& entry : loose_)
        boxes.emplace_back(entry.id, entry.box);
    Build(std::move(boxes));
}

}  // namespace lib3d
