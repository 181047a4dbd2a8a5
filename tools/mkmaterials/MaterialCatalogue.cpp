// The material table: name, kind, catalogue category, the real size in millimetres that one
// picture covers, the price, and the recipe of its picture.
#include "MaterialCatalogue.h"

#include "MaterialTextures.h"

#include "platform/text/Encoding.h"

#include <QString>

#include <algorithm>
#include <fstream>
#include <vector>

namespace mkmaterials {
namespace {

// The three values that typeid takes in a record. Like the other texts of the table they are
// converted to GBK at the end, so new ones must use characters that GBK has.
constexpr char Floor[] = "地面材料";
constexpr char Wall[] = "墙面材料";
constexpr char Decor[] = "装饰材料";

// One row of the table. Both sizes must be above zero, since Thumbnail divides by them. The texts
// go into the record unescaped, so they must hold no "&" and no line break. The tile flag is set
// by row and does not follow from the kind: 白色大理石 and 绿色大理石 are both 石材, but only the first is
// sold by the piece.
struct Material {
    const char* name;
    const char* kind;      // PSTypeName
    const char* category;  // typeid: the catalogue page's category
    int widthMm;
    int lengthMm;
    int price;
    bool tile;  // sold by the piece (one picture is one tile)
    TextureRecipe recipe;
};

// All recipes are made here, so that each gets a seed of its own.
TextureRecipe Recipe(Pattern pattern, QColor base, QColor accent, int width, int height, int countX, int countY)
{
    // Counts on for the life of the process. Building the table again continues where the last
    // build stopped, so the same material would get another seed. The increment has no lock, so
    // build the table on one thread.
    static std::uint32_t seed = 1;
    return {pattern, base, accent, width, height, countX, countY, seed++};
}

// The picture is 4 to 1, as are the 2400 by 600 mm of the rows that use it, which gives about
// 0.427 pixels per millimetre in both directions. Change one and the other has to follow, or the
// planks come out stretched.
TextureRecipe PlankRecipe(QColor base, QColor accent)
{
    return Recipe(Pattern::Planks, base, accent, 1024, 256, 2, 4);
}

// The defaults suit a square tile, one to a picture. Other shapes pass pixels in the proportion of
// their millimetres: 128 by 256 for 300 by 600 mm. For 300 by 450 mm the exact width would be
// 170.67, and 170 is used. The mosaics keep the square picture and pass counts of 8 by 8.
TextureRecipe TileRecipe(QColor base, QColor grout, int width = 256, int height = 256, int nx = 1, int ny = 1)
{
    return Recipe(Pattern::Tiles, base, grout, width, height, nx, ny);
}

// The pixels are square whatever the material's real size. For the 480 by 520 mm bricks that means
// about 0.533 pixels per millimetre across and 0.492 along, a difference Thumbnail has to allow
// for.
TextureRecipe Square(Pattern pattern, QColor base, QColor accent, int countX = 1, int countY = 1)
{
    return Recipe(pattern, base, accent, 256, 256, countX, countY);
}

// The order of the rows is part of the data. The position gives the part number in RecordOf, and
// since a braced list is evaluated from first to last, it also gives the seed. A row added at the
// end leaves the others as they are; one inserted earlier renumbers and reseeds all that follow
// it, and the pictures are named by those numbers.
std::vector<Material> Materials()
{
    // These three helpers hold what a whole group shares, so that its rows differ only in name,
    // colours and, for planks and paint, price.
    const auto planks = [](const char* name, QColor base, QColor accent, int price) {
        return Material{name, "木地板", Floor, 2400, 600, price, false, PlankRecipe(base, accent)};
    };
    const auto paint = [](const char* name, QColor base, int price) {
        // The accent comes from the base: darker(112) divides the brightness by 1.12, so the 244
        // of 白色乳胶漆 becomes about 218. 艺术漆 is written out in full below because it names its own
        // accent.
        return Material{name, "涂料", Wall, 1000, 1000, price, false,
                        Square(Pattern::Plaster, base, base.darker(112))};
    };
    // Fabrics share one price, 88, and a small piece of 200 mm, with counts of 40 by 40.
    const auto fabric = [](const char* name, QColor base, QColor accent) {
        return Material{name, "布料", Decor, 200, 200, 88, false, Square(Pattern::Weave, base, accent, 40, 40)};
    };
    // Kind and pattern are chosen separately: 磨砂玻璃 is a glass drawn with Pattern::Carpet, and the
    // 木饰面 rows use the same plank recipe as the floors but belong to Decor.
    return {
        planks("橡木地板", QColor(186, 140, 92), QColor(138, 96, 56), 268),
        planks("浅橡木地板", QColor(214, 180, 136), QColor(172, 134, 90), 238),
        planks("胡桃木地板", QColor(112, 74, 48), QColor(70, 44, 28), 398),
        planks("柚木地板", QColor(162, 108, 58), QColor(116, 70, 34), 458),
        planks("枫木地板", QColor(226, 198, 158), QColor(194, 160, 118), 288),
        planks("樱桃木地板", QColor(170, 94, 62), QColor(122, 60, 38), 338),
        planks("灰橡木地板", QColor(160, 152, 140), QColor(116, 108, 98), 258),
        planks("白橡木地板", QColor(222, 210, 188), QColor(184, 168, 144), 278),
        {"橡木拼花地板", "木地板", Floor, 900, 900, 358, false,
         Square(Pattern::Parquet, QColor(190, 144, 94), QColor(138, 96, 56), 4, 4)},
        {"柚木拼花地板", "木地板", Floor, 900, 900, 468, false,
         Square(Pattern::Parquet, QColor(160, 106, 58), QColor(112, 68, 34), 4, 4)},
        {"米黄抛光砖", "地砖", Floor, 600, 600, 45, true, TileRecipe(QColor(228, 214, 188), QColor(196, 186, 168))},
        {"白色抛光砖", "地砖", Floor, 800, 800, 78, true, TileRecipe(QColor(240, 238, 232), QColor(206, 202, 196))},
        {"灰色哑光砖", "地砖", Floor, 600, 600, 52, true, TileRecipe(QColor(152, 152, 148), QColor(118, 118, 116))},
        {"仿古砖", "地砖", Floor, 300, 300, 16, true, TileRecipe(QColor(178, 120, 84), QColor(150, 140, 128))},
        {"浅灰大板砖", "地砖", Floor, 600, 1200, 168, true,
         TileRecipe(QColor(198, 198, 194), QColor(170, 170, 166), 128, 256)},
        {"深灰地砖", "地砖", Floor, 800, 800, 82, true, TileRecipe(QColor(98, 98, 100), QColor(70, 70, 72))},
        {"白色大理石", "石材", Floor, 800, 800, 480, true,
         Square(Pattern::Marble, QColor(240, 238, 234), QColor(140, 140, 148))},
        {"米黄大理石", "石材", Floor, 800, 800, 420, true,
         Square(Pattern::Marble, QColor(230, 214, 180), QColor(170, 144, 104))},
        {"黑金花大理石", "石材", Floor, 800, 800, 560, true,
         Square(Pattern::Marble, QColor(44, 38, 34), QColor(204, 174, 112))},
        {"绿色大理石", "石材", Decor, 800, 800, 620, false,
         Square(Pattern::Marble, QColor(62, 98, 82), QColor(204, 222, 212), 0, 0)},
        {"灰色花岗岩", "石材", Floor, 600, 600, 180, true,
         Square(Pattern::Granite, QColor(150, 150, 150), QColor(232, 232, 232))},
        {"黑色花岗岩", "石材", Decor, 600, 600, 260, false,
         Square(Pattern::Granite, QColor(52, 52, 54), QColor(172, 172, 178), 0, 0)},
        {"红色花岗岩", "石材", Floor, 600, 600, 220, true,
         Square(Pattern::Granite, QColor(152, 88, 72), QColor(40, 30, 30))},
        {"灰色地毯", "地毯", Floor, 1000, 1000, 120, false,
         Square(Pattern::Carpet, QColor(132, 132, 136), QColor(96, 96, 100))},
        {"米色地毯", "地毯", Floor, 1000, 1000, 120, false,
         Square(Pattern::Carpet, QColor(204, 190, 164), QColor(170, 156, 130))},
        {"蓝色地毯", "地毯", Floor, 1000, 1000, 135, false,
         Square(Pattern::Carpet, QColor(72, 92, 132), QColor(50, 64, 100))},
        {"米色条纹墙纸", "墙纸", Wall, 530, 530, 68, false,
         Square(Pattern::Stripes, QColor(236, 226, 204), QColor(196, 176, 146), 6)},
        {"蓝色条纹墙纸", "墙纸", Wall, 530, 530, 68, false,
         Square(Pattern::Stripes, QColor(204, 216, 232), QColor(118, 144, 180), 6)},
        {"灰色条纹墙纸", "墙纸", Wall, 530, 530, 62, false,
         Square(Pattern::Stripes, QColor(216, 216, 212), QColor(148, 148, 144), 8)},
        {"金色花纹墙纸", "墙纸", Wall, 530, 530, 98, false,
         Square(Pattern::Damask, QColor(234, 224, 198), QColor(184, 150, 86), 2, 2)},
        {"绿色花纹墙纸", "墙纸", Wall, 530, 530, 88, false,
         Square(Pattern::Damask, QColor(198, 216, 192), QColor(104, 142, 106), 2, 2)},
        {"红色花纹墙纸", "墙纸", Wall, 530, 530, 92, false,
         Square(Pattern::Damask, QColor(150, 42, 46), QColor(214, 164, 110), 2, 2)},
        {"灰色花纹墙纸", "墙纸", Wall, 530, 530, 86, false,
         Square(Pattern::Damask, QColor(178, 178, 182), QColor(236, 236, 238), 2, 2)},
        {"白底圆点墙纸", "墙纸", Wall, 530, 530, 58, false,
         Square(Pattern::Dots, QColor(242, 240, 234), QColor(176, 156, 136), 4, 4)},
        {"粉色圆点墙纸", "墙纸", Wall, 530, 530, 58, false,
         Square(Pattern::Dots, QColor(242, 216, 216), QColor(216, 146, 158), 4, 4)},
        {"蓝色圆点墙纸", "墙纸", Wall, 530, 530, 58, false,
         Square(Pattern::Dots, QColor(216, 228, 240), QColor(88, 118, 168), 4, 4)},
        {"亚麻纹墙纸", "墙纸", Wall, 530, 530, 76, false,
         Square(Pattern::Weave, QColor(222, 212, 192), QColor(188, 174, 148), 48, 48)},
        paint("白色乳胶漆", QColor(244, 242, 236), 28),
        paint("米白乳胶漆", QColor(238, 230, 212), 28),
        paint("浅灰乳胶漆", QColor(206, 206, 202), 30),
        paint("浅蓝乳胶漆", QColor(196, 216, 232), 32),
        paint("浅绿乳胶漆", QColor(206, 224, 200), 32),
        paint("浅黄乳胶漆", QColor(246, 232, 182), 32),
        paint("粉色乳胶漆", QColor(240, 212, 208), 32),
        paint("深灰乳胶漆", QColor(112, 114, 116), 34),
        {"艺术漆", "涂料", Wall, 1000, 1000, 120, false,
         Square(Pattern::Plaster, QColor(204, 184, 152), QColor(150, 120, 90))},
        {"白色墙砖", "墙砖", Wall, 300, 600, 22, true,
         TileRecipe(QColor(242, 242, 240), QColor(212, 212, 210), 128, 256)},
        {"浅蓝墙砖", "墙砖", Wall, 300, 600, 24, true,
         TileRecipe(QColor(202, 222, 234), QColor(224, 228, 230), 128, 256)},
        {"米色墙砖", "墙砖", Wall, 300, 450, 18, true,
         TileRecipe(QColor(232, 220, 198), QColor(206, 198, 184), 170, 256)},
        {"蓝色马赛克", "墙砖", Wall, 300, 300, 35, true,
         TileRecipe(QColor(80, 146, 180), QColor(226, 226, 222), 256, 256, 8, 8)},
        {"白色马赛克", "墙砖", Wall, 300, 300, 32, true,
         TileRecipe(QColor(236, 236, 232), QColor(170, 170, 168), 256, 256, 8, 8)},
        {"红砖墙", "文化砖", Wall, 480, 520, 85, false,
         Square(Pattern::Bricks, QColor(164, 82, 60), QColor(204, 198, 186), 2, 8)},
        {"白色文化砖", "文化砖", Wall, 480, 520, 95, false,
         Square(Pattern::Bricks, QColor(228, 224, 216), QColor(188, 184, 176), 2, 8)},
        {"青灰文化砖", "文化砖", Wall, 480, 520, 95, false,
         Square(Pattern::Bricks, QColor(122, 122, 120), QColor(176, 176, 172), 2, 8)},
        fabric("米色布艺", QColor(212, 198, 172), QColor(178, 162, 134)),
        fabric("灰色布艺", QColor(142, 142, 146), QColor(108, 108, 112)),
        fabric("蓝色布艺", QColor(72, 98, 142), QColor(48, 68, 108)),
        fabric("红色布艺", QColor(162, 52, 52), QColor(118, 30, 36)),
        fabric("绿色布艺", QColor(92, 122, 82), QColor(60, 88, 56)),
        {"棕色皮革", "皮革", Decor, 300, 300, 260, false,
         Square(Pattern::Leather, QColor(122, 72, 42), QColor(78, 42, 22), 24)},
        {"黑色皮革", "皮革", Decor, 300, 300, 260, false,
         Square(Pattern::Leather, QColor(48, 46, 46), QColor(20, 20, 20), 24)},
        {"白色皮革", "皮革", Decor, 300, 300, 280, false,
         Square(Pattern::Leather, QColor(238, 234, 226), QColor(198, 194, 186), 24)},
        {"拉丝不锈钢", "金属", Decor, 500, 500, 320, false,
         Square(Pattern::Brushed, QColor(188, 190, 194), QColor(236, 238, 240))},
        {"拉丝铝", "金属", Decor, 500, 500, 240, false,
         Square(Pattern::Brushed, QColor(204, 206, 208), QColor(242, 242, 244))},
        {"黄铜", "金属", Decor, 500, 500, 420, false,
         Square(Pattern::Brushed, QColor(184, 144, 66), QColor(236, 204, 122))},
        {"黑色金属", "金属", Decor, 500, 500, 260, false,
         Square(Pattern::Brushed, QColor(58, 60, 64), QColor(112, 114, 118))},
        {"透明玻璃", "玻璃", Decor, 1000, 1000, 150, false,
         Square(Pattern::Glass, QColor(212, 228, 232), QColor(255, 255, 255))},
        {"茶色玻璃", "玻璃", Decor, 1000, 1000, 180, false,
         Square(Pattern::Glass, QColor(150, 120, 92), QColor(222, 202, 172))},
        {"蓝色玻璃", "玻璃", Decor, 1000, 1000, 180, false,
         Square(Pattern::Glass, QColor(150, 190, 212), QColor(232, 242, 250))},
        {"磨砂玻璃", "玻璃", Decor, 1000, 1000, 200, false,
         Square(Pattern::Carpet, QColor(226, 232, 232), QColor(212, 218, 218))},
        {"胡桃木饰面", "木饰面", Decor, 2400, 600, 320, false,
         PlankRecipe(QColor(116, 78, 50), QColor(74, 46, 30))},
        {"橡木饰面", "木饰面", Decor, 2400, 600, 280, false,
         PlankRecipe(QColor(196, 154, 104), QColor(146, 104, 62))},
    };
}

// The material's centre square of min(width, length) millimetres, scaled to the thumbnail.
QImage Thumbnail(const QImage& picture, const Material& material)
{
    // Each direction has its own scale, because the picture's proportions need not be those of the
    // material.
    const double pixelsPerMmX = static_cast<double>(picture.width()) / material.widthMm;
    const double pixelsPerMmY = static_cast<double>(picture.height()) / material.lengthMm;
    // The shorter side, so that the square fits the material in both directions.
    const int side = std::min(material.widthMm, material.lengthMm);
    // Truncated to whole pixels and kept at 1 or more, as QImage::copy takes a null rectangle for
    // the whole picture. For the 480 by 520 mm bricks in 256 by 256 pixels the side is 480 mm,
    // which is about 256 pixels wide and 236 high.
    const int w = std::max(1, static_cast<int>(side * pixelsPerMmX));
    const int h = std::max(1, static_cast<int>(side * pixelsPerMmY));
    // The area is square in millimetres though perhaps not in pixels, so ignoring the pixel
    // proportions is what brings the true ones back: 256 by 236 pixels of brick become a square
    // again.
    return picture.copy(0, 0, w, h).scaled(ThumbnailSide, ThumbnailSide, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
}

// Builds one line of the list as name=value fields joined by "&", still in UTF-8 and without its
// line end. The first row, index 0, starts PartsID=20001&PartsNumber=QM20001 and has
// PartsSpecs=2400*600. SalesName and UrlPath are written with empty values.
std::string RecordOf(const Material& material, int index)
{
    // WriteMaterialCatalogue names the picture files by the same sum, 20001 plus the index. Change
    // both together, or PicPath points to a picture that was not written.
    const std::string id = std::to_string(20001 + index);
    const std::string number = "QM" + id;
    // For a tile the unit 片 brings a whole extra field, SubType=2, with it; other materials are
    // counted in 平方米 and have no SubType.
    return "PartsID=" + id + "&PartsNumber=" + number + "&PartsName=" + material.name
        + "&PartsSpecs=" + std::to_string(material.widthMm) + "*" + std::to_string(material.lengthMm)
        + "&PartsPrice=" + std::to_string(material.price) + "&SalesName=&PSTypeName=" + material.kind
        + "&typeid=" + material.category + "&CUintName=" + (material.tile ? "片&SubType=2" : "平方米")
        + "&PicPath=newpartsbase\\pic\\" + number + ".jpg&UrlPath=";
}

}  // namespace

// Makes the folders, then the two pictures of each material, and the list last. The first failure
// ends the run with a message in result.error; pictures saved before it stay on disk. Running it
// again overwrites files of the same names.
CatalogueResult WriteMaterialCatalogue(const std::filesystem::path& programFolder)
{
    CatalogueResult result;
    std::error_code error;
    const std::filesystem::path maps = programFolder / MapFolder;
    const std::filesystem::path thumbnails = programFolder / ThumbnailFolder;
    // With an error_code these calls report instead of throwing, and a folder that already exists
    // is no error.
    std::filesystem::create_directories(maps, error);
    std::filesystem::create_directories(thumbnails, error);
    if (error) {
        result.error = "cannot make " + thumbnails.string();
        return result;
    }
    // Gathered in memory and written after the loop, so a picture that fails leaves an earlier
    // list untouched.
    std::string list;
    // Fetched once and kept: another call would hand out new seeds.
    const std::vector<Material> materials = Materials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const Material& material = materials[i];
        const std::string record = RecordOf(material, static_cast<int>(i));
        const std::string number = "QM" + std::to_string(20001 + static_cast<int>(i));
        const QImage picture = MakeMaterialTexture(material.recipe);
        const auto map = maps / (number + ".jpg");
        const auto thumbnail = thumbnails / (number + ".jpg");
        // The || stops at the first failure, so the thumbnail is made only once the full picture
        // is saved.
        if (!picture.save(QString::fromStdString(map.string()), "JPG", 88)
            || !Thumbnail(picture, material).save(QString::fromStdString(thumbnail.string()), "JPG", 88)) {
            result.error = "cannot write " + map.string();
            return result;
        }
        // Each record ends in "\r\n", the last one too.
        list += record + "\r\n";
    }
    // Converted in one piece after the loop; up to here all text is UTF-8, the material names
    // included.
    const auto gbk = platform::text::Utf8ToGbk(list);
    // Binary mode keeps the GBK bytes and the "\r\n" as they are; trunc drops the records of an
    // earlier, longer list.
    std::ofstream out(programFolder / CatalogueList, std::ios::binary | std::ios::trunc);
    // The flush pushes buffered bytes out now, so that a full disk shows up here and not unnoticed
    // in the destructor.
    if (!gbk.ok() || !(out << gbk.text) || !out.flush()) {
        result.error = "cannot write " + (programFolder / CatalogueList).string();
        return result;
    }
    // Set only once the list is written, so a failed run does not report a count.
    result.materials = static_cast<int>(materials.size());
    return result;
}

}  // namespace mkmaterials
