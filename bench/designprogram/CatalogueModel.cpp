// The benches' catalogue folder.
#include "bench/designprogram/CatalogueModel.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace bench {
namespace {

void AppendFloat(std::string& bytes, float value)
{
    // AppendFloat copies the value's bytes as they lie in memory, so the output is little-endian
    // only on a little-endian host; any other host stops at compile time.
    static_assert(std::endian::native == std::endian::little);
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof raw);
}

// The twelve edges of a unit box standing on y = 0, centred in x and z.
std::string BoxOutline()
{
    std::array<std::array<float, 3>, 8> corners{};
    // The bits of the index pick the corner: 1 for x, 2 for y, 4 for z, so corner 5 is (0.5, 0,
    // 0.5).
    for (std::size_t c = 0; c < corners.size(); ++c)
        corners[c] = {c & 1 ? 0.5F : -0.5F, c & 2 ? 1.0F : 0.0F, c & 4 ? 0.5F : -0.5F};
    std::string bytes;
    // An edge joins two corners whose indices differ in one bit. Starting only where that bit is
    // clear gives each edge once: corner 1 yields 1-3 and 1-5, while 0-1 came from corner 0. In
    // all 12 edges x 2 ends x 3 floats, 288 bytes.
    for (std::size_t from = 0; from < corners.size(); ++from)
        for (const std::size_t axis : {1U, 2U, 4U})
            if (!(from & axis))
                for (const std::size_t end : {from, from | axis})
                    for (const float coordinate : corners[end])
                        AppendFloat(bytes, coordinate);
    return bytes;
}

}  // namespace

std::filesystem::path CataloguePiece(const std::filesystem::path& folder, int number)
{
    char name[16];
    // Padded to three digits: 7 gives "C-007.c3d".
    std::snprintf(name, sizeof name, "C-%03d.c3d", number);
    return folder / name;
}

bool WriteCatalogue(const std::filesystem::path& folder, const std::filesystem::path& mesh,
                    const std::filesystem::path& materials)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(120, 90, 60));
    const std::string outline = BoxOutline();
    for (int number = 1; number <= CataloguePieces; ++number) {
        const std::filesystem::path model = CataloguePiece(folder, number);
        // replace_extension edits its path in place, hence the temporary copy of `model`.
        const auto beside = [&model](const char* extension) { return std::filesystem::path(model).replace_extension(extension); };
        std::error_code ec;
        // Without options copy_file refuses an existing target, so a folder already holding a
        // piece gives false; pieces written before a failure stay.
        if (!std::filesystem::copy_file(mesh, model, ec) || !std::filesystem::copy_file(materials, beside(".qvm"), ec))
            return false;
        std::ofstream(beside(".wir"), std::ios::binary) << outline;
        if (!std::filesystem::exists(beside(".wir"), ec) || !picture.save(QString::fromStdString(beside(".png").string()), "PNG"))
            return false;
    }
    return true;
}

}  // namespace bench
