// Wall end pieces met by another wall's end at the same exact place.
#include "lib3d/scene/walls/WallEndPlaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using lib3d::WallEndPlaces;

// Pieces stand for nodes only by their address here: none is ever touched.
irr::scene::ISceneNode* Piece(int n)
{
    return reinterpret_cast<irr::scene::ISceneNode*>(static_cast<std::uintptr_t>(n * 16));
}

TEST(WallEndPlaces, AnEndMeetsThePieceAtTheExactSamePlaceOnce)
{
    WallEndPlaces ends;
    EXPECT_FALSE(ends.Meet({1, 0, 1}));
    ends.Add({1, 0, 1}, Piece(1));
    EXPECT_FALSE(ends.Meet({1, 0, 1.0001f}));  // apart by a hair: both stay
    ends.Add({1, 0, 1.0001f}, Piece(2));
    ends.Add({0, 0, 2}, Piece(3));
    ends.Add({5, 0, 5}, nullptr);  // its media model is missing

    EXPECT_TRUE(ends.Meet({1, 0, 1}));
    EXPECT_TRUE(ends.Meet({1, 0, 1}));   // a third end there: the piece is met only once
    EXPECT_TRUE(ends.Meet({-0.0f, 0, 2}));  // -0 is 0
    EXPECT_TRUE(ends.Meet({5, 0, 5}));   // no piece there to go, and none to make
    EXPECT_EQ(std::vector(ends.Met().begin(), ends.Met().end()),
              (std::vector<irr::scene::ISceneNode*>{Piece(1), Piece(3)}));
}

}  // namespace
