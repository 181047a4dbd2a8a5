// What follows a mesh node of ours from outside: the frame's records learn from the node itself
// when its world box or what they keep of it may have changed, when it leaves its parent and
// when it goes, so that a frame need not look at every node of a big flat to find out.
#pragma once

#include <ISceneNode.h>

#include <cstdint>

namespace quvavr {

class MeshNode;

class NodeWatch {
public:
    // Its world box or what the watch keeps of it may differ: its place, turn or scale, its mesh,
    // children, animators or name, or a writable reference to its fields was handed out. Said
    // once until the watch takes note (MeshNode::WatchNoted).
    virtual void NodeChanged(MeshNode& node) = 0;
    // A writable reference to its material records was handed out: whether it is a picture
    // object may differ, nothing else the watch keeps. Said once until the watch takes note.
    virtual void NodeMaterialsTouched(MeshNode& node) = 0;
    // Taken off `parent`; the node lives on.
    virtual void NodeLeftParent(MeshNode& node, const irr::scene::ISceneNode& parent) = 0;
    // setVisible(false) on a visible node.
    virtual void NodeHidden(MeshNode& node) = 0;
    // The node is being destroyed: the watch forgets it at once.
    virtual void NodeGone(MeshNode& node) = 0;

protected:
    ~NodeWatch() = default;
};

// A frame's mark: while it is active, a node under it reads invisible unless the frame took it
// up (MeshNode::TakeUpInFrame with `number`), as if the frame had hidden every node it did not
// look at.
struct FrameMark {
    bool active = false;
    std::uint32_t number = 0;
};

}  // namespace quvavr
