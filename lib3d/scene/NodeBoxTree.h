// A bounding volume hierarchy over world boxes named by numbers (the frame's node records): a
// frame asks it for the boxes that reach into its view and meets the rest of a big flat only
// as a few boxes that each hold many. Between builds boxes come, move and go one at a time: a
// box added or moved waits in a short list of its own, tested one by one, until the next build.
#pragma once

#include <aabbox3d.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lib3d {

class NodeBoxTree {
public:
    using Id = std::uint32_t;

    // The tree built anew over these boxes, each id once.
    void Build(std::vector<std::pair<Id, irr::core::aabbox3df>> boxes);
    // The id's box from now on, whether the tree held it or not.
    void Set(Id id, const irr::core::aabbox3df& box);
    // The id and its box leave the tree; nothing when it holds none.
    void Remove(Id id);
    // Built again once the boxes moved, added or removed since the last build would cost the
    // visits more than a build: after a batch of changes.
    void Tidy();
    [[nodiscard]] bool Contains(Id id) const;
    [[nodiscard]] std::size_t size() const { return count_; }

    // Every id whose box `keep(id, box)` accepts, once each, in no particular order. `mayHold` is
    // asked of a box that holds others and must accept every box that holds one `keep` would
    // accept; a box it refuses is not looked into.
    template <class MayHold, class Keep>
    void Visit(const MayHold& mayHold, const Keep& keep, std::vector<Id>& found) const;

    // The boxes the visits tested since the tree was made: a measure of their work.
    [[nodiscard]] std::size_t BoxesTested() const { return tested_; }

private:
    struct Entry {
        irr::core::aabbox3df box;
        Id id = Gone;
    };
    // A leaf holds entries [first, first + count); any other node's children are the next node
    // and node `second`.
    struct Branch {
        irr::core::aabbox3df box;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t second = 0;
    };
    static constexpr Id Gone = 0xFFFFFFFFu;
    // In `where_`: the entry's place in `loose_` rather than among the tree's entries.
    static constexpr std::uint32_t LooseFlag = 0x80000000u;
    static constexpr std::uint32_t Absent = 0xFFFFFFFFu;

    std::uint32_t BuildRange(std::uint32_t first, std::uint32_t count);
    void Place(Id id, std::uint32_t where);

    std::vector<Branch> branches_;
    std::vector<Entry> entries_;        // the tree's, leaf by leaf
    std::vector<Entry> loose_;          // added or moved since the build
    std::vector<std::uint32_t> where_;  // by id: its place in entries_ or loose_ (LooseFlag)
    std::size_t count_ = 0;
    std::size_t worn_ = 0;  // the tree's entries moved or removed since the build
    mutable std::size_t tested_ = 0;
};

template <class MayHold, class Keep>
void NodeBoxTree::Visit(const MayHold& mayHold, const Keep& keep, std::vector<Id>& found) const
{
    for (const Entry& entry : loose_) {
        ++tested_;
        if (keep(entry.id, entry.box))
            found.push_back(entry.id);
    }
    if (branches_.empty())
        return;
    std::uint32_t stack[64];
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Branch& branch = branches_[stack[--depth]];
        ++tested_;
        if (!mayHold(branch.box))
            continue;
        if (branch.count > 0) {
            for (std::uint32_t i = branch.first; i < branch.first + branch.count; ++i) {
                const Entry& entry = entries_[i];
                if (entry.id == Gone)
                    continue;
                ++tested_;
                if (keep(entry.id, entry.box))
                    found.push_back(entry.id);
            }
            continue;
        }
        const auto index = static_cast<std::uint32_t>(&branch - branches_.data());
        stack[depth++] = branch.second;
        stack[depth++] = index + 1;
    }
}

}  // namespace lib3d
