// The room pieces a frame's visibility rays may meet, bucketed in columns over x and z so that
// a ray tests the pieces along its path instead of every piece of the flat. Built for one
// camera position and thrown away after the frame.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <aabbox3d.h>
#include <line3d.h>
#include <vector3d.h>

#include <cstdint>
#include <vector>

namespace lib3d {

class StructurePickGrid {
public:
    struct Piece {
        irr::scene::ISceneNode* node = nullptr;
        irr::core::aabbox3df box;  // WorldBox: a triangle hit needs the ray to meet it
        bool planar = false;       // hit on its face plane, which any ray may meet
    };

    // The pieces in the order of the structure list: the first of equally near hits wins.
    StructurePickGrid(const SceneDocument& document, std::vector<Piece> pieces);

    // The nearest piece the ray meets, the first listed of equally near ones; null for none.
    // Not for two threads at once.
    [[nodiscard]] irr::scene::ISceneNode* Pick(const irr::core::line3df& ray) const;

private:
    void Test(std::uint32_t piece, const irr::core::line3df& ray, float& bestDistance, std::uint32_t& best) const;
    [[nodiscard]] std::size_t CellIndex(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    const SceneDocument& document_;
    std::vector<Piece> pieces_;
    std::vector<std::uint32_t> planar_;
    // Pieces of the cell c are cellPieces_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellPieces_;
    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float cellSize_ = 1.0f;
    int columns_ = 0;
    int rows_ = 0;
    mutable std::vector<std::uint32_t> testedBy_;  // the ray that last tested each piece
    mutable std::uint32_t ray_ = 0;
};

}  // namespace lib3d
