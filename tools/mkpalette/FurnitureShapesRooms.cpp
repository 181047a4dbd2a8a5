// Kitchen units and appliances, bathroom fittings, lamps, plants, rugs and curtains.
#include "FurnitureShapesDetail.h"

#include <algorithm>
#include <cmath>

namespace mkpalette {
namespace {

using namespace shapes;

// Builds kitchen units, bathroom fittings, lamps, plants, rugs and curtains for the shapes that
// BuildShape passes on. BuildRoomShape picks one builder, which fills a new model and returns it;
// a shape it does not list gives an empty one. KitchenCarcass, Bowl and Tap hold the pieces that
// several builders share. Most models rise from y = 0, but the pendant and ceiling lamps hang down
// from it into negative y. The lamps also turn the default shadow off, and three of them mark a
// part as glowing.
constexpr Colour Steel{170, 174, 178};
constexpr Colour Porcelain{246, 246, 244};
constexpr Colour Worktop{88, 86, 84};
constexpr Colour Glass{176, 206, 220};
constexpr Colour Water{150, 190, 214};
constexpr Colour Bulb{255, 248, 220};

// A carcass on a recessed plinth with its fronts and, for base units, the worktop.
void KitchenCarcass(FurnitureModel& m, ShapeSize s, Colour doors, int count, bool worktop)
{
    const float w = s.width, d = s.depth, h = s.height;
    // A base unit gives 100 at the bottom to the plinth and 40 at the top to the worktop. A wall
    // unit has neither, so its box fills the height from 0 to h.
    const float top = worktop ? h - 40 : h;
    const float bottom = worktop ? 100.0f : 0.0f;
    if (worktop) {
        m.Box("踢脚板", Black, {-w / 2, 0, -d / 2 + 60}, {w / 2, bottom, d / 2});
        m.Box("工作台面", Worktop, {-w / 2, top, -d / 2 - 20}, {w / 2, h, d / 2});
    }
    m.Box("柜体", Colour{236, 234, 230}, {-w / 2, bottom, -d / 2 + 20}, {w / 2, top, d / 2});
    // Without a positive count the width decides: two doors above 450, otherwise one.
    const int across = count > 0 ? count : (w > 450 ? 2 : 1);
    Fronts(m, doors, Steel, -w / 2 + 2, w / 2 - 2, bottom + 2, top - 2, -d / 2 + 20, across, 1, false);
}

// A basin of `wall` thick rims round an open top, its floor `depth` below the rim.
void Bowl(FurnitureModel& m, const char* part, Colour colour, Vec min, Vec max, float wall, float depth)
{
    // The front and back walls take the full width and the side walls fit between them, so the
    // corners are not built twice.
    m.Box(part, colour, {min.x, min.y, min.z}, {max.x, max.y, min.z + wall});
    m.Box(part, colour, {min.x, min.y, max.z - wall}, {max.x, max.y, max.z});
    m.Box(part, colour, {min.x, min.y, min.z + wall}, {min.x + wall, max.y, max.z - wall});
    m.Box(part, colour, {max.x - wall, min.y, min.z + wall}, {max.x, max.y, max.z - wall});
    // The floor is solid from the underside up to `depth` below the rim, so `depth` must be less
    // than the total height. The kitchen sink is 188 high and 170 deep, which leaves a floor 18
    // thick.
    m.Box(part, colour, {min.x + wall, min.y, min.z + wall}, {max.x - wall, max.y - depth, max.z - wall});
}

// The point given is the foot of the tap. The spout runs from it towards -z by `reach`, so a tap
// belongs behind its basin.
void Tap(FurnitureModel& m, float x, float y, float z, float reach)
{
    m.Cylinder("龙头", Chrome, x, z, 18, 16, y, y + 220, 12);
    m.Box("龙头", Chrome, {x - 12, y + 200, z - reach}, {x + 12, y + 225, z});
}

FurnitureModel KitchenBase(ShapeSize s, Colour doors, int count)
{
    FurnitureModel m;
    KitchenCarcass(m, s, doors, count, true);
    return m;
}

FurnitureModel KitchenWall(ShapeSize s, Colour doors, int count)
{
    FurnitureModel m;
    KitchenCarcass(m, s, doors, count, false);
    return m;
}

FurnitureModel KitchenSink(ShapeSize s, Colour doors, int bowls)
{
    FurnitureModel m;
    // The count of this shape is the number of bowls, so the doors are fixed at two.
    KitchenCarcass(m, s, doors, 2, true);
    const float w = s.width, d = s.depth, h = s.height;
    // The bowls share the width less 200, up to 450 each, and the row is centred. In an 800 wide
    // unit two bowls get 300 each and start at -300 and 0.
    const float bw = std::min(450.0f, (w - 200) / static_cast<float>(bowls));
    for (int i = 0; i < bowls; ++i) {
        const float x0 = -bw * static_cast<float>(bowls) / 2 + bw * static_cast<float>(i);
        Bowl(m, "水槽", Steel, {x0 + 5, h - 180, -d / 2 + 60}, {x0 + bw - 5, h + 8, d / 2 - 120}, 25, 170);
    }
    Tap(m, 0, h, d / 2 - 70, 200);
    return m;
}

FurnitureModel KitchenHob(ShapeSize s, Colour doors, int burners)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // Plinth, worktop and cabinet repeat the measures of KitchenCarcass, because the oven takes
    // the place of the doors. Change both together, or a hob no longer lines up with the units
    // beside it.
    m.Box("踢脚板", Black, {-w / 2, 0, -d / 2 + 60}, {w / 2, 100, d / 2});
    m.Box("工作台面", Worktop, {-w / 2, h - 40, -d / 2 - 20}, {w / 2, h, d / 2});
    m.Box("柜体", Colour{236, 234, 230}, {-w / 2, 100, -d / 2 + 20}, {w / 2, h - 40, d / 2});
    m.Box("烤箱", Black, {-w / 2 + 10, 130, -d / 2 + 2}, {w / 2 - 10, 720, -d / 2 + 20});
    m.Box("烤箱玻璃", Colour{40, 48, 56}, {-w / 2 + 60, 180, -d / 2 - 2}, {w / 2 - 60, 560, -d / 2 + 2});
    m.Bar("拉手", Steel, 660, -d / 2 - 30, 10, -w / 2 + 80, w / 2 - 80);
    // Fills what is left between the oven and the worktop, so the unit must be higher than 767.
    m.Box("抽屉", doors, {-w / 2 + 2, 725, -d / 2 + 2}, {w / 2 - 2, h - 42, -d / 2 + 20});
    // This plate is 580 wide whatever the width of the unit.
    m.Box("灶台", Black, {-290, h, -d / 2 + 60}, {290, h + 8, d / 2 - 60});
    const float rx = 140, rz = (d - 220) / 4;
    for (int i = 0; i < burners; ++i) {
        // The lowest bit of i picks left or right and i / 2 picks front or back: 0 and 1 are the
        // front pair, 2 and 3 the back pair. There are four places, so a higher i lands on a back
        // one already taken.
        const float x = (i % 2 ? rx : -rx), z = (i / 2 ? rz : -rz);
        m.Cylinder("炉头", Colour{90, 90, 96}, x, z, 70, 70, h + 8, h + 14, 16);
    }
    return m;
}

FurnitureModel Fridge(ShapeSize s, Colour body, int sideBySide)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // Starts 40 behind the outline, the thickness of the doors, which brings their faces flush
    // with it.
    m.Box("主体", body, {-w / 2, 10, -d / 2 + 40}, {w / 2, h, d / 2});
    m.Box("脚", Black, {-w / 2 + 20, 0, -d / 2 + 60}, {w / 2 - 20, 10, d / 2 - 20});
    if (sideBySide) {
        for (const float side : {-1.0f, 1.0f}) {
            // The doors stop 2 short of the middle on each side, and their handles stand either
            // side of that gap.
            const float x0 = side < 0 ? -w / 2 : 2.0f, x1 = side < 0 ? -2.0f : w / 2;
            m.Box("门板", Shade(body, 1.05f), {x0, 12, -d / 2}, {x1, h - 2, -d / 2 + 40});
            const float hx = side < 0 ? -40.0f : 28.0f;
            m.Box("拉手", Steel, {hx, h * 0.4f, -d / 2 - 40}, {hx + 14, h * 0.75f, -d / 2});
        }
    } else {
        // Height of the joint between the lower and upper door. At 1800 it is 684, and each door
        // stops 3 short of it.
        const float split = h * 0.38f;
        m.Box("门板", Shade(body, 1.05f), {-w / 2, 12, -d / 2}, {w / 2, split - 3, -d / 2 + 40});
        m.Box("门板", Shade(body, 1.05f), {-w / 2, split + 3, -d / 2}, {w / 2, h - 2, -d / 2 + 40});
        m.Box("拉手", Steel, {w / 2 - 60, split - 250, -d / 2 - 40}, {w / 2 - 46, split - 40, -d / 2});
        m.Box("拉手", Steel, {w / 2 - 60, split + 40, -d / 2 - 40}, {w / 2 - 46, split + 460, -d / 2});
    }
    return m;
}

FurnitureModel Bathtub(ShapeSize s, Colour, int)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // A depth of h - 120 puts the tub's floor at 120, which is where the water starts.
    Bowl(m, "浴缸", Porcelain, {-w / 2, 0, -d / 2}, {w / 2, h, d / 2}, 80, h - 120);
    // Kept 10 away from the 80 thick walls, with its surface 150 below the rim. That needs a tub
    // higher than 270.
    m.Box("水", Water, {-w / 2 + 90, 120, -d / 2 + 90}, {w / 2 - 90, h - 150, d / 2 - 90});
    // Stands on the rim at the right end. A reach of 0 gives the usual spout no length, as this
    // one has to point along the tub; the box below supplies it at the same height.
    Tap(m, w / 2 - 35, h, 0, 0);
    m.Box("龙头", Chrome, {w / 2 - 160, h + 200, -12}, {w / 2 - 35, h + 225, 12});
    return m;
}

FurnitureModel Shower(ShapeSize s, Colour, int)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    Bowl(m, "淋浴盘", Porcelain, {-w / 2, 0, -d / 2}, {w / 2, 80, d / 2}, 50, 30);
    // The front pane leaves 400 free at the right as the way in, so the width must be more than
    // that. The left side gets the other pane, and the right and back get none.
    m.Box("玻璃", Glass, {-w / 2, 80, -d / 2}, {w / 2 - 400, h, -d / 2 + 10});
    // Begins behind the front pane, so the two meet at the corner without overlapping.
    m.Box("玻璃", Glass, {-w / 2, 80, -d / 2 + 10}, {-w / 2 + 10, h, d / 2});
    m.Box("框", Chrome, {-w / 2, h - 30, -d / 2}, {w / 2, h, -d / 2 + 20});
    m.Box("框", Chrome, {w / 2 - 30, 80, -d / 2}, {w / 2, h, -d / 2 + 20});
    // Centred on the free edge of the front pane, which it covers.
    m.Box("框", Chrome, {w / 2 - 410, 80, -d / 2}, {w / 2 - 390, h - 30, -d / 2 + 20});
    m.Box("拉手", Chrome, {w / 2 - 450, 950, -d / 2 - 30}, {w / 2 - 435, 1250, -d / 2});
    m.Cylinder("花洒", Chrome, 0, d / 2 - 200, 18, 18, 900, h - 60, 10);
    m.Box("花洒", Chrome, {-15, h - 80, d / 2 - 200}, {15, h - 60, d / 2 - 20});
    m.Cylinder("花洒", Chrome, 0, d / 2 - 200, 110, 110, h - 100, h - 80, 20);
    return m;
}

FurnitureModel Basin(ShapeSize s, Colour, int)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // Ends 10 above the underside of the bowl, so no gap shows between them.
    m.Cylinder("底柱", Porcelain, 0, d / 2 - 160, 110, 80, 0, h - 150, 20);
    Bowl(m, "面盆", Porcelain, {-w / 2, h - 160, -d / 2}, {w / 2, h, d / 2}, 40, 120);
    Tap(m, 0, h, d / 2 - 40, 110);
    return m;
}

FurnitureModel Vanity(ShapeSize s, Colour doors, int)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // Starts 150 above the floor with nothing beneath it, so the cabinet appears to hang on the
    // wall.
    m.Box("主体", Colour{236, 234, 230}, {-w / 2, 150, -d / 2 + 20}, {w / 2, h - 40, d / 2});
    Fronts(m, doors, Chrome, -w / 2 + 2, w / 2 - 2, 152, h - 42, -d / 2 + 20, w > 700 ? 2 : 1, 1, false);
    // The basin's rim rises 20 above s.height, so the tap starts there too. The mirror reaches h +
    // 1050, which makes the model far taller than the requested height.
    Bowl(m, "面盆", Porcelain, {-w / 2, h - 40, -d / 2}, {w / 2, h + 20, d / 2}, 60, 40);
    Tap(m, 0, h + 20, d / 2 - 40, 120);
    m.Box("镜子", Glass, {-w / 2 + 40, h + 350, d / 2 - 20}, {w / 2 - 40, h + 1050, d / 2});
    return m;
}

FurnitureModel Toilet(ShapeSize s, Colour, int wallHung)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // The seat is fixed at 410 and s.height is the top of the cistern, so it must be greater than
    // this.
    const float seat = 410;
    if (!wallHung)
        m.Cylinder("盆", Porcelain, 0, -d / 2 + w / 2 + 30, w * 0.32f, w * 0.45f, 0, seat - 30, 20);
    else
        m.Cylinder("盆", Porcelain, 0, -d / 2 + w / 2 + 30, w * 0.40f, w * 0.47f, 180, seat - 30, 20);
    m.Box("盆", Porcelain, {-w * 0.3f, wallHung ? 180.0f : 0.0f, -20}, {w * 0.3f, seat - 30, d / 2 - 180});
    m.Cylinder("座面", Colour{250, 250, 250}, 0, -d / 2 + w / 2 + 30, w * 0.48f, w * 0.48f, seat - 30, seat, 20);
    m.Box("水箱", Porcelain, {-w / 2, seat, d / 2 - 190}, {w / 2, h, d / 2});
    m.Box("按钮", Chrome, {-30, h, d / 2 - 110}, {30, h + 8, d / 2 - 70});
    return m;
}

// Hanging lamps have their origin at the ceiling mount and hang below it, as lamp lights are
// placed from a hanging lamp's origin downwards: the pendant's bulb sits 1.2 m below its mount.
constexpr float PendantBulbDrop = 1200;

FurnitureModel PendantLamp(ShapeSize s, Colour shade, int)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    // Height of the shade: 300, or 45% of a short lamp's height. At h = 500 it is 225, so the
    // shade spans -500 to -275.
    const float drop = std::min(300.0f, h * 0.45f);
    // A lamp shorter than 1220 cannot hold the bulb at the full drop, so it goes 20 above the
    // shade's lower edge: at h = 900 it sits at -880.
    const float bulb = -std::min(PendantBulbDrop, h - 20);
    m.Cylinder("吊盒", Chrome, 0, 0, 60, 60, -20, 0, 16);
    m.Cylinder("吊线", Black, 0, 0, 4, 4, drop - h, -20, 6);
    m.Cylinder("灯罩", shade, 0, 0, r, r * 0.35f, -h, drop - h, 24);
    m.Cylinder("灯泡", Bulb, 0, 0, r * 0.25f, r * 0.25f, bulb - 10, bulb + 10, 16);
    m.Glow("灯泡");
    // A hanging lamp has no floor under its base for a shadow plane to lie on.
    m.SetShadow(0);
    return m;
}

// An uplighter: a floor lamp's light sits at its top, so its glowing diffuser closes the bowl
// there and the bowl keeps the light off the floor round its stand.
FurnitureModel FloorLamp(ShapeSize s, Colour shade, int)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    m.Cylinder("底座", Black, 0, 0, r * 0.6f, r * 0.55f, 0, 30, 20);
    m.Cylinder("灯杆", Chrome, 0, 0, 12, 12, 30, h - 220, 10);
    // The radius grows upwards from a quarter to the full one, the reverse of the pendant's shade.
    m.Cylinder("灯罩", shade, 0, 0, r * 0.25f, r, h - 220, h - 20, 24);
    // Slightly narrower than the rim it sits on, and its upper face is exactly at s.height.
    m.Cylinder("灯泡", Bulb, 0, 0, r * 0.92f, r * 0.92f, h - 20, h, 24);
    m.Glow("灯泡");
    // Lamps cast no shadow: a plane spanning the shade drew a dark square round the thin stand.
    m.SetShadow(0);
    return m;
}

FurnitureModel TableLamp(ShapeSize s, Colour shade, int)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    m.Cylinder("底座", Colour{200, 190, 170}, 0, 0, r * 0.45f, r * 0.3f, 0, h * 0.45f, 16);
    // Runs from the top of the base to 60% of the height, past the shade's lower edge at 55%, so
    // it ends inside the shade.
    m.Cylinder("灯杆", Chrome, 0, 0, 6, 6, h * 0.45f, h * 0.6f, 8);
    m.Cylinder("灯罩", shade, 0, 0, r, r * 0.7f, h * 0.55f, h, 24);
    m.SetShadow(0);
    return m;
}

// Mounted at the ceiling like a pendant, its origin at the mount.
FurnitureModel CeilingLamp(ShapeSize s, Colour shade, int)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    m.Cylinder("底座", Chrome, 0, 0, r, r, -20, 0, 32);
    m.Cylinder("灯罩", shade, 0, 0, r * 0.9f, r * 0.95f, -h * 0.6f, -20, 32);
    // Takes over at the height and radius where the section above ends, 0.9 r at 60% of the drop,
    // so the outline has no step. Both sections share one part name, so the glow below covers
    // both.
    m.Cylinder("灯罩", shade, 0, 0, r * 0.6f, r * 0.9f, -h, -h * 0.6f, 32);
    // Its light hangs a metre below it: the diffuser glows rather than showing a dark disc.
    m.Glow("灯罩");
    m.SetShadow(0);
    return m;
}

// A pot, a stem and round layers of leaves; count 1 gives a slim upright plant.
FurnitureModel Plant(ShapeSize s, Colour pot, int slim)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    // The pot takes 30% of the height up to 400: 300 for a plant of 1000, 400 for one of 1800.
    const float potH = std::min(h * 0.3f, 400.0f);
    m.Cylinder("花盆", pot, 0, 0, r * 0.45f, r * 0.6f, 0, potH, 20);
    m.Cylinder("土", Colour{70, 52, 36}, 0, 0, r * 0.56f, r * 0.56f, potH - 20, potH - 5, 20);
    m.Cylinder("茎", Colour{96, 72, 48}, 0, 0, 15, 10, potH - 20, h * 0.85f, 8);
    const Colour leaves[] = {{62, 120, 58}, {78, 140, 66}, {50, 104, 50}};
    const int layers = slim ? 5 : 3;
    for (int i = 0; i < layers; ++i) {
        // Layers start 0.9 of an even share apart but are 1.2 shares tall, so neighbours overlap.
        // With h = 1600, a 400 pot and 3 layers they span 400 to 880, 760 to 1240 and 1120 to
        // 1600.
        const float y0 = potH + (h - potH) * static_cast<float>(i) / static_cast<float>(layers) * 0.9f;
        const float y1 = y0 + (h - potH) / static_cast<float>(layers) * 1.2f;
        const float lr = slim ? r * (0.7f - 0.08f * static_cast<float>(i)) : r * (1.0f - 0.15f * static_cast<float>(i));
        const float mid = (y0 + y1) / 2;
        // Two cones set base to base, widest at `mid` and pointed at both ends. Name and colour
        // use the same index, so a slim plant's fourth and fifth layers join the parts of the
        // first two.
        m.Cylinder("叶子" + std::to_string(i % 3), leaves[i % 3], 0, 0, 0, lr, y0, mid, 12);
        m.Cylinder("叶子" + std::to_string(i % 3), leaves[i % 3], 0, 0, lr, 0, mid, std::min(y1, h), 12);
    }
    return m;
}

FurnitureModel Rug(ShapeSize s, Colour field, Colour border, int stripes)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth;
    // Border, field and stripes are stacked, each starting on top of the one below, so no two
    // upper faces lie at the same height. s.height is not used.
    m.Box("边框", border, {-w / 2, 0, -d / 2}, {w / 2, 8, d / 2});
    m.Box("毯面", field, {-w / 2 + 80, 8, -d / 2 + 80}, {w / 2 - 80, 10, d / 2 - 80});
    for (int i = 0; i < stripes; ++i) {
        // Each stripe lies in the middle of an equal band of the field. With d = 1160 and 4
        // stripes the bands are 250 deep and the centres are -375, -125, 125 and 375.
        const float z = -d / 2 + 80 + (d - 160) * (static_cast<float>(i) + 0.5f) / static_cast<float>(stripes);
        m.Box("花纹", border, {-w / 2 + 160, 10, z - 25}, {w / 2 - 160, 12, z + 25});
    }
    return m;
}

FurnitureModel RoundRug(ShapeSize s, Colour field, Colour border, int)
{
    FurnitureModel m;
    const float r = s.width / 2;
    m.Cylinder("边框", border, 0, 0, r, r, 0, 8, 40);
    // Leaves a border 70 wide, so the rug's radius must be larger than that.
    m.Cylinder("毯面", field, 0, 0, r - 70, r - 70, 8, 10, 40);
    m.Cylinder("花纹", border, 0, 0, r * 0.3f, r * 0.3f, 10, 12, 32);
    return m;
}

// A rod with two gathered panels: pleats of alternating depth.
FurnitureModel Curtain(ShapeSize s, Colour fabric, Colour rod, int sheer)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    m.Bar("杆", rod, h - 30, 0, 15, -w / 2, w / 2);
    // The end pieces are upright and 50 high, centred on the rod's axis at h - 30.
    m.Cylinder("杆", rod, -w / 2, 0, 25, 25, h - 55, h - 5, 12);
    m.Cylinder("杆", rod, w / 2, 0, 25, 25, h - 55, h - 5, 12);
    if (sheer)
        m.Box("纱帘", Colour{238, 236, 228}, {-w / 2 + 60, 20, d / 2 - 12}, {w / 2 - 60, h - 60, d / 2 - 6});
    const float panel = w * 0.28f;
    constexpr int pleats = 8;
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < pleats; ++i) {
            // `a` is the pleat's lower x. The right panel counts inwards from its outer edge, so
            // it needs i + 1 to reach that side. At w = 2000 a pleat is 70 wide, and the first
            // ones span -980 to -910 and 910 to 980.
            const float a = side < 0 ? -w / 2 + 20 + panel * static_cast<float>(i) / pleats
                                     : w / 2 - 20 - panel * static_cast<float>(i + 1) / pleats;
            const float z = i % 2 ? -d / 2 + 20 : -d / 2 + 50;
            // Odd pleats stand 30 further forward. The two kinds have separate part names, which
            // lets the rear ones be darker.
            m.Box(i % 2 ? "窗帘" : "帘褶", i % 2 ? fabric : Shade(fabric, 0.86f), {a, 15, z},
                  {a + panel / pleats, h - 45, z + 25});
        }
    }
    return m;
}

}  // namespace

// Only the rugs and the curtain receive the trim colour; for the other shapes it has no effect.
// What `count` means depends on the builder, and several ignore it.
FurnitureModel BuildRoomShape(Shape shape, ShapeSize size, Colour main, Colour trim, int count)
{
    switch (shape) {
    case Shape::KitchenBase: return KitchenBase(size, main, count);
    case Shape::KitchenWall: return KitchenWall(size, main, count);
    case Shape::KitchenSink: return KitchenSink(size, main, count);
    case Shape::KitchenHob: return KitchenHob(size, main, count);
    case Shape::Fridge: return Fridge(size, main, count);
    case Shape::Bathtub: return Bathtub(size, main, count);
    case Shape::Shower: return Shower(size, main, count);
    case Shape::Basin: return Basin(size, main, count);
    case Shape::Vanity: return Vanity(size, main, count);
    case Shape::Toilet: return Toilet(size, main, count);
    case Shape::PendantLamp: return PendantLamp(size, main, count);
    case Shape::FloorLamp: return FloorLamp(size, main, count);
    case Shape::TableLamp: return TableLamp(size, main, count);
    case Shape::CeilingLamp: return CeilingLamp(size, main, count);
    case Shape::Plant: return Plant(size, main, count);
    case Shape::Rug: return Rug(size, main, trim, count);
    case Shape::RoundRug: return RoundRug(size, main, trim, count);
    case Shape::Curtain: return Curtain(size, main, trim, count);
    default: return {};
    }
}

}  // namespace mkpalette
