// What a frame asks about every node of nodeList, read in one pass over the list rather than one
// pass per question: a big flat's nodes cost more to reach than to ask.
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <aabbox3d.h>
#include <irrTypes.h>

#include <cstddef>
#include <vector>

namespace lib3d {

class CSceneController;
class SortingSight;
struct FrameLook;

// A scene too large for the view test has more polygons than this (and over 50 walls); no
// frame compares a polygon count with more.
constexpr irr::u32 RayGridPolygonCount = 1000000;

struct FrameCensus {
    // Polygons are counted only with `countPolygons`, and only until their sum passes
    // RayGridPolygonCount: the rest of a big flat's meshes would not change a frame's choice.
    // Mirrors are looked for only with `findMirrors`. With a sight, each node but the pictures
    // (which turn to the camera first) is sorted by it in the same pass.
    FrameCensus(const CSceneController& controller, bool countPolygons, bool findMirrors,
                SortingSight* sight = nullptr);
    // The same over the nodes a view reaches (FrameNodes::Look): its nodes in view and the
    // others, the counts of the nodes out of view taken from the look. The floors are left to
    // FrameNodes::FloorsUnder.
    FrameCensus(const CSceneController& controller, const FrameLook& look, bool countPolygons, bool findMirrors,
                SortingSight& sight);

    std::size_t looked = 0;  // nodes the census looked at

    int walls = 0;          // kind 3 in nodeList
    int floors = 0;         // kind 1 in nodeList
    irr::u32 polygons = 0;  // the session's TotalPolygonCount, or a sum above RayGridPolygonCount
    NodeArray pictures;     // TurnPictureObjectsToCamera's nodes
    NodeArray floorCandidates;  // FindFloorUnderPoint's, in list order
    std::vector<irr::core::aabbox3df> floorBoxes;  // FloorSearch::SearchBox of each, taken before the sight
    std::vector<const irr::scene::ISceneNode*> mirrors;  // IsMirrorNode, in list order
};

// A picture object: material 0 of type 13 (alpha channel), turned to face the camera each frame.
[[nodiscard]] bool IsPictureObject(const irr::scene::ISceneNode* node);

}  // namespace lib3d
