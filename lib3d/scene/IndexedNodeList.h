// A node list that answers "is this node listed" in constant time. Every frame asks it of every
// node for the room structure list, so a linear search would make a big flat's frame quadratic.
// The list reads as a vector; it changes only through the members below, which keep the index.
#pragma once

#include <ISceneNode.h>

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace lib3d {

class IndexedNodeList {
public:
    using value_type = irr::scene::ISceneNode*;
    // Read-only iteration: a write through an iterator would pass the index by.
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    IndexedNodeList() = default;
    IndexedNodeList(std::initializer_list<value_type> nodes) { assign(nodes.begin(), nodes.end()); }
    IndexedNodeList& operator=(std::initializer_list<value_type> nodes)
    {
        assign(nodes.begin(), nodes.end());
        return *this;
    }

    // True when the node stands in the list at least once.
    [[nodiscard]] bool contains(const irr::scene::ISceneNode* node) const { return counts_.contains(node); }

    void push_back(value_type node)
    {
        nodes_.push_back(node);
        ++counts_[node];
    }
    void pop_back()
    {
        Forget(nodes_.back());
        nodes_.pop_back();
    }
    // Shrinks to the first `count` nodes; growing is not offered (it would list null nodes).
    void resize(std::size_t count)
    {
        if (count < nodes_.size())
            erase(nodes_.begin() + static_cast<std::ptrdiff_t>(count), nodes_.end());
    }
    void clear()
    {
        nodes_.clear();
        counts_.clear();
    }
    // The list empty and its memory given back.
    void Release()
    {
        std::vector<value_type>().swap(nodes_);
        std::unordered_map<const irr::scene::ISceneNode*, int>().swap(counts_);
    }
    iterator erase(iterator first, iterator last)
    {
        for (iterator at = first; at != last; ++at)
            Forget(*at);
        return nodes_.erase(first, last);
    }
    iterator erase(iterator at) { return erase(at, at + 1); }
    // Every occurrence of the node leaves the list; the count of them.
    std::size_t Erase(const irr::scene::ISceneNode* node)
    {
        if (!contains(node))
            return 0;
        counts_.erase(node);
        return std::erase(nodes_, node);
    }

    [[nodiscard]] iterator begin() const { return nodes_.begin(); }
    [[nodiscard]] iterator end() const { return nodes_.end(); }
    [[nodiscard]] const value_type* data() const { return nodes_.data(); }
    [[nodiscard]] std::size_t size() const { return nodes_.size(); }
    [[nodiscard]] bool empty() const { return nodes_.empty(); }
    [[nodiscard]] value_type front() const { return nodes_.front(); }
    [[nodiscard]] value_type back() const { return nodes_.back(); }
    [[nodiscard]] value_type operator[](std::size_t index) const { return nodes_[index]; }
    [[nodiscard]] const std::vector<value_type>& Nodes() const { return nodes_; }
    operator const std::vector<value_type>&() const { return nodes_; }

    friend bool operator==(const IndexedNodeList& list, const std::vector<value_type>& nodes) { return list.nodes_ == nodes; }

private:
    template <class It>
    void assign(It first, It last)
    {
        clear();
        for (; first != last; ++first)
            push_back(*first);
    }
    void Forget(const irr::scene::ISceneNode* node)
    {
        if (const auto found = counts_.find(node); found != counts_.end() && --found->second == 0)
            counts_.erase(found);
    }

    std::vector<value_type> nodes_;
    std::unordered_map<const irr::scene::ISceneNode*, int> counts_;  // how often each node stands in nodes_
};

}  // namespace lib3d
