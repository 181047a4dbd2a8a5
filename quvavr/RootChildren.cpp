#include "quvavr/RootChildren.h"

#include <algorithm>
#include <limits>

namespace quvavr {

namespace {

using ChildList = irr::core::list<irr::scene::ISceneNode*>;

// The engine keeps a node's children in a protected list; a pass edits the root's in place.
struct ChildListAccess : irr::scene::ISceneNode {
    static ChildList& Of(irr::scene::ISceneNode& node) { return node.*(&ChildListAccess::Children); }
};

// Stands at the end of the root's list: never drawn, never animated, never picked (no box, no
// id a text names), of a type no code of the system looks for.
class RootMark final : public irr::scene::ISceneNode {
public:
    explicit RootMark(irr::scene::ISceneManager& manager)
        : ISceneNode(nullptr, &manager, std::numeric_limits<irr::s32>::min())
    {
        setVisible(false);
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override {}
    void OnAnimate(irr::u32) override {}
    void render() override {}
    [[nodiscard]] const irr::core::aabbox3df& getBoundingBox() const override { return box; }
    [[nodiscard]] irr::scene::ESCENE_NODE_TYPE getType() const override
    {
        return static_cast<irr::scene::ESCENE_NODE_TYPE>(MAKE_IRR_ID('q', 'm', 'r', 'k'));
    }

private:
    irr::core::aabbox3df box{0, 0, 0, 0, 0, 0};
};

}  // namespace

RootPass::RootPass(irr::scene::ISceneManager& manager, std::span<irr::scene::ISceneNode* const> children)
    : root(*manager.getRootSceneNode()), given(children.begin(), children.end())
{
    for (irr::scene::ISceneNode* child : given)
        kept.push_back(child);
    ChildListAccess::Of(root).swap(kept);
}

RootPass::~RootPass()
{
    ChildList& passed = ChildListAccess::Of(root);
    passed.swap(kept);
    // `kept` now holds what the pass left of the given list. Usually that is the list as given.
    std::vector<irr::scene::ISceneNode*> left;
    left.reserve(kept.size());
    for (irr::scene::ISceneNode* child : kept)
        left.push_back(child);
    if (left == given)
        return;
    ChildList& own = ChildListAccess::Of(root);
    // Taken off by the pass: each was dropped by the root as it left.
    for (irr::scene::ISceneNode* child : given) {
        if (std::find(left.begin(), left.end(), child) != left.end())
            continue;
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (*it == child) {
                own.erase(it);
                break;
            }
        }
    }
    // Added by the pass: the root took a reference as it came.
    for (irr::scene::ISceneNode* child : left) {
        if (std::find(given.begin(), given.end(), child) == given.end())
            own.push_back(child);
    }
}

RootAdditions::RootAdditions(irr::scene::ISceneManager& manager)
    : root(*manager.getRootSceneNode()), mark(new RootMark(manager))
{
}

RootAdditions::~RootAdditions()
{
    if (Marked())
        mark->remove();
}

bool RootAdditions::Marked() const
{
    return mark->getParent() == &root;
}

void RootAdditions::Mark()
{
    if (!Marked()) {
        root.addChild(mark.get());
        return;
    }
    (void)Take();
}

std::vector<irr::scene::ISceneNode*> RootAdditions::Take()
{
    std::vector<irr::scene::ISceneNode*> added;
    if (!Marked())
        return added;
    ChildList& children = ChildListAccess::Of(root);
    auto it = children.getLast();
    while (*it != mark.get()) {
        added.push_back(*it);
        --it;
    }
    std::reverse(added.begin(), added.end());
    if (!added.empty()) {
        // The mark moves to the end within the list: it stays the root's child all along.
        children.erase(it);
        children.push_back(mark.get());
    }
    return added;
}

std::size_t RootAdditions::ChildCount() const
{
    return ChildListAccess::Of(root).size() - (Marked() ? 1 : 0);
}

}  // namespace quvavr
