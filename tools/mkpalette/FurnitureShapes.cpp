// Seating, beds, storage and tables.
#include "FurnitureShapes.h"
#include "FurnitureShapesDetail.h"

#include <algorithm>
#include <cmath>

namespace mkpalette {
namespace shapes {

// Builds seating, beds, storage and tables from boxes and cylinders placed by formulas on the
// requested width, depth and height. BuildShape picks the builder for a shape and hands the kinds
// it does not list to BuildRoomShape. Each builder fills a fresh FurnitureModel and returns it, so
// nothing is shared between calls. Because a part keeps the colour of its first use, pieces that
// need different colours must have different part names. Shade, Legs and Fronts carry the work the
// builders have in common.
Colour Shade(Colour c, float f)
{
    // Rounds and clamps before narrowing to a byte: 240 at 1.15 gives 276 and is held at 255,
    // where a bare cast would wrap to 20.
    const auto channel = [f](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L));
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

void Legs(FurnitureModel& m, Colour colour, float w, float d, float side, float height, float inset)
{
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) {
            // Leg centre measured from the outline. With w = 1000, side = 50 and inset = 40 it is
            // 435 from the middle, so the leg spans 410 to 460 and its outer face is 40 inside the
            // edge at 500.
            const float x = sx * (w / 2 - inset - side / 2);
            const float z = sz * (d / 2 - inset - side / 2);
            m.Box("腿", colour, {x - side / 2, 0, z - side / 2}, {x + side / 2, height, z + side / 2});
        }
}

// Fronts of doors or drawers side by side (or stacked) over [x0, x1] x [y0, y1] on the face z.
void Fronts(FurnitureModel& m, Colour colour, Colour handle, float x0, float x1, float y0, float y1, float z, int across,
            int down, bool drawerHandles)
{
    // Every front gives up half the gap on each side. Two fronts over 0 to 600 span 1.5 to 298.5
    // and 301.5 to 598.5, which leaves 3 between them.
    constexpr float gap = 3;
    const float fw = (x1 - x0) / static_cast<float>(across);
    const float fh = (y1 - y0) / static_cast<float>(down);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j) {
            const float a = x0 + fw * static_cast<float>(i) + gap / 2;
            const float b = a + fw - gap;
            const float c = y0 + fh * static_cast<float>(j) + gap / 2;
            const float e = c + fh - gap;
            // The front is 18 thick and its handle stands 12 further out, so a caller must allow
            // 30 in front of z.
            m.Box("面板", colour, {a, c, z - 18}, {b, e, z});
            if (drawerHandles) {
                const float mx = (a + b) / 2;
                // The handle is 160 long at most, and half the width of a front narrower than 320.
                const float half = std::min(80.0f, (b - a) / 4);
                m.Box("拉手", handle, {mx - half, e - 40, z - 30}, {mx + half, e - 28, z - 18});
            } else {
                // Even columns carry the handle near their right edge and odd ones near their
                // left, so doors 0 and 1 open from the middle like a pair. A single door has it on
                // the left.
                const bool left = i % 2 == 1 || across == 1;
                const float hx = left ? a + 30 : b - 42;
                // Handle centre at 45% of the door's height, but at least 120 above its lower edge
                // and at least 60 below its upper one. A 2000 high door gets it 900 up and 240
                // long; a 400 high one gets it 180 up and 160 long.
                const float hy = std::min(e - 60.0f, c + std::max(120.0f, fh * 0.45f));
                m.Box("拉手", handle, {hx, hy - std::min(120.0f, fh * 0.2f), z - 30}, {hx + 12, hy + std::min(120.0f, fh * 0.2f), z - 18});
            }
        }
}

}  // namespace shapes

namespace {

using namespace shapes;


FurnitureModel Sofa(ShapeSize s, Colour fabric, Colour, int seats)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // These stay fixed whatever the size asked for, and the seats take up the remaining width. The
    // height must exceed 470, or the back cushions, from 420 to h - 50, have no height left.
    const float arm = 160, back = 200, legs = 90, seat = 420;
    const Colour frame = Shade(fabric, 0.82f);
    Legs(m, DarkWood, w, d, 50, legs, 40);
    m.Box("底座", frame, {-w / 2 + arm, legs, -d / 2 + 10}, {w / 2 - arm, seat - 110, d / 2 - back});
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? -w / 2 : w / 2 - arm;
        m.Box("扶手", frame, {x0, legs, -d / 2}, {x0 + arm, 620, d / 2});
    }
    m.Box("靠背", frame, {-w / 2 + arm, legs, d / 2 - back}, {w / 2 - arm, h, d / 2});
    // Width per seat between the arms: 2200 wide with 3 seats gives (2200 - 320) / 3, about 627.
    // Each cushion is 12 narrower, with 6 free on either side.
    const float inner = (w - 2 * arm) / static_cast<float>(seats);
    for (int i = 0; i < seats; ++i) {
        const float x0 = -w / 2 + arm + inner * static_cast<float>(i) + 6;
        m.Box("坐垫", fabric, {x0, seat - 110, -d / 2 + 20}, {x0 + inner - 12, seat, d / 2 - back});
        m.Box("靠垫", Shade(fabric, 1.08f), {x0 + 10, seat, d / 2 - back - 170}, {x0 + inner - 22, h - 50, d / 2 - back});
    }
    return m;
}

// An L of seats: the long run against the back (+z), the chaise at the left front; count 1 mirrors it.
FurnitureModel CornerSofa(ShapeSize s, Colour fabric, Colour, int mirrored)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    const float arm = 160, back = 200, legs = 90, seat = 420, run = 900;
    const float flip = mirrored ? -1.0f : 1.0f;
    // Mirroring negates x, which swaps the lower and upper ends: -1000 to -840 becomes 1000 to
    // 840. The min and max put them back in order, so the code below can be written for the
    // unmirrored sofa only.
    const auto box = [&](const char* part, Colour c, Vec a, Vec b) {
        m.Box(part, c, {std::min(a.x * flip, b.x * flip), a.y, a.z}, {std::max(a.x * flip, b.x * flip), b.y, b.z});
    };
    const Colour frame = Shade(fabric, 0.82f);
    // Legs under the corners of the L only.
    for (const auto& [x, z] : {std::pair{-w / 2 + 40, -d / 2 + 40}, {-w / 2 + run - 90, -d / 2 + 40},
                               {w / 2 - 90, d / 2 - run - back + 40}, {w / 2 - 90, d / 2 - 90}, {-w / 2 + 40, d / 2 - 90}})
        box("腿", DarkWood, {x, 0, z}, {x + 50, legs, z + 50});
    box("靠背", frame, {-w / 2, legs, d / 2 - back}, {w / 2 - arm, h, d / 2});
    // The back along the chaise starts 300 behind its front end and stops where the long back
    // begins, so the two do not overlap.
    box("靠背", frame, {-w / 2, legs, -d / 2 + 300}, {-w / 2 + back, h, d / 2 - back});
    box("扶手", frame, {w / 2 - arm, legs, d / 2 - run - back}, {w / 2, 620, d / 2});
    box("扶手", frame, {-w / 2, legs, -d / 2}, {-w / 2 + run, 620, -d / 2 + 160});
    box("底座", frame, {-w / 2 + back, legs, d / 2 - run - back}, {w / 2 - arm, seat - 110, d / 2 - back});
    // The chaise base fills the stretch from the front arm to the base of the long run. That needs
    // a depth above 1260, the sum of run, back and the 160 arm.
    box("底座", frame, {-w / 2 + back, legs, -d / 2 + 160}, {-w / 2 + run, seat - 110, d / 2 - run - back});
    // One seat for each full 650 of the width beside the chaise, but no fewer than two. At w =
    // 3100 there are 2040 left, which gives 3 seats of 680.
    const int seats = std::max(2, static_cast<int>((w - run - arm) / 650));
    const float inner = (w - run - arm) / static_cast<float>(seats);
    for (int i = 0; i < seats; ++i) {
        const float x0 = -w / 2 + run + inner * static_cast<float>(i) + 6;
        box("坐垫", fabric, {x0, seat - 110, d / 2 - run - back + 10}, {x0 + inner - 12, seat, d / 2 - back});
        box("靠垫", Shade(fabric, 1.08f), {x0 + 10, seat, d / 2 - back - 170}, {x0 + inner - 22, h - 50, d / 2 - back});
    }
    // One long cushion covers the chaise right up to the back, including the corner, which is why
    // the row of seats above starts only at `run`.
    box("坐垫", fabric, {-w / 2 + back + 6, seat - 110, -d / 2 + 166}, {-w / 2 + run - 6, seat, d / 2 - back});
    box("靠垫", Shade(fabric, 1.08f), {-w / 2 + back, seat, d / 2 - back - 170}, {-w / 2 + run - 10, h - 50, d / 2 - back});
    // Ends 10 short of the 170 deep cushion in the corner, so the two back cushions do not run
    // into each other.
    box("靠垫", Shade(fabric, 1.08f), {-w / 2 + back, seat, -d / 2 + 320}, {-w / 2 + back + 170, h - 50, d / 2 - back - 180});
    return m;
}

// Four legs, a seat and a back; count 1 gives an upholstered seat and a slatted back, 2 arms.
FurnitureModel DiningChair(ShapeSize s, Colour wood, Colour seatColour, int variant)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height, seat = 450;
    Legs(m, wood, w, d, 36, seat - 30, 10);
    // The legs end at the seat's underside, 420. A plain wooden seat tops out at 450, and any
    // other variant is 20 thicker.
    m.Box("座面", variant == 0 ? wood : seatColour, {-w / 2, seat - 30, -d / 2}, {w / 2, seat + (variant ? 20.0f : 0.0f), d / 2});
    for (const float side : {-1.0f, 1.0f}) {
        // The same distance from the middle as the legs, whose inset of 10 plus half of 36 also
        // makes 28, so the posts continue their line.
        const float x = side * (w / 2 - 28);
        m.Box("靠背", wood, {x - 18, seat, d / 2 - 40}, {x + 18, h, d / 2 - 4});
        if (variant == 2)
            m.Box("扶手", wood, {x - 22, 640, -d / 2 + 40}, {x + 22, 670, d / 2 - 40});
    }
    if (variant == 1) {
        for (int i = 0; i < 4; ++i) {
            // Four slats have three spaces between them, hence the division by 3. At w = 450 they
            // stand at about -155, -52, 52 and 155.
            const float x = -w / 2 + 70 + (w - 140) * static_cast<float>(i) / 3;
            m.Box("靠背", wood, {x - 12, seat + 40, d / 2 - 34}, {x + 12, h - 60, d / 2 - 12});
        }
        m.Box("靠背", wood, {-w / 2 + 28, h - 70, d / 2 - 40}, {w / 2 - 28, h, d / 2 - 4});
    } else {
        // The panel has its own part name because the posts have already fixed the colour of
        // theirs as wood, and with arms the panel takes the seat colour.
        m.Box("靠板", variant == 2 ? seatColour : wood, {-w / 2 + 40, h - 300, d / 2 - 36}, {w / 2 - 40, h - 20, d / 2 - 10});
    }
    return m;
}

FurnitureModel BarStool(ShapeSize s, Colour seatColour, Colour, int withBack)
{
    FurnitureModel m;
    // With a back, the seat is fixed at 760 and s.height is the top of the back, so it must be
    // larger than 760. Without one, s.height is the seat itself.
    const float r = s.width / 2, h = withBack ? 760.0f : s.height;
    m.Cylinder("底座", Chrome, 0, 0, r * 0.9f, r * 0.8f, 0, 25);
    m.Cylinder("灯杆", Chrome, 0, 0, 25, 25, 25, h - 60);
    m.Cylinder("脚踏", Chrome, 0, 0, r * 0.75f, r * 0.75f, 300, 318);
    m.Cylinder("座面", seatColour, 0, 0, r, r, h - 60, h);
    if (withBack)
        m.Box("靠背", seatColour, {-r * 0.8f, h, r * 0.55f}, {r * 0.8f, s.height, r * 0.75f});
    return m;
}

FurnitureModel OfficeChair(ShapeSize s, Colour fabric, Colour, int withArms)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    for (int i = 0; i < 5; ++i) {
        // The step is a fifth of a full turn in radians, which spreads the five feet evenly.
        const float a = static_cast<float>(i) * 1.2566f;
        const float x = std::cos(a) * (w / 2 - 40), z = std::sin(a) * (d / 2 - 40);
        // The foot may lie on either side of the centre, so min and max with 0 keep the box's
        // corners in order.
        m.Box("底座", Black, {std::min(0.0f, x) - 20, 40, std::min(0.0f, z) - 20}, {std::max(0.0f, x) + 20, 70, std::max(0.0f, z) + 20});
        m.Cylinder("轮子", Black, x, z, 25, 25, 0, 45, 10);
    }
    m.Cylinder("灯杆", Chrome, 0, 0, 28, 28, 70, 420);
    m.Box("座面", fabric, {-w / 2 + 60, 420, -d / 2 + 60}, {w / 2 - 60, 500, d / 2 - 80});
    m.Box("靠背", fabric, {-w / 2 + 80, 560, d / 2 - 110}, {w / 2 - 80, h, d / 2 - 50});
    // Bridges the gap between the seat, which ends at 500, and the backrest, which starts at 560.
    m.Box("框", Black, {-30, 440, d / 2 - 110}, {30, 600, d / 2 - 60});
    if (withArms)
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (w / 2 - 70);
            m.Box("扶手", Black, {x - 20, 500, -30}, {x + 20, 660, 10});
            m.Box("扶手", Black, {x - 25, 660, -d / 2 + 120}, {x + 25, 685, 80});
        }
    return m;
}

FurnitureModel Bed(ShapeSize s, Colour frame, Colour bedding, int upholstered)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    Legs(m, DarkWood, w, d - 60, 60, 100, 20);
    // Stops 60 short of the back, the space the headboard fills.
    m.Box("框", frame, {-w / 2, 100, -d / 2}, {w / 2, 330, d / 2 - 60});
    m.Box("床垫", Colour{238, 236, 230}, {-w / 2 + 20, 330, -d / 2 + 20}, {w / 2 - 20, 530, d / 2 - 70});
    // Reaches 15 beyond the mattress at the sides and foot and hangs below its top, so it wraps
    // it. It ends 620 from the back to leave the pillows uncovered.
    m.Box("被子", bedding, {-w / 2 + 5, 420, -d / 2 + 5}, {w / 2 - 5, 570, d / 2 - 620});
    m.Box("被子", Shade(bedding, 1.15f), {-w / 2 + 5, 540, d / 2 - 640}, {w / 2 - 5, 575, d / 2 - 560});
    const int pillows = w < 1300 ? 1 : 2;
    // Pillows share the width less 60 at each side. An 1800 wide bed gets two shares of 840, each
    // holding an 800 wide pillow with 20 free on either side.
    const float pw = (w - 120) / static_cast<float>(pillows);
    for (int i = 0; i < pillows; ++i) {
        const float x0 = -w / 2 + 60 + pw * static_cast<float>(i) + 20;
        m.Box("枕头", Colour{250, 249, 244}, {x0, 530, d / 2 - 500}, {x0 + pw - 40, 640, d / 2 - 110});
    }
    const Colour head = upholstered ? Shade(bedding, 0.7f) : Shade(frame, 0.85f);
    m.Box("床头板", head, {-w / 2 - 20, 0, d / 2 - 60}, {w / 2 + 20, h, d / 2});
    if (upholstered)
        for (int i = 0; i < 4; ++i) {
            // Four equal pads with 15 free on each side, so 30 between neighbours. They run from
            // 560 to h - 40, which needs a height above 600.
            const float x0 = -w / 2 + w * static_cast<float>(i) / 4 + 15;
            m.Box("床头软包", Shade(head, 1.12f), {x0, 560, d / 2 - 90}, {x0 + w / 4 - 30, h - 40, d / 2 - 60});
        }
    return m;
}

FurnitureModel Nightstand(ShapeSize s, Colour wood, Colour front, int drawers)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    Legs(m, DarkWood, w, d, 30, 80, 10);
    // Set back by 18, the thickness Fronts adds, so the drawer fronts end flush with the outline
    // and only the handles pass it. Wardrobe, Chest and TvUnit do the same.
    m.Box("主体", wood, {-w / 2, 80, -d / 2 + 18}, {w / 2, h, d / 2});
    Fronts(m, front, Chrome, -w / 2 + 15, w / 2 - 15, 95, h - 15, -d / 2 + 18, 1, drawers, true);
    return m;
}

FurnitureModel Wardrobe(ShapeSize s, Colour body, Colour doors, int count)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    m.Box("踢脚板", Shade(body, 0.7f), {-w / 2 + 20, 0, -d / 2 + 40}, {w / 2 - 20, 80, d / 2});
    m.Box("主体", body, {-w / 2, 80, -d / 2 + 18}, {w / 2, h - 40, d / 2});
    // Overhangs by 15 at each side, so the finished wardrobe is 30 wider than the requested width.
    m.Box("顶线", body, {-w / 2 - 15, h - 40, -d / 2}, {w / 2 + 15, h, d / 2});
    Fronts(m, doors, Chrome, -w / 2 + 10, w / 2 - 10, 90, h - 50, -d / 2 + 18, count, 1, false);
    return m;
}

FurnitureModel Chest(ShapeSize s, Colour body, Colour fronts, int drawers)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    Legs(m, DarkWood, w, d, 40, 110, 20);
    m.Box("主体", body, {-w / 2, 110, -d / 2 + 18}, {w / 2, h - 25, d / 2});
    m.Box("台面", Shade(body, 0.9f), {-w / 2 - 10, h - 25, -d / 2}, {w / 2 + 10, h, d / 2 + 5});
    // Here `drawers` counts rows. A chest wider than 1000 gets two columns, so 3 rows make 6
    // drawers.
    Fronts(m, fronts, Chrome, -w / 2 + 15, w / 2 - 15, 125, h - 40, -d / 2 + 18, w > 1000 ? 2 : 1, drawers, true);
    return m;
}

FurnitureModel Desk(ShapeSize s, Colour top, Colour body, int withDrawers)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    m.Box("台面", top, {-w / 2, h - 30, -d / 2}, {w / 2, h, d / 2});
    m.Box("侧板", body, {-w / 2 + 10, 0, -d / 2 + 30}, {-w / 2 + 40, h - 30, d / 2 - 10});
    if (withDrawers) {
        const float x0 = w / 2 - 420;
        m.Box("底柱", body, {x0, 0, -d / 2 + 30}, {w / 2 - 10, h - 30, d / 2 - 10});
        // Starting 30 behind the outline, the fronts and handles together end exactly at the table
        // top's front edge.
        Fronts(m, top, Chrome, x0 + 10, w / 2 - 20, 20, h - 40, -d / 2 + 30, 1, 3, true);
    } else {
        m.Box("侧板", body, {w / 2 - 40, 0, -d / 2 + 30}, {w / 2 - 10, h - 30, d / 2 - 10});
    }
    m.Box("挡板", body, {-w / 2 + 40, h - 400, d / 2 - 40}, {w / 2 - 40, h - 30, d / 2 - 20});
    return m;
}

FurnitureModel Bookcase(ShapeSize s, Colour wood, Colour, int shelves)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    const Colour books[] = {{160, 48, 44}, {44, 80, 132}, {218, 196, 120}, {52, 110, 74}, {90, 70, 120}};
    m.Box("侧板", wood, {-w / 2, 0, -d / 2}, {-w / 2 + 20, h, d / 2});
    m.Box("侧板", wood, {w / 2 - 20, 0, -d / 2}, {w / 2, h, d / 2});
    m.Box("靠背", Shade(wood, 0.8f), {-w / 2 + 20, 0, d / 2 - 8}, {w / 2 - 20, h, d / 2});
    // The divisor must be at least 1, since a bottom board is drawn in any case. With h = 2000 and
    // 5 shelves the step is 384, and six board tops run from 60 to 1980.
    const float step = (h - 80) / static_cast<float>(shelves);
    for (int i = 0; i <= shelves; ++i) {
        const float y = 60 + step * static_cast<float>(i);
        m.Box("搁板", wood, {-w / 2 + 20, y - 20, -d / 2}, {w / 2 - 20, y, d / 2 - 8});
        // The last board is the top of the case and carries no books.
        if (i == shelves)
            break;
        // A row of books over part of each shelf.
        float x = -w / 2 + 30 + static_cast<float>((i * 53) % 90);
        // The remainders vary the free space at both ends from shelf to shelf, yet depend only on
        // the indices, so the same input gives the same model every time.
        const float end = w / 2 - 30 - static_cast<float>((i * 37) % 120);
        for (int k = 0; x + 30 < end; ++k) {
            const float bw = 25 + static_cast<float>((k * 7 + i * 3) % 20);
            // Capped so that tall books still clear the underside of the next board by 20 when the
            // shelves are close together.
            const float bh = std::min(step - 40, 180.0f + static_cast<float>((k * 29 + i * 11) % 70));
            // One part per book colour, as a part holds a single colour. The name and the colour
            // must use the same index, and x moves on 2 further than the book is wide to leave a
            // gap.
            m.Box("书" + std::to_string((k + i) % 5), books[(k + i) % 5], {x, y, -d / 2 + 30}, {x + bw - 2, y + bh, d / 2 - 30});
            x += bw;
        }
    }
    return m;
}

FurnitureModel DiningTable(ShapeSize s, Colour top, Colour legs, int)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    m.Box("台面", top, {-w / 2, h - 35, -d / 2}, {w / 2, h, d / 2});
    // Its faces lie 60 inside the outline, within the 40 to 100 band the legs occupy, so it runs
    // into the legs at the corners.
    m.Box("围板", legs, {-w / 2 + 60, h - 120, -d / 2 + 60}, {w / 2 - 60, h - 35, d / 2 - 60});
    Legs(m, legs, w, d, 60, h - 35, 40);
    return m;
}

FurnitureModel RoundTable(ShapeSize s, Colour top, Colour foot, int)
{
    FurnitureModel m;
    // Only the width sets the circle; s.depth has no effect.
    const float r = s.width / 2, h = s.height;
    m.Cylinder("台面", top, 0, 0, r, r, h - 35, h, 32);
    m.Cylinder("底柱", foot, 0, 0, 60, 45, 30, h - 35);
    m.Cylinder("脚座", foot, 0, 0, r * 0.45f, r * 0.4f, 0, 30, 24);
    return m;
}

FurnitureModel CoffeeTable(ShapeSize s, Colour top, Colour frame, int glass)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    // Glass changes just the colour of this board. The lower shelf keeps `top` either way, under a
    // part name of its own.
    m.Box("台面", glass ? Colour{170, 200, 210} : top, {-w / 2, h - 25, -d / 2}, {w / 2, h, d / 2});
    m.Box("层板", top, {-w / 2 + 40, 120, -d / 2 + 40}, {w / 2 - 40, 145, d / 2 - 40});
    Legs(m, frame, w, d, 45, h - 25, 15);
    return m;
}

FurnitureModel RoundCoffeeTable(ShapeSize s, Colour top, Colour frame, int)
{
    FurnitureModel m;
    const float r = s.width / 2, h = s.height;
    m.Cylinder("台面", top, 0, 0, r, r, h - 30, h, 32);
    m.Cylinder("层板", Shade(top, 0.9f), 0, 0, r * 0.8f, r * 0.8f, 120, 140, 32);
    for (int i = 0; i < 4; ++i) {
        // Starts at an eighth of a turn and steps by a quarter, so the legs stand on the
        // diagonals.
        const float a = 0.785f + static_cast<float>(i) * 1.5708f;
        m.Cylinder("腿", frame, std::cos(a) * r * 0.75f, std::sin(a) * r * 0.75f, 20, 20, 0, h - 30, 10);
    }
    return m;
}

FurnitureModel SideTable(ShapeSize s, Colour top, Colour frame, int drawer)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    m.Box("台面", top, {-w / 2, h - 25, -d / 2}, {w / 2, h, d / 2});
    Legs(m, frame, w, d, 35, h - 25, 10);
    if (drawer) {
        // The drawer box hangs from the underside of the top, 155 deep, with its front 20 behind
        // the outline.
        m.Box("主体", top, {-w / 2 + 20, h - 180, -d / 2 + 20}, {w / 2 - 20, h - 25, d / 2 - 20});
        Fronts(m, Shade(top, 1.1f), Chrome, -w / 2 + 30, w / 2 - 30, h - 170, h - 35, -d / 2 + 20, 1, 1, true);
    }
    return m;
}

FurnitureModel TvUnit(ShapeSize s, Colour body, Colour fronts, int doors)
{
    FurnitureModel m;
    const float w = s.width, d = s.depth, h = s.height;
    Legs(m, DarkWood, w, d, 40, 120, 30);
    m.Box("主体", body, {-w / 2, 120, -d / 2 + 18}, {w / 2, h, d / 2});
    Fronts(m, fronts, Chrome, -w / 2 + 10, w / 2 - 10, 130, h - 10, -d / 2 + 18, doors, 1, true);
    // The set standing on it.
    const float tv = std::min(w * 0.6f, 1450.0f);
    m.Box("电视支架", Black, {-150, h, -60}, {150, h + 15, 80});
    m.Box("电视支架", Black, {-25, h + 15, 20}, {25, h + 90, 60});
    m.Box("电视机", Black, {-tv / 2, h + 70, 20}, {tv / 2, h + 70 + tv * 0.58f, 60});
    // Inset by 12 from the set's edges and standing 6 in front of it, so the casing shows as a
    // frame and does not hide it.
    m.Box("屏幕", Colour{22, 30, 44}, {-tv / 2 + 12, h + 82, 14}, {tv / 2 - 12, h + 58 + tv * 0.58f, 20});
    return m;
}

}  // namespace

FurnitureModel BuildShape(Shape shape, ShapeSize size, Colour main, Colour trim, int count)
{
    switch (shape) {
    case Shape::Sofa: return Sofa(size, main, trim, count);
    case Shape::CornerSofa: return CornerSofa(size, main, trim, count);
    case Shape::DiningChair: return DiningChair(size, main, trim, count);
    case Shape::BarStool: return BarStool(size, main, trim, count);
    case Shape::OfficeChair: return OfficeChair(size, main, trim, count);
    case Shape::Bed: return Bed(size, main, trim, count);
    case Shape::Nightstand: return Nightstand(size, main, trim, count);
    case Shape::Wardrobe: return Wardrobe(size, main, trim, count);
    case Shape::Chest: return Chest(size, main, trim, count);
    case Shape::Desk: return Desk(size, main, trim, count);
    case Shape::Bookcase: return Bookcase(size, main, trim, count);
    case Shape::DiningTable: return DiningTable(size, main, trim, count);
    case Shape::RoundTable: return RoundTable(size, main, trim, count);
    case Shape::CoffeeTable: return CoffeeTable(size, main, trim, count);
    case Shape::RoundCoffeeTable: return RoundCoffeeTable(size, main, trim, count);
    case Shape::SideTable: return SideTable(size, main, trim, count);
    case Shape::TvUnit: return TvUnit(size, main, trim, count);
    // Passes on whatever is not listed above. A shape missing from both switches comes back as an
    // empty model, without an error.
    default: return BuildRoomShape(shape, size, main, trim, count);
    }
}

// A fixed list, not derived from the models, so a new shape with a round footprint has to be added
// here by hand.
bool HasRoundFootprint(Shape shape)
{
    return shape == Shape::RoundTable || shape == Shape::RoundCoffeeTable || shape == Shape::RoundRug;
}

}  // namespace mkpalette
