// The sample rooms' plans.
#include "SampleRooms.h"

#include "FurnitureFiles.h"

#include "platform/text/Encoding.h"
#include "protocol/NestedRecord.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace mkpalette {
namespace {

// The pictures of the media folder, anchored at the program folder: the design program looks a
// bare picture name up as a ".jpg" of its libraries and would empty it.
constexpr const char* FloorWood = ".\\media\\floorwood.bmp";
constexpr const char* FloorTile = ".\\media\\floortile.bmp";
constexpr const char* WallPaint = ".\\media\\wallpaint.bmp";

// Plan units of 20 mm.
std::string Units(double mm)
{
    // Whole results print without a decimal point and others keep theirs: 5000 mm gives "250" and
    // 325 mm gives "16.25". %g keeps six significant digits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", mm / 20);
    return text;
}

// The position is given the same way for opposite walls, although Plan walks the south and west
// walls backwards and converts it there.
struct Opening {
    const char* model;  // the palette's building kind, its model in "\product\buildings"
    char side;          // 'N', 'E', 'S' or 'W'
    double at;          // mm from the wall's start (west end, or north end)
    double width, height, sill;
};

// The caption must match a catalogue name exactly, since Find throws when there is none.
struct Placed {
    const char* piece;  // caption in the catalogue
    double x, y;        // centre, mm from the room's top-left inner corner
    int rotation;       // degrees, clockwise on the plan; 0 faces down the plan
    double z = 0;       // standing on something this high, mm
};

// Collects openings and furniture in millimetres, then derives two independent results from them:
// Plan builds the design text and Picture paints the preview. Both look the pieces up again
// through Find, so the catalogue passed to the constructor must outlive the room.
class Room {
public:
    Room(std::string name, double width, double depth, const char* floor, const std::vector<FurniturePiece>& pieces)
        : name(std::move(name)), w(width), d(depth), floorMap(floor), catalogue(pieces)
    {
    }

    void Add(const Opening& o) { openings.push_back(o); }
    void Add(const Placed& p) { placed.push_back(p); }

    [[nodiscard]] std::string Plan() const
    {
        const std::string W = Units(w), D = Units(d);
        // Each record is a run of key=value fields joined by '&', and every record after the first
        // starts with '!'. Names are inserted without escaping. The area is in square plan units:
        // 5000 * 4000 / 400 = 50000, which is 250 * 200. Heights such as topzpos stay in
        // millimetres.
        std::string plan = "wireState=0!name=地面#1&qv2dname=" + name + "&rname=" + name + "&array=0,0;" + W + ",0;" + W
                           + "," + D + ";0," + D + ";A&area=" + std::to_string(static_cast<long>(w * d / 400))
                           + "&zpos=0&topzpos=2800&bitmap=" + floorMap + "&bmpw=1200&bmpl=1200&col=12632256";
        // The walls run clockwise round the room with y growing down the plan, so each one starts
        // where the previous one ended. The outward normal below depends on this direction.
        struct Wall {
            char side;
            double x0, y0, x1, y1;  // inner face, mm, in the wall's direction
            int rot;
        } const walls[] = {{'N', 0, 0, w, 0, 0}, {'E', w, 0, w, d, 90}, {'S', w, d, 0, d, 180}, {'W', 0, d, 0, 0, -90}};
        // Both counters run over the whole room. Openings are numbered in wall order, not in the
        // order they were added: the bedroom's east door becomes #1 and its south window #2.
        int wallNumber = 0, openingNumber = 0;
        // Gathered separately so that the openings' records follow those of all four walls.
        std::string openingRecords;
        for (const Wall& wall : walls) {
            // Unit vector along the wall. A room side of zero would divide by zero here, so both
            // dimensions must be positive.
            const double dx = (wall.x1 - wall.x0) / std::hypot(wall.x1 - wall.x0, wall.y1 - wall.y0);
            const double dy = (wall.y1 - wall.y0) / std::hypot(wall.x1 - wall.x0, wall.y1 - wall.y0);
            // Outward normal: to the left of the clockwise direction.
            const double nx = dy, ny = -dx;
            constexpr double t = 200;
            // The outer face is pushed out by the thickness and lengthened by it at both ends, so
            // neighbouring walls share their outer corner. For a room 5000 wide the north wall's
            // outer face runs from (-200, -200) to (5200, -200), which is also where the east
            // wall's begins.
            const double ox0 = wall.x0 + nx * t - dx * t, oy0 = wall.y0 + ny * t - dy * t;
            const double ox1 = wall.x1 + nx * t + dx * t, oy1 = wall.y1 + ny * t + dy * t;
            const double cx = (wall.x0 + wall.x1) / 2 + nx * t / 2, cy = (wall.y0 + wall.y1) / 2 + ny * t / 2;
            const std::string number = std::to_string(++wallNumber);
            std::string record = "!name=自由墙#" + number + "&qv2dname=" + name + "墙" + number + "&pl1x=" + Units(ox0) + "&pl1y=" + Units(oy0) + "&pr1x="
                                 + Units(ox1) + "&pr1y=" + Units(oy1) + "&pl2x=" + Units(wall.x0) + "&pl2y="
                                 + Units(wall.y0) + "&pr2x=" + Units(wall.x1) + "&pr2y=" + Units(wall.y1)
                                 + "&length=10&xpos=" + Units(cx) + "&ypos=" + Units(cy) + "&rot=" + std::to_string(wall.rot)
                                 + "&zheight=2800&zpos=0&twoside=1&tjxian=1&wbitmap=" + WallPaint + "&wbmpw=1000&wbmpl=1000";
            std::string holes;
            const double length = std::hypot(wall.x1 - wall.x0, wall.y1 - wall.y0);
            for (const Opening& o : openings) {
                if (o.side != wall.side)
                    continue;
                // Along the wall from its start; north and west run from their first corner.
                const double along = (wall.side == 'S' || wall.side == 'W') ? length - o.at : o.at;
                // Holes are placed relative to the wall's middle. The living room's west door at
                // 3000 on a 4000 wall lies 1000 along the wall's direction, which gives an offset
                // of -500.
                const double offset = along - length / 2;
                const std::string title = std::string(o.model) + "#" + std::to_string(++openingNumber);
                // Everything in the hole list is in whole millimetres, fractions cut off, while
                // the opening's own record below gives position and width in plan units: a 1500
                // window is width=1500 here and width=75 there.
                holes += std::string(holes.empty() ? "" : ";") + "height=" + std::to_string(static_cast<int>(o.height))
                         + ",width=" + std::to_string(static_cast<int>(o.width)) + ",xpos=0,inx="
                         + std::to_string(static_cast<int>(offset)) + ",outx=" + std::to_string(static_cast<int>(offset))
                         + ",zpos=" + std::to_string(static_cast<int>(o.sill)) + ",qv2dname=" + title;
                // The middle of the opening, halfway through the wall's thickness. That same west
                // door lands at (-100, 3000).
                const double px = wall.x0 + dx * along + nx * t / 2, py = wall.y0 + dy * along + ny * t / 2;
                openingRecords += "!name=" + title + "&qv2dname=" + title + "&xpos=" + Units(px) + "&ypos=" + Units(py)
                                  + "&width=" + Units(o.width) + "&length=10&zheight="
                                  + std::to_string(static_cast<int>(o.height)) + "&zpos="
                                  + std::to_string(static_cast<int>(o.sill)) + "&rot=" + std::to_string(wall.rot)
                                  + "&framewidth=60";
            }
            if (!holes.empty())
                record += "&holedata=" + holes;
            plan += record;
        }
        plan += openingRecords;
        std::map<std::string, int> counts;
        for (const Placed& p : placed) {
            const FurniturePiece& piece = Find(p.piece);
            std::string info = ProductRecord(piece, 0);
            // Cuts everything up to and including the first '&'. Without any '&', npos + 1 wraps
            // to 0 and the whole record is kept.
            info = protocol::PackProductRecord(info.substr(info.find('&') + 1));  // without its catalogue id
            // The plan name tells the pieces apart when the 3D view reports their moves: two
            // nightstands of one name would both land on the first one's place.
            const std::string title = piece.name + "#" + std::to_string(++counts[piece.name]);
            // The height above the floor adds the piece's own mounting height to what it stands
            // on. As with the openings, plan positions and footprint are in plan units but zheight
            // and zpos are in millimetres.
            plan += "!name=" + title + "&qv2dname=" + title
                    + "&file=" + piece.code + ".c3d&xpos=" + Units(p.x) + "&ypos=" + Units(p.y) + "&width="
                    + Units(piece.size.width) + "&length=" + Units(piece.size.depth) + "&zheight="
                    + std::to_string(static_cast<int>(piece.size.height)) + "&zpos=" + std::to_string(piece.mount + static_cast<int>(p.z))
                    + "&rot=" + std::to_string(p.rotation) + "&info=" + info;
            if (const std::string block = PlanBlockData(piece.shape); !block.empty())
                plan += "&data=" + block;
        }
        return plan;
    }

    // The plan seen from above: floor, walls, openings and each piece's outline.
    [[nodiscard]] QImage Picture() const
    {
        QImage image(240, 180, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The scale fits the room with its 200 mm walls into 200 by 140 pixels of the 240 by 180
        // picture. For 5000 by 4000 the depth decides: 140 / 4400 is about 0.032 pixels per
        // millimetre.
        const double scale = std::min(200 / (w + 400), 140 / (d + 400));
        painter.translate(120 - w * scale / 2, 90 - d * scale / 2);
        painter.scale(scale, scale);
        // The grey covers the outer rectangle and the floor is painted over it, leaving a 200 mm
        // band as the walls; the order of the two fills matters.
        painter.fillRect(QRectF(-200, -200, w + 400, d + 400), QColor(90, 90, 90));
        painter.fillRect(QRectF(0, 0, w, d), QColor(236, 224, 204));
        painter.setPen(QPen(QColor(60, 60, 60), 20));
        // Pieces are painted in the order they were added, so a later one covers an earlier one
        // where they overlap.
        for (const Placed& p : placed) {
            const FurniturePiece& piece = Find(p.piece);
            // Saving and restoring keeps one piece's shift and turn from carrying over to the
            // next.
            painter.save();
            painter.translate(p.x, p.y);
            painter.rotate(p.rotation);
            painter.setBrush(QColor(piece.main.r, piece.main.g, piece.main.b));
            // Centred on the origin, so the piece turns about its own middle. QPainter's positive
            // angles are clockwise on screen, matching the plan's rotation.
            const QRectF footprint(-piece.size.width / 2, -piece.size.depth / 2, piece.size.width, piece.size.depth);
            if (HasRoundFootprint(piece.shape))
                painter.drawEllipse(footprint);
            else
                painter.drawRect(footprint);
            painter.restore();
        }
        return image;
    }

    const std::string name;

private:
    const FurniturePiece& Find(const char* caption) const
    {
        // The first piece with the caption wins, and the reference returned points into the
        // catalogue itself.
        for (const FurniturePiece& piece : catalogue)
            if (piece.name == caption)
                return piece;
        throw std::invalid_argument(std::string("no piece ") + caption);
    }

    double w, d;
    std::string floorMap;
    const std::vector<FurniturePiece>& catalogue;
    std::vector<Opening> openings;
    std::vector<Placed> placed;
};

std::vector<Room> SampleRoomList(const std::vector<FurniturePiece>& pieces)
{
    std::vector<Room> rooms;
    // The reference is valid only until the next emplace_back, which may move the rooms in memory.
    // Finish adding to one room before creating the next.
    Room& living = rooms.emplace_back("客厅样板间", 5000, 4000, FloorWood, pieces);
    living.Add(Opening{"推拉窗", 'N', 2500, 1500, 1500, 900});
    living.Add(Opening{"子母门", 'W', 3000, 1200, 2100, 0});
    living.Add(Placed{"三人沙发米", 2500, 550, 0});
    living.Add(Placed{"玻璃茶几1200", 2500, 1650, 0});
    living.Add(Placed{"电视柜1800", 2500, 3760, 180});
    living.Add(Placed{"单人沙发灰", 900, 1700, -90});
    living.Add(Placed{"地毯1600x2300米", 2500, 1500, 90});
    living.Add(Placed{"散尾葵", 4500, 3500, 0});
    living.Add(Placed{"窗帘2400米", 2500, 90, 0});
    living.Add(Placed{"大吊灯", 2500, 1700, 0});

    Room& bedroom = rooms.emplace_back("卧室样板间", 4000, 3600, FloorWood, pieces);
    bedroom.Add(Opening{"平开窗", 'S', 2000, 1500, 1500, 900});
    bedroom.Add(Opening{"单开门", 'E', 500, 900, 2100, 0});
    bedroom.Add(Placed{"双人床", 1600, 1000, 0});
    bedroom.Add(Placed{"床头柜双抽", 350, 220, 0});
    bedroom.Add(Placed{"床头柜双抽", 2850, 220, 0});
    // Shares the centre of the first nightstand and is raised 520 mm to stand on it.
    bedroom.Add(Placed{"台灯白", 350, 220, 0, 520});
    bedroom.Add(Placed{"2门衣柜1200白", 3690, 2200, 90});
    bedroom.Add(Placed{"四斗柜白", 500, 3370, 180});
    bedroom.Add(Placed{"圆地毯2000蓝", 1600, 2500, 0});
    bedroom.Add(Placed{"窗帘1800灰蓝", 2000, 3510, 180});
    bedroom.Add(Placed{"吸顶灯500", 2000, 1800, 0});

    Room& dining = rooms.emplace_back("餐厨样板间", 4500, 3600, FloorTile, pieces);
    dining.Add(Opening{"平开窗", 'N', 3400, 1500, 1200, 1000});
    dining.Add(Opening{"推拉门", 'S', 2250, 1800, 2100, 0});
    dining.Add(Placed{"冰箱", 325, 325, 0});
    // Taking the figure in each caption as a width in millimetres, the row closes without gaps:
    // 600 centred at 950 ends at 1250, where 900 centred at 1700 begins.
    dining.Add(Placed{"地柜600", 950, 300, 0});
    dining.Add(Placed{"灶台烤箱柜900", 1700, 300, 0});
    dining.Add(Placed{"地柜800", 2550, 300, 0});
    dining.Add(Placed{"双槽水槽柜1000", 3450, 300, 0});
    dining.Add(Placed{"地柜450", 4175, 300, 0});
    dining.Add(Placed{"吊柜600", 950, 175, 0});
    dining.Add(Placed{"吊柜800", 2550, 175, 0});
    dining.Add(Placed{"长餐桌1400", 2250, 2200, 0});
    dining.Add(Placed{"实木餐椅橡木", 1900, 1650, 0});
    dining.Add(Placed{"实木餐椅橡木", 2600, 1650, 0});
    // The chairs below the table are turned by 180 to face up the plan towards it; those above it
    // keep 0 and face down.
    dining.Add(Placed{"实木餐椅橡木", 1900, 2750, 180});
    dining.Add(Placed{"实木餐椅橡木", 2600, 2750, 180});
    dining.Add(Placed{"吊灯金", 2250, 2200, 0});
    return rooms;
}

}  // namespace

// Stops at the first room that fails and leaves the files already written in place. A caption
// missing from the catalogue is not reported as false: the exception from Find passes through to
// the caller.
bool WriteSampleRooms(const std::filesystem::path& programFolder, const std::vector<FurniturePiece>& pieces)
{
    for (const Room& room : SampleRoomList(pieces)) {
        const std::filesystem::path folder = programFolder / "elements" / "samples" / room.name;
        std::error_code error;
        // The error is only stored here and tested further down together with the conversion and
        // the stream. A folder that already exists is no error.
        std::filesystem::create_directories(folder, error);
        const platform::text::Converted design = platform::text::Utf8ToGbk(room.Plan());
        // Binary mode keeps the explicit CR LF and the GBK bytes as they are on every platform.
        std::ofstream out(folder / (room.name + ".cfd"), std::ios::binary | std::ios::trunc);
        out << design.text << "\r\n";
        if (error || !design.ok() || !out
            || !room.Picture().save(QString::fromStdString((folder / (room.name + ".jpg")).string()), "JPG", 90))
            return false;
    }
    return true;
}

}  // namespace mkpalette
