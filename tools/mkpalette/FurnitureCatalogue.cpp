// The pieces of the bundled catalogue.
#include "FurnitureCatalogue.h"

#include <cstdio>
#include <string_view>

namespace mkpalette {
namespace {

// Builds the bundled furniture list in memory. Five functions, one per area of the home, append to
// a shared Catalogue through Add, and FurnitureCatalogue runs them in turn and hands the finished
// vector to the caller. Add derives each code from a counter, so the order of the calls is part of
// the data: a piece inserted mid-category shifts the codes of those after it there, and with them
// the model and picture file names. Captions name the palette files, so they must differ within a
// category. Sizes are width, depth and height in mm.
struct Finish {
    const char* name;
    Colour colour;
};

// The name is appended to captions and also compared as text to pick a finish's price or trim, so
// two finishes offered in one loop need different names.
constexpr Finish Grey{"灰", {128, 132, 138}};
constexpr Finish Beige{"米", {214, 200, 176}};
constexpr Finish Blue{"蓝", {72, 98, 140}};
constexpr Finish Leather{"棕", {120, 78, 50}};
constexpr Finish Green{"绿", {96, 124, 96}};
constexpr Finish Oak{"橡木", {190, 150, 104}};
constexpr Finish Walnut{"胡桃木", {112, 76, 50}};
constexpr Finish White{"白", {238, 236, 232}};
// Bare colours without a caption text, for pieces whose name does not mention the finish.
constexpr Colour Linen{226, 220, 204};
constexpr Colour Dark{60, 56, 52};
constexpr Colour Brass{184, 150, 84};

// Collects the pieces in call order and keeps the numbering state between calls; one instance must
// serve the whole list, or the numbers would start over.
class Catalogue {
public:
    // The next piece of the category; its code is the category's prefix and a running number.
    void Add(const char* category, const char* prefix, const char* type, std::string name, int price, Shape shape,
             ShapeSize size, Colour main, Colour trim, int count = 0, int mount = 0)
    {
        // The comparison is by text, against the previous call alone. Pieces of a category must
        // therefore be added in one unbroken run: coming back to it later would restart at 001 and
        // repeat codes, and the files named by them would overwrite each other.
        if (category != current) {
            current = category;
            serial = 0;
        }
        char code[32];
        // Incremented before use, so a category starts at 001, as in "SF-001". Three digits are a
        // minimum width: a thousandth piece would get four.
        std::snprintf(code, sizeof code, "%s-%03d", prefix, ++serial);
        // The values follow the field order of FurniturePiece, where mount stands before the
        // colours and count last, while Add takes count before mount. Both are int, so exchanging
        // them would compile silently.
        pieces.push_back({category, type, std::move(name), code, price, shape, size, mount, main, trim, count});
    }

    std::vector<FurniturePiece> pieces;

private:
    std::string current;
    int serial = 0;
};

void Seating(Catalogue& c)
{
    const struct {
        const char* name;
        float width;
        int seats;
        int price;
    } sofas[] = {{"单人沙发", 950, 1, 1680}, {"双人沙发", 1650, 2, 2980}, {"三人沙发", 2250, 3, 3880}};
    // The finish varies fastest: the single sofas take SF-001 to SF-004 and the double ones start
    // at SF-005. The brown finish adds 1500, so the double sofa costs 4480 in it instead of 2980.
    // string_view makes that test compare the text, where two plain char pointers would compare
    // addresses.
    for (const auto& sofa : sofas)
        for (const Finish& f : {Grey, Beige, Blue, Leather})
            c.Add("沙发", "SF", "沙发", std::string(sofa.name) + f.name, sofa.price + (std::string_view(f.name) == Leather.name ? 1500 : 0),
                  Shape::Sofa, {sofa.width, 900, 850}, f.colour, f.colour, sofa.seats);
    // The loop value picks the caption's side, 0 for "左" and 1 for "右", and is also passed as the
    // count, so here the count tells the two hands apart and is no number of seats.
    for (const Finish& f : {Grey, Beige})
        for (int mirrored = 0; mirrored < 2; ++mirrored)
            c.Add("沙发", "SF", "沙发", std::string("转角沙发") + (mirrored ? "右" : "左") + f.name, 6980,
                  Shape::CornerSofa, {2800, 1700, 850}, f.colour, f.colour, mirrored);

    // The last argument is a variant number here: 0, 1 and 2 go with the three chair kinds in the
    // order of the calls.
    for (const Finish& f : {Oak, Walnut}) {
        c.Add("椅子", "YZ", "餐椅", std::string("实木餐椅") + f.name, 480, Shape::DiningChair, {450, 500, 900}, f.colour, f.colour, 0);
        c.Add("椅子", "YZ", "餐椅", std::string("软包餐椅") + f.name, 620, Shape::DiningChair, {460, 520, 920}, f.colour, Beige.colour, 1);
        c.Add("椅子", "YZ", "餐椅", std::string("扶手餐椅") + f.name, 760, Shape::DiningChair, {560, 540, 880}, f.colour, Grey.colour, 2);
    }
    // Lounge chairs reuse the sofa shape with one seat and a smaller box.
    for (const Finish& f : {Grey, Green, Leather})
        c.Add("椅子", "YZ", "休闲椅", std::string("休闲椅") + f.name, 1280, Shape::Sofa, {800, 820, 780}, f.colour, f.colour, 1);
    for (const Finish& f : {Leather, Grey}) {
        c.Add("椅子", "YZ", "吧椅", std::string("吧凳") + f.name, 360, Shape::BarStool, {400, 400, 760}, f.colour, f.colour, 0);
        c.Add("椅子", "YZ", "吧椅", std::string("靠背吧椅") + f.name, 460, Shape::BarStool, {420, 420, 1020}, f.colour, f.colour, 1);
    }
    c.Add("椅子", "YZ", "办公椅", "办公椅", 680, Shape::OfficeChair, {620, 620, 1050}, Dark, Dark, 0);
    c.Add("椅子", "YZ", "办公椅", "扶手办公椅", 880, Shape::OfficeChair, {640, 640, 1150}, Dark, Dark, 1);
}

void Bedroom(Catalogue& c)
{
    const struct {
        const char* name;
        float width;
        int price;
    } beds[] = {{"单人床", 900, 1280}, {"单人床", 1200, 1580}, {"双人床", 1500, 2380}, {"双人床", 1800, 2880}};
    // Each width gives two neighbouring pieces, plain then padded, so 900 takes C-001 and C-002.
    // The width in the caption keeps beds of the same base name apart; only the plain 1800 goes
    // without, and a second bed without it would claim the same palette files.
    for (const auto& bed : beds) {
        const std::string size = std::to_string(static_cast<int>(bed.width));
        // The plain double bed of 1800 keeps the palette's old caption.
        const std::string name = bed.width == 1800 ? std::string(bed.name) : bed.name + size;
        c.Add("床", "C", "床", name, bed.price, Shape::Bed, {bed.width, 2000, 1000}, Walnut.colour, Colour{176, 86, 74}, 0);
        // The padded version costs 900 more and stands 150 mm higher; at 1800 wide that makes
        // 3780. Its caption includes the width for all four beds.
        c.Add("床", "C", "床", std::string("软包") + bed.name + size, bed.price + 900, Shape::Bed, {bed.width, 2000, 1150},
              Oak.colour, Colour{150, 160, 176}, 1);
    }
    c.Add("床", "C", "床头柜", "床头柜单抽", 380, Shape::Nightstand, {450, 400, 450}, Walnut.colour, Walnut.colour, 1);
    c.Add("床", "C", "床头柜", "床头柜双抽", 460, Shape::Nightstand, {480, 400, 520}, Oak.colour, White.colour, 2);
    c.Add("床", "C", "床头柜", "床头柜三抽", 560, Shape::Nightstand, {500, 420, 600}, White.colour, White.colour, 3);

    const struct {
        float width;
        int doors;
        int price;
    } wardrobes[] = {{1000, 2, 2380}, {1200, 2, 2780}, {1600, 3, 3580}, {2000, 4, 4380}};
    // Both door count and width go into the caption, since 1000 and 1200 each have two doors and
    // would otherwise share a name.
    for (const auto& w : wardrobes)
        for (const Finish& f : {White, Oak})
            c.Add("衣柜", "YG", "衣柜", std::to_string(w.doors) + "门衣柜" + std::to_string(static_cast<int>(w.width)) + f.name,
                  w.price, Shape::Wardrobe, {w.width, 600, 2200}, f.colour, f.colour, w.doors);

    const struct {
        const char* name;
        ShapeSize size;
        int drawers;
        int price;
    } chests[] = {{"三斗柜", {800, 450, 760}, 3, 980}, {"四斗柜", {800, 450, 1000}, 4, 1280}, {"五斗柜", {1100, 450, 1200}, 5, 1680}};
    // The drawer count is passed as the count. Walnut chests get oak trim, white ones stay white
    // throughout.
    for (const auto& chest : chests)
        for (const Finish& f : {Walnut, White})
            c.Add("柜子", "DG", "斗柜", chest.name + std::string(f.name), chest.price, Shape::Chest, chest.size, f.colour,
                  std::string_view(f.name) == Walnut.name ? Oak.colour : White.colour, chest.drawers);
}

void Tables(Catalogue& c)
{
    c.Add("书房", "SJ", "书桌", "书桌1000", 680, Shape::Desk, {1000, 550, 750}, Oak.colour, White.colour, 0);
    c.Add("书房", "SJ", "书桌", "书桌1200", 780, Shape::Desk, {1200, 600, 750}, Walnut.colour, Walnut.colour, 0);
    c.Add("书房", "SJ", "书桌", "抽屉书桌1400", 1180, Shape::Desk, {1400, 650, 750}, Oak.colour, Oak.colour, 1);
    c.Add("书房", "SJ", "书桌", "抽屉书桌1600", 1380, Shape::Desk, {1600, 700, 760}, White.colour, Walnut.colour, 1);
    c.Add("书房", "SJ", "书柜", "矮书柜600", 580, Shape::Bookcase, {600, 300, 1200}, Oak.colour, Oak.colour, 4);
    c.Add("书房", "SJ", "书柜", "书柜800", 880, Shape::Bookcase, {800, 300, 1800}, White.colour, White.colour, 5);
    c.Add("书房", "SJ", "书柜", "书柜1000", 1080, Shape::Bookcase, {1000, 320, 2000}, Walnut.colour, Walnut.colour, 6);
    c.Add("书房", "SJ", "书柜", "书柜1200", 1280, Shape::Bookcase, {1200, 350, 2000}, Oak.colour, Oak.colour, 6);

    const struct {
        float width, depth;
        int price;
    } tables[] = {{1200, 750, 1280}, {1400, 800, 1580}, {1600, 900, 1880}, {1800, 900, 2280}};
    // The width decides the main colour: 1200 and 1400 come in oak, 1600 and 1800 in walnut.
    for (const auto& t : tables)
        c.Add("餐桌", "CZ", "桌", "长餐桌" + std::to_string(static_cast<int>(t.width)), t.price, Shape::DiningTable,
              {t.width, t.depth, 750}, t.width > 1500 ? Walnut.colour : Oak.colour, Walnut.colour);
    // The price follows the diameter: 1120, 1400 and 1680. The cast cuts off any fraction, so a
    // new diameter may lose part of a yuan.
    for (const float d : {800.0f, 1000.0f, 1200.0f})
        c.Add("餐桌", "CZ", "桌", "圆餐桌" + std::to_string(static_cast<int>(d)), static_cast<int>(d * 1.4f),
              Shape::RoundTable, {d, d, 750}, Oak.colour, Dark);

    c.Add("茶几", "CJ", "茶几", "茶几1000", 680, Shape::CoffeeTable, {1000, 550, 420}, Oak.colour, Walnut.colour, 0);
    c.Add("茶几", "CJ", "茶几", "茶几1200", 880, Shape::CoffeeTable, {1200, 600, 420}, Walnut.colour, Walnut.colour, 0);
    c.Add("茶几", "CJ", "茶几", "玻璃茶几1200", 980, Shape::CoffeeTable, {1200, 600, 420}, White.colour, Dark, 1);
    c.Add("茶几", "CJ", "茶几", "玻璃茶几1400", 1180, Shape::CoffeeTable, {1400, 700, 400}, Oak.colour, Dark, 1);
    c.Add("茶几", "CJ", "茶几", "圆茶几800", 760, Shape::RoundCoffeeTable, {800, 800, 420}, Oak.colour, Dark);
    c.Add("茶几", "CJ", "茶几", "圆茶几900", 860, Shape::RoundCoffeeTable, {900, 900, 400}, White.colour, Brass);
    c.Add("茶几", "CJ", "边几", "边几", 320, Shape::SideTable, {450, 450, 550}, Oak.colour, Oak.colour, 0);
    c.Add("茶几", "CJ", "边几", "抽屉边几", 420, Shape::SideTable, {500, 500, 600}, White.colour, Walnut.colour, 1);
    c.Add("茶几", "CJ", "边几", "小边几", 280, Shape::SideTable, {400, 400, 500}, Walnut.colour, Walnut.colour, 0);

    const struct {
        float width;
        int doors;
    } units[] = {{1200, 2}, {1400, 2}, {1600, 3}, {1800, 3}, {2000, 4}, {2400, 4}};
    // Price is nine tenths of the width, 1080 for 1200. Units above 1700 turn walnut, the narrower
    // ones white.
    for (const auto& u : units)
        c.Add("电视柜", "DS", "电视柜", "电视柜" + std::to_string(static_cast<int>(u.width)),
              static_cast<int>(u.width * 0.9f), Shape::TvUnit, {u.width, 420, 450},
              u.width > 1700 ? Walnut.colour : White.colour, Oak.colour, u.doors);
}

void KitchenAndBath(Catalogue& c)
{
    constexpr Colour Doors{226, 222, 214};
    // The first element spells out std::pair to give the list its type; the others can then be
    // bare braces. The width stays an int for the caption and price, and needs the cast because
    // braces reject a narrowing conversion to float.
    for (const auto& [width, doors] : {std::pair{300, 1}, {400, 1}, {450, 1}, {600, 2}, {800, 2}, {900, 2}})
        c.Add("厨房", "CF", "橱柜", "地柜" + std::to_string(width), width * 2, Shape::KitchenBase,
              {static_cast<float>(width), 600, 850}, Doors, Doors, doors);
    // Multiplying before dividing keeps the half: 300 gives 450, whereas 3 / 2 taken first would
    // be 1. The final 1500 is the mounting height, which the product record appends to the size,
    // as in "300*350*700*1500".
    for (const auto& [width, doors] : {std::pair{300, 1}, {400, 1}, {600, 2}, {800, 2}})
        c.Add("厨房", "CF", "吊柜", "吊柜" + std::to_string(width), width * 3 / 2, Shape::KitchenWall,
              {static_cast<float>(width), 350, 700}, Doors, Doors, doors, 1500);
    c.Add("厨房", "CF", "水槽柜", "单槽水槽柜800", 2280, Shape::KitchenSink, {800, 600, 850}, Doors, Doors, 1);
    c.Add("厨房", "CF", "水槽柜", "双槽水槽柜1000", 2880, Shape::KitchenSink, {1000, 600, 850}, Doors, Doors, 2);
    c.Add("厨房", "CF", "灶台柜", "灶台烤箱柜600", 4680, Shape::KitchenHob, {600, 600, 850}, Doors, Doors, 4);
    c.Add("厨房", "CF", "灶台柜", "灶台烤箱柜900", 5680, Shape::KitchenHob, {900, 600, 850}, Doors, Doors, 4);
    // The trim is left at its default, and the count of 0 or 1 separates the two fridge kinds.
    c.Add("厨房", "CF", "冰箱", "冰箱", 3280, Shape::Fridge, {600, 650, 1850}, Colour{228, 230, 232}, Colour{}, 0);
    c.Add("厨房", "CF", "冰箱", "对开门冰箱", 6880, Shape::Fridge, {900, 700, 1800}, Colour{176, 180, 186}, Colour{}, 1);

    for (const int width : {1500, 1600, 1700})
        c.Add("卫浴", "WY", "浴缸", "浴缸" + std::to_string(width), width * 2, Shape::Bathtub,
              {static_cast<float>(width), 750, 560}, White.colour, White.colour);
    c.Add("卫浴", "WY", "淋浴房", "淋浴房900", 3280, Shape::Shower, {900, 900, 2000}, White.colour, White.colour);
    c.Add("卫浴", "WY", "淋浴房", "淋浴房1000", 3580, Shape::Shower, {1000, 800, 2000}, White.colour, White.colour);
    c.Add("卫浴", "WY", "洗脸盆", "立柱盆", 680, Shape::Basin, {560, 450, 850}, White.colour, White.colour);
    c.Add("卫浴", "WY", "浴室柜", "浴室柜600", 1880, Shape::Vanity, {600, 480, 850}, Oak.colour, Oak.colour);
    c.Add("卫浴", "WY", "浴室柜", "浴室柜800", 2280, Shape::Vanity, {800, 480, 850}, White.colour, White.colour);
    c.Add("卫浴", "WY", "坐便器", "坐便器", 1280, Shape::Toilet, {380, 700, 780}, White.colour, White.colour, 0);
    c.Add("卫浴", "WY", "坐便器", "壁挂坐便器", 1880, Shape::Toilet, {380, 560, 780}, White.colour, White.colour, 1);
}

void Decoration(Catalogue& c)
{
    // Hanging and ceiling lamps stand at their mount under the 2.8 m ceilings of the samples.
    constexpr int CeilingMount = 2800;
    // These finishes belong to the lamps: "白" here is a warmer tone than the White used for
    // furniture.
    const Finish shades[] = {{"白", {246, 240, 226}}, {"黑", {44, 44, 46}}, {"金", {196, 160, 92}}};
    for (const Finish& f : shades)
        c.Add("灯具", "DJ", "吊灯", std::string("吊灯") + f.name, 580, Shape::PendantLamp, {400, 400, 1250}, f.colour, f.colour, 0, CeilingMount);
    c.Add("灯具", "DJ", "吊灯", "大吊灯", 980, Shape::PendantLamp, {600, 600, 1300}, Linen, Linen, 0, CeilingMount);
    for (const Finish& f : shades)
        c.Add("灯具", "DJ", "落地灯", std::string("落地灯") + f.name, 680, Shape::FloorLamp, {400, 400, 1650}, f.colour, f.colour);
    for (const Finish& f : shades)
        c.Add("灯具", "DJ", "台灯", std::string("台灯") + f.name, 280, Shape::TableLamp, {300, 300, 500}, f.colour, f.colour);
    // The 0 for count has to be written out, since mount comes after it in the parameter list.
    c.Add("灯具", "DJ", "吸顶灯", "吸顶灯500", 420, Shape::CeilingLamp, {500, 500, 120}, Colour{250, 250, 248}, Linen, 0, CeilingMount);
    c.Add("灯具", "DJ", "吸顶灯", "吸顶灯700", 620, Shape::CeilingLamp, {700, 700, 140}, Colour{250, 250, 248}, Linen, 0, CeilingMount);

    constexpr Colour Terracotta{178, 98, 64};
    constexpr Colour Stone{200, 198, 192};
    const struct {
        const char* name;
        ShapeSize size;
        int slim;
        Colour pot;
    } plants[] = {{"绿萝", {400, 400, 600}, 0, Terracotta},     {"发财树", {500, 500, 900}, 0, Stone},
                  {"琴叶榕", {600, 600, 1200}, 0, Terracotta}, {"散尾葵", {700, 700, 1600}, 0, Stone},
                  {"虎尾兰", {300, 300, 900}, 1, Stone},       {"富贵竹", {350, 350, 1400}, 1, Terracotta},
                  {"龙血树", {400, 400, 1800}, 1, Stone},      {"小盆栽", {200, 200, 350}, 0, Terracotta},
                  {"多肉盆栽", {180, 180, 250}, 1, Stone}};
    // Price is a quarter of the height with the fraction dropped: 600 gives 150, and 250 gives 62
    // from 62.5. The pot colour serves as both main and trim, and slim travels as the count.
    for (const auto& p : plants)
        c.Add("植物", "ZW", "植物", p.name, static_cast<int>(p.size.height / 4), Shape::Plant, p.size, p.pot, p.pot, p.slim);

    // Rug and border colours are paired by index, so both arrays must grow together, along with
    // the bound of 2 in the two loops below.
    const Finish rugs[] = {{"米", {206, 190, 160}}, {"蓝", {70, 90, 126}}};
    const Colour borders[] = {{120, 84, 60}, {196, 184, 156}};
    // The price follows the area in whole yuan: 1200 by 1700 is 2,040,000, divided by 6000 gives
    // 340; 1600 by 2300 gives 613, its fraction dropped.
    for (int i = 0; i < 2; ++i)
        for (const auto& [w, d] : {std::pair{1200, 1700}, {1600, 2300}, {2000, 3000}})
            c.Add("地毯", "DT", "地毯", "地毯" + std::to_string(w) + "x" + std::to_string(d) + rugs[i].name, w * d / 6000,
                  Shape::Rug, {static_cast<float>(w), static_cast<float>(d), 12}, rugs[i].colour, borders[i], 3);
    // The square of the diameter sets the price: 375 for 1500 and 666 for 2000. Numbering runs on
    // from the rectangular rugs, starting at DT-007.
    for (int i = 0; i < 2; ++i)
        for (const int d : {1500, 2000})
            c.Add("地毯", "DT", "地毯", "圆地毯" + std::to_string(d) + rugs[i].name, d * d / 6000, Shape::RoundRug,
                  {static_cast<float>(d), static_cast<float>(d), 12}, rugs[i].colour, borders[i]);

    const Finish fabrics[] = {{"米", {214, 200, 176}}, {"灰蓝", {104, 120, 140}}};
    // The address test marks the first fabric with a count of 1 and the other with 0. It works
    // because f is a reference into the array; a copy would have its own address and never match.
    for (const Finish& f : fabrics)
        for (const int w : {1500, 1800, 2400, 3000})
            c.Add("窗帘", "CL", "窗帘", "窗帘" + std::to_string(w) + f.name, w / 2, Shape::Curtain,
                  {static_cast<float>(w), 160, 2650}, f.colour, Brass, &f == &fabrics[0] ? 1 : 0);
}

}  // namespace

// WriteFurnitureFiles numbers its product ids along this list from 10001. Exchanging two of the
// calls below would change those ids but not the codes, as each category is filled within a single
// function.
std::vector<FurniturePiece> FurnitureCatalogue()
{
    Catalogue c;
    Seating(c);
    Bedroom(c);
    Tables(c);
    KitchenAndBath(c);
    Decoration(c);
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // vector would be copied.
    return std::move(c.pieces);
}

}  // namespace mkpalette
