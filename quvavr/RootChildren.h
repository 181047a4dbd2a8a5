// The root's children as a frame meets them. The scene manager's drawAll walks every child of
// the root twice (animation, then registration), which on a big flat costs more than all it
// draws: a pass hands it only the children it is to draw. And the children the root took since
// the frame last looked are found behind a mark node kept at the end of the root's list
// (the engine only ever adds children at the end), without a walk over the others.
#pragma once

#include "quvavr/IrrPtr.h"

#include <ISceneManager.h>
#include <ISceneNode.h>
#include <irrList.h>

#include <cstddef>
#include <span>
#include <vector>

namespace quvavr {

// While it lives the root's list of children holds `children` only, in that order, each still a
// child of the root: drawAll's walks reach those and their subtrees alone. The root's own list
// comes back when it goes; a node the pass took off the root meanwhile (the scene manager's
// deletion queue) leaves that list too, and one it added joins it.
class RootPass {
public:
    RootPass(irr::scene::ISceneManager& manager, std::span<irr::scene::ISceneNode* const> children);
    ~RootPass();
    RootPass(const RootPass&) = delete;
    RootPass& operator=(const RootPass&) = delete;

private:
    irr::scene::ISceneNode& root;
    irr::core::list<irr::scene::ISceneNode*> kept;  // the root's own list while the pass runs
    std::vector<irr::scene::ISceneNode*> given;
};

// The children the root took since the last look, behind a mark node of ours.
class RootAdditions {
public:
    explicit RootAdditions(irr::scene::ISceneManager& manager);
    // The mark leaves the root.
    ~RootAdditions();
    RootAdditions(const RootAdditions&) = delete;
    RootAdditions& operator=(const RootAdditions&) = delete;

    // False before the first Mark and once the mark has left the root (a scene cleared).
    [[nodiscard]] bool Marked() const;
    // The mark at the end of the root's list, joining the root if it stood elsewhere or nowhere.
    void Mark();
    // The children behind the mark, oldest first; the mark then stands at the end again.
    // Empty without the mark: Mark first.
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> Take();
    // The root's children, the mark not counted.
    [[nodiscard]] std::size_t ChildCount() const;
    [[nodiscard]] bool IsMark(const irr::scene::ISceneNode* node) const { return node == mark.get(); }

private:
    irr::scene::ISceneNode& root;
    IrrPtr<irr::scene::ISceneNode> mark;
};

}  // namespace quvavr
