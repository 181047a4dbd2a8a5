#include "lib3d/scene/NodeGroupList.h"

#include <algorithm>
#include <iterator>

namespace lib3d {

template <class Range>
void NodeGroupMembers::Assign(const Range& nodes)
{
    clear();
    for (value_type node : nodes)
        push_back(node);
}

NodeGroupMembers& NodeGroupMembers::operator=(const NodeGroupMembers& other)
{
    if (this != &other)
        Assign(std::vector<value_type>(other.nodes_));
    return *this;
}

NodeGroupMembers& NodeGroupMembers::operator=(std::initializer_list<value_type> nodes)
{
    Assign(nodes);
    return *this;
}

void NodeGroupMembers::push_back(value_type node)
{
    nodes_.push_back(node);
    if (list_)
        list_->Note(node, *this);
}

NodeGroupMembers::iterator NodeGroupMembers::insert(iterator at, value_type node)
{
    const iterator inserted = nodes_.insert(at, node);
    if (list_)
        list_->Note(node, *this);
    return inserted;
}

void NodeGroupMembers::Set(std::size_t index, value_type node)
{
    value_type& member = nodes_.at(index);
    if (list_) {
        list_->Forget(member, *this);
        list_->Note(node, *this);
    }
    member = node;
}

void NodeGroupMembers::Replace(const irr::scene::ISceneNode* old, value_type node)
{
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i] == old)
            Set(i, node);
    }
}

std::size_t NodeGroupMembers::Erase(const irr::scene::ISceneNode* node)
{
    const std::size_t count = std::erase(nodes_, node);
    if (list_) {
        for (std::size_t i = 0; i < count; ++i)
            list_->Forget(node, *this);
    }
    return count;
}

void NodeGroupMembers::clear()
{
    if (list_) {
        for (const value_type node : nodes_)
            list_->Forget(node, *this);
    }
    nodes_.clear();
}

void NodeGroupList::push_back(Entry group)
{
    (void)insert(end(), std::move(group));
}

NodeGroupList::iterator NodeGroupList::insert(iterator at, Entry group)
{
    if (!group)
        return at;
    NodeGroupMembers& members = group->nodes;
    members.list_ = this;
    for (const NodeGroupMembers::value_type node : members.nodes_)
        Note(node, members);
    const auto slot = static_cast<std::size_t>(at - groups_.begin());
    const iterator inserted = groups_.insert(at, std::move(group));
    for (std::size_t i = slot; i < groups_.size(); ++i)
        groups_[i]->nodes.slot_ = i;
    return inserted;
}

NodeGroupList::Entry NodeGroupList::Remove(const CNodeGroup* group)
{
    if (!group || group->nodes.list_ != this)
        return nullptr;
    const std::size_t slot = group->nodes.slot_;
    Entry removed = std::move(groups_[slot]);
    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t i = slot; i < groups_.size(); ++i)
        groups_[i]->nodes.slot_ = i;
    NodeGroupMembers& members = removed->nodes;
    for (const NodeGroupMembers::value_type node : members.nodes_)
        Forget(node, members);
    members.list_ = nullptr;
    return removed;
}

void NodeGroupList::clear()
{
    for (const Entry& group : groups_)
        group->nodes.list_ = nullptr;
    holders_.clear();
    groups_.clear();
}

int NodeGroupList::FindSlot(const irr::scene::ISceneNode* node, int& position) const
{
    if (!node)
        return -1;
    const auto [first, last] = holders_.equal_range(node);
    if (first == last)
        return -1;
    const NodeGroupMembers* members = first->second;
    for (auto at = std::next(first); at != last; ++at) {
        if (at->second->slot_ < members->slot_)
            members = at->second;
    }
    position = static_cast<int>(std::find(members->begin(), members->end(), node) - members->begin());
    return static_cast<int>(members->slot_);
}

void NodeGroupList::RemoveNode(const irr::scene::ISceneNode* node)
{
    // A holder's Erase forgets all its entries for the node.
    for (auto found = holders_.find(node); found != holders_.end(); found = holders_.find(node))
        found->second->Erase(node);
}

void NodeGroupList::Note(const irr::scene::ISceneNode* node, NodeGroupMembers& members)
{
    holders_.emplace(node, &members);
}

void NodeGroupList::Forget(const irr::scene::ISceneNode* node, const NodeGroupMembers& members)
{
    const auto [first, last] = holders_.equal_range(node);
    const auto found = std::find_if(first, last, [&](const auto& entry) { return entry.second == &members; });
    if (found != last)
        holders_.erase(found);
}

}  // namespace lib3d
