// A big flat's nodes lie scattered in memory and a frame walks them all: a walk asks for the node
// some turns ahead of its own, so that several are on their way at once instead of one after
// the other.
#pragma once

#include "lib3d/mesh/Prefetch.h"
#include "quvavr/MeshNode.h"

#include <cstddef>

namespace lib3d {

// How many turns ahead a walk over the node list asks for a node.
constexpr std::size_t NodeFetchAhead = 12;
// Shorter lists (some 16 MB of nodes, meshes and buffers) largely stay in the cache from frame to
// frame, where asking ahead costs more than it saves.
constexpr std::size_t FetchAheadFrom = 16384;

// The whole of a node the size of the system's mesh node.
inline void PrefetchNode(const irr::scene::ISceneNode* node)
{
    Prefetch(node, sizeof(quvavr::MeshNode));
}

}  // namespace lib3d
