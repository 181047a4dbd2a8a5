// The product list shows an untouched bundled wardrobe by its palette picture, or by the picture
// of its fronts: every board those pictures draw has the colour the view gives the wardrobe's
// boards.
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "quvavr/NodeFields.h"
#include "tests/support/CabinetRoom.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using WardrobePicturesTest = tests::support::CabinetRoom;

// A board of the built wardrobe, as the view draws it: no picture, one colour.
QColor BuiltBoardColour(const CGuiGroup& wardrobe, std::string_view name)
{
    std::vector<CCabinetPart*> parts;
    wardrobe.CollectParts(parts, "");
    for (const CCabinetPart* part : parts)
        if (part->placement.ObjectName == name && part->sceneNode) {
            const auto materials = quvavr::NodeMaterials(part->sceneNode);
            EXPECT_EQ(materials.size(), 1u);
            EXPECT_EQ(materials[0].Texture1, nullptr);
            const irr::video::SColor colour = materials[0].DiffuseColor;
            return QColor(static_cast<int>(colour.getRed()), static_cast<int>(colour.getGreen()),
                          static_cast<int>(colour.getBlue()));
        }
    ADD_FAILURE() << "no board " << name;
    return {};
}

// JPEG shifts a flat colour by a few steps.
bool Near(const QColor& seen, const QColor& built)
{
    constexpr int kTolerance = 8;
    return std::abs(seen.red() - built.red()) <= kTolerance && std::abs(seen.green() - built.green()) <= kTolerance
        && std::abs(seen.blue() - built.blue()) <= kTolerance;
}

TEST_F(WardrobePicturesTest, PicturedBoardsHaveTheBuiltBoardsColour)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0, 1800));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    const CGuiGroup& wardrobe = *Lists().compositions.front();
    const QColor carcass = BuiltBoardColour(wardrobe, "顶板");
    ASSERT_EQ(BuiltBoardColour(wardrobe, "门芯"), carcass);

    struct Case {
        std::string picture;  // below the cabinet library
        int x, y;             // a point inside one board
    };
    std::vector<Case> cases = {
        {"整体衣柜/两门衣柜.jpg", 48, 10},  {"整体衣柜/两门衣柜.jpg", 30, 40},
        {"整体衣柜/无门衣柜.jpg", 30, 10},  {"整体衣柜/无门衣柜.jpg", 10, 60},
        {"整体衣柜/立柱衣柜.jpg", 30, 10},  {"整体衣柜/立柱衣柜.jpg", 12, 60},
    };
    // Every front's first leaf, clear of its handle, and the carcass above it.
    for (const char* kind : {"掩门", "移门"})
        for (int count = 1; count <= 8; ++count)
            for (const auto& [x, y] : {std::pair{14, 30}, std::pair{48, 10}})
                cases.push_back({std::string("整体衣柜/门样/") + kind + std::to_string(count) + ".jpg", x, y});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        const std::filesystem::path file =
            std::filesystem::path(PROGRAM_FOLDER) / "定制产品" / std::filesystem::u8path(c.picture);
        const QImage picture(QString::fromStdString(file.string()));
        ASSERT_FALSE(picture.isNull());
        const QColor seen = picture.pixelColor(c.x, c.y);
        EXPECT_TRUE(Near(seen, carcass)) << seen.name().toStdString() << " drawn, " << carcass.name().toStdString()
                                         << " built";
    }
}

}  // namespace
}  // namespace lib3d::test
