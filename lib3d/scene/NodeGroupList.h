// Node groups and the scene's list of them. The list keeps an index of the groups holding each
// node, so a node's group is found in constant time: a scan of every group per node made
// realising, undoing and saving many cabinets grow with the square of their parts. A group's
// members change only through NodeGroupMembers, which tells the list holding the group, so the
// index cannot go stale.
#pragma once

#include <ISceneNode.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lib3d {

class NodeGroupList;

// The nodes of a group, in the order they were added (the head first). Reads as a vector.
class NodeGroupMembers {
public:
    using value_type = irr::scene::ISceneNode*;
    // Read-only iteration: a write through an iterator would pass the index by.
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    NodeGroupMembers() = default;
    // A copy is a plain list of the same nodes: no list indexes it until its group joins one.
    NodeGroupMembers(const NodeGroupMembers& other) : nodes_(other.nodes_) {}
    NodeGroupMembers& operator=(const NodeGroupMembers& other);
    NodeGroupMembers& operator=(std::initializer_list<value_type> nodes);
    ~NodeGroupMembers() = default;  // a list lets go of its groups before destroying them

    void push_back(value_type node);
    iterator insert(iterator at, value_type node);
    // The member at `index` becomes `node`.
    void Set(std::size_t index, value_type node);
    // Every occurrence of `old` becomes `node`.
    void Replace(const irr::scene::ISceneNode* old, value_type node);
    // Every occurrence of the node leaves the group; the count of them.
    std::size_t Erase(const irr::scene::ISceneNode* node);
    void clear();

    [[nodiscard]] iterator begin() const { return nodes_.begin(); }
    [[nodiscard]] iterator end() const { return nodes_.end(); }
    [[nodiscard]] std::size_t size() const { return nodes_.size(); }
    [[nodiscard]] bool empty() const { return nodes_.empty(); }
    [[nodiscard]] value_type front() const { return nodes_.front(); }
    [[nodiscard]] value_type back() const { return nodes_.back(); }
    [[nodiscard]] value_type operator[](std::size_t index) const { return nodes_[index]; }
    operator const std::vector<value_type>&() const { return nodes_; }

    friend bool operator==(const NodeGroupMembers& members, const std::vector<value_type>& nodes)
    {
        return members.nodes_ == nodes;
    }

private:
    friend class NodeGroupList;
    template <class Range>
    void Assign(const Range& nodes);

    std::vector<value_type> nodes_;
    NodeGroupList* list_ = nullptr;  // the list holding the group; null for a group on its own
    std::size_t slot_ = 0;           // the group's index in that list
};

struct CNodeGroup {
    std::string name;
    std::string info;  // a free text kept with the group, written to its group file
    NodeGroupMembers nodes;
};

// The groups in list order; a group's index in it is its number in the saved scene.
class NodeGroupList {
public:
    using Entry = std::unique_ptr<CNodeGroup>;
    // Read-only iteration over the entries: a group leaves only through Remove or clear.
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = const_iterator;

    NodeGroupList() = default;
    NodeGroupList(const NodeGroupList&) = delete;
    NodeGroupList& operator=(const NodeGroupList&) = delete;
    ~NodeGroupList() { clear(); }

    // The group joins the end of the list with its members; nothing for a null group.
    void push_back(Entry group);
    // The group joins the list before `at`; the groups after it move up by one.
    iterator insert(iterator at, Entry group);
    // The group leaves the list and is handed back; null when the list does not hold it.
    Entry Remove(const CNodeGroup* group);
    void clear();

    // The index of the first group holding the node and the node's first position in it; -1
    // (position untouched) when no group holds it.
    [[nodiscard]] int FindSlot(const irr::scene::ISceneNode* node, int& position) const;
    // Whether any group holds the node.
    [[nodiscard]] bool Holds(const irr::scene::ISceneNode* node) const { return holders_.contains(node); }
    // Every group lets go of the node; a group left empty stays.
    void RemoveNode(const irr::scene::ISceneNode* node);

    [[nodiscard]] iterator begin() const { return groups_.begin(); }
    [[nodiscard]] iterator end() const { return groups_.end(); }
    [[nodiscard]] std::size_t size() const { return groups_.size(); }
    [[nodiscard]] bool empty() const { return groups_.empty(); }
    [[nodiscard]] const Entry& operator[](std::size_t index) const { return groups_[index]; }
    [[nodiscard]] const Entry& front() const { return groups_.front(); }
    [[nodiscard]] const Entry& back() const { return groups_.back(); }

private:
    friend class NodeGroupMembers;
    void Note(const irr::scene::ISceneNode* node, NodeGroupMembers& members);
    void Forget(const irr::scene::ISceneNode* node, const NodeGroupMembers& members);

    std::vector<Entry> groups_;
    // One entry per membership: a node twice in a group stands here twice.
    std::unordered_multimap<const irr::scene::ISceneNode*, NodeGroupMembers*> holders_;
};

}  // namespace lib3d
