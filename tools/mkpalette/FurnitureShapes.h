// The parametric furniture shapes of the palette: each kind built from its real size in
// millimetres, a main colour and a trim colour, and a count (seats, doors, drawers, shelves or a
// variant) where the kind has one.
#pragma once

#include "FurnitureModel.h"

namespace mkpalette {

enum class Shape {
    Sofa, CornerSofa, DiningChair, BarStool, OfficeChair,
    Bed, Nightstand, Wardrobe, Chest, Desk, Bookcase,
    DiningTable, RoundTable, CoffeeTable, RoundCoffeeTable, SideTable, TvUnit,
    KitchenBase, KitchenWall, KitchenSink, KitchenHob, Fridge,
    Bathtub, Shower, Basin, Vanity, Toilet,
    PendantLamp, FloorLamp, TableLamp, CeilingLamp,
    Plant, Rug, RoundRug, Curtain,
};

struct ShapeSize {
    float width = 0;   // along x
    float depth = 0;   // along z
    float height = 0;  // along y
};

[[nodiscard]] FurnitureModel BuildShape(Shape shape, ShapeSize size, Colour main, Colour trim, int count);

// Whether the shape stands on a round footprint (round tables and rugs): the plan draws it round.
[[nodiscard]] bool HasRoundFootprint(Shape shape);

}  // namespace mkpalette
