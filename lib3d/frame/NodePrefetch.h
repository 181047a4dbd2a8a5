// A big flat's nodes lie scattered in memory and a frame walks them all: a walk asks for the node
// some turns ahead of its own, so that several are on their way at once instead of one after
// the other.
#pragma once

#include "quvavr/MeshNode.h"

#include <cstddef>

namespace lib3d {

// How many turns ahead a walk over the node list asks for a node.
constexpr std::size_t NodeFetchAhead = 12;
// Shorter lists (some 16 MB of nodes, meshes and buffers) largely stay in the cache from frame to
// frame, where asking ahead costs more than it saves.
constexpr std::size_t FetchAheadFrom = 16384;

// Every cache line of the object starting at `object`, `bytes` long, is asked for.
inline void Prefetch(const void* object, std::size_t bytes)
{
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(start + offset);
}

// The whole of a node the size of the system's mesh node.
inline void PrefetchNode(const irr::scene::ISceneNode* node)
{
    Prefetch(node, sizeof(quvavr::MeshNode));
}

}  // namespace lib3d
