// The end pieces ("wallside.3ds") of the walls of one description build, by their exact
// position. Where two walls end at the same place neither shows an end piece: the later wall
// makes none, and the earlier one's piece is met, to go when the build ends. Deciding this as
// the walls are built spares making and unmaking thousands of pieces in a large flat, and a
// search of the whole scene for them.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace lib3d {

class WallEndPlaces {
public:
    // True when an end piece of this build is already at `at`: that one is met, and no other
    // is to be made there.
    [[nodiscard]] bool Meet(const irr::core::vector3df& at);
    // The piece made at `at`; null when none could be made (a missing media model).
    void Add(const irr::core::vector3df& at, irr::scene::ISceneNode* piece);
    // The pieces another end met, in the order they were met.
    [[nodiscard]] std::span<irr::scene::ISceneNode* const> Met() const { return met_; }

private:
    struct PositionHash {
        std::size_t operator()(const irr::core::vector3df& p) const noexcept;
    };
    struct PositionEqual {
        bool operator()(const irr::core::vector3df& a, const irr::core::vector3df& b) const noexcept
        {
            return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
        }
    };
    struct Entry {
        irr::scene::ISceneNode* piece = nullptr;
        bool met = false;
    };
    std::unordered_map<irr::core::vector3df, Entry, PositionHash, PositionEqual> at_;
    std::vector<irr::scene::ISceneNode*> met_;
};

}  // namespace lib3d
