// Writing the bundled catalogue.
#include "FurnitureFiles.h"

#include "FurnitureThumbnail.h"

#include "platform/text/Encoding.h"
#include "protocol/Units.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <system_error>

namespace mkpalette {
namespace {

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(value * 10000) / 10000);
    return text;
}

unsigned long Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000ul | (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) | b;
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A second name for the file: a hard link, else a copy.
bool Link(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::remove(to, error);
    std::filesystem::create_hard_link(from, to, error);
    if (!error)
        return true;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}

bool Glows(const mkmedia::Mesh3ds& part, const std::vector<std::string>& glowing)
{
    return std::find(glowing.begin(), glowing.end(), part.materialName) != glowing.end();
}

// Fields 3 to 8 of a material record after the diffuse colour: the emissive colour, solid, no
// picture, casting shadows, no relief, self-lit. A glowing part gives out its own colour,
// which also marks it as a lamp's bright part, and casts no shadow; any other part gives out
// `plainEmissive`.
std::string GlowFields(const mkmedia::Mesh3ds& part, const std::vector<std::string>& glowing,
                       const std::string& colour, const std::string& plainEmissive, bool decimals)
{
    const bool glows = Glows(part, glowing);
    return (glows ? colour : plainEmissive) + ",0,," + (glows ? "0" : "1") + (decimals ? ",0.00," : ",0,")
           + (glows ? "1" : "0");
}

// What a plain part gives out in a scene: a third of its colour, as the program lights a colour
// put on a material. By day a room's main light reaches the room's edges faintly, and a part
// turned from it drew black. The model's own material lines give out nothing: the model preview
// shows each part in its own colour, which self-light would wash out under its full light.
std::string SceneEmissive(const mkmedia::Mesh3ds& part)
{
    return std::to_string(Argb(part.red / 3, part.green / 3, part.blue / 3));
}

}  // namespace

std::string ProductRecord(const FurniturePiece& piece, int id)
{
    std::string specs = Number(piece.size.width) + "*" + Number(piece.size.depth) + "*" + Number(piece.size.height);
    if (piece.mount > 0)
        specs += "*" + std::to_string(piece.mount);
    return "PartsID=" + std::to_string(id) + "&PartsNumber=" + piece.code + "&PartsName=" + piece.name
           + "&PartsSpecs=" + specs + "&PartsPrice=" + std::to_string(piece.price) + "&SalesName=&PMTypeName="
           + piece.category + "&PSTypeName=" + piece.type + "&SubType=0&PicPath=";
}

std::string MeshText(const std::vector<mkmedia::Mesh3ds>& parts, const std::vector<std::string>& glowing)
{
    std::string text;
    for (const mkmedia::Mesh3ds& part : parts) {
        if (part.indices.empty())
            continue;
        const std::string colour = std::to_string(Argb(part.red, part.green, part.blue));
        // Scale 1 by 1, the diffuse colour, the glow fields, no reflection or shine, and the same
        // colour as ambient so that unlit sides keep their hue.
        text += "#smaterial=1,1," + colour + "," + GlowFields(part, glowing, colour, "0", false) + ",0,0," + colour
                + ",0\r\n";
        text += "PointsPolygons [";
        for (std::size_t i = 0; i < part.indices.size() / 3; ++i)
            text += " 3";
        text += " ] [";
        for (const std::uint16_t index : part.indices)
            text += ' ' + std::to_string(index);
        text += " ] \"P\" [";
        for (const mkmedia::Vertex3ds& v : part.vertices)
            text += ' ' + Number(v.x) + ' ' + Number(v.y) + ' ' + Number(v.z);
        text += " ] \"st\" [";
        for (const mkmedia::Vertex3ds& v : part.vertices)
            text += ' ' + Number(v.u) + ' ' + Number(v.v);
        // Flat normals: every face has its own corners.
        std::vector<mkmedia::Vertex3ds> normals(part.vertices.size());
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const mkmedia::Vertex3ds& a = part.vertices[part.indices[i]];
            const mkmedia::Vertex3ds& b = part.vertices[part.indices[i + 1]];
            const mkmedia::Vertex3ds& c = part.vertices[part.indices[i + 2]];
            const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (length <= 0)
                continue;
            nx /= length;
            ny /= length;
            nz /= length;
            for (std::size_t k = 0; k < 3; ++k)
                normals[part.indices[i + k]] = {nx, ny, nz, 0, 0};
        }
        text += " ] \"N\" [";
        for (const mkmedia::Vertex3ds& n : normals)
            text += ' ' + Number(n.x) + ' ' + Number(n.y) + ' ' + Number(n.z);
        text += " ]\r\n";
    }
    return text;
}

std::string MaterialFileText(const std::vector<mkmedia::Mesh3ds>& parts, const std::vector<std::string>& glowing,
                             int shadow)
{
    std::string text;
    int slotCount = 0;
    for (const mkmedia::Mesh3ds& part : parts) {
        if (part.indices.empty())
            continue;
        ++slotCount;
        const std::string colour = std::to_string(Argb(part.red, part.green, part.blue));
        // The record has no escaping: a separator in a name would split it.
        std::string name = part.materialName;
        for (const auto& [from, to] : {std::pair{",", "，"}, std::pair{";", "；"}})
            for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + 1))
                name.replace(at, 1, to);
        // As the mesh line has it, then: no offsets or turn, full glow level, shown, not mixed,
        // no second picture, solid, single-sided, the name, picture shown, 600 mm tiles.
        text += ";1.00,1.00," + colour + "," + GlowFields(part, glowing, colour, SceneEmissive(part), true)
                + ",0.00,0.00," + colour + ",0,0.00,0.00,0.00,1.00,0,0,0,,0,1," + name + ",1,0,600,600";
    }
    // Head: the slot count and the shadow kind (a model without this file gets the rectangular one).
    return std::to_string(slotCount) + "," + std::to_string(shadow) + text;
}

std::string PlanBlockData(Shape shape)
{
    if (!HasRoundFootprint(shape))
        return {};
    // A closed polyline of 48 sides round (50, 50), in the block's own units.
    constexpr int Sides = 48;
    std::string points;
    for (int i = 0; i <= Sides; ++i) {
        const double angle = 2 * std::numbers::pi * (i % Sides) / Sides;
        points += (i > 0 ? ";" : "") + Number(50 + 50 * std::cos(angle)) + "," + Number(50 + 50 * std::sin(angle));
    }
    return points;
}

bool WriteFurnitureFiles(const std::filesystem::path& programFolder, const std::vector<FurniturePiece>& pieces)
{
    namespace fs = std::filesystem;
    const fs::path models = programFolder / "WebBase" / "files";
    const fs::path pictures = programFolder / "product" / "xjpg";
    const fs::path objects = programFolder / "elements" / "objects";
    std::error_code error;
    fs::create_directories(models, error);
    fs::create_directories(pictures, error);
    int id = 10000;
    for (const FurniturePiece& piece : pieces) {
        const fs::path category = objects / fs::path(piece.category);
        fs::create_directories(category, error);
        FurnitureModel model = BuildShape(piece.shape, piece.size, piece.main, piece.trim, piece.count);
        std::vector<mkmedia::Mesh3ds> parts = model.Parts();
        const QImage thumbnail = RenderThumbnail(parts);
        for (mkmedia::Mesh3ds& part : parts)
            for (mkmedia::Vertex3ds& v : part.vertices) {
                v.x = protocol::MmToScene(v.x);
                v.y = protocol::MmToScene(v.y);
                v.z = protocol::MmToScene(v.z);
            }
        const fs::path model3d = models / (piece.code + ".c3d");
        const fs::path picture = pictures / (piece.code + ".jpg");
        const fs::path element = category / fs::path(piece.name);
        const fs::path materials = models / (piece.code + ".qvm");
        const platform::text::Converted record = platform::text::Utf8ToGbk(ProductRecord(piece, ++id));
        const platform::text::Converted materialText =
            platform::text::Utf8ToGbk(MaterialFileText(parts, model.GlowingParts(), model.Shadow()));
        if (!materialText.ok() || !WriteBytes(materials, materialText.text)
            || !Link(materials, fs::path(element).concat(".qvm")) || !WriteBytes(model3d, MeshText(parts, model.GlowingParts()))
            || !thumbnail.save(QString::fromStdString(picture.string()), "JPG", 90) || !record.ok()
            || !WriteBytes(fs::path(element).concat(".info"), record.text + "\r\n")
            || !Link(model3d, fs::path(element).concat(".c3d")) || !Link(picture, fs::path(element).concat(".jpg")))
            return false;
        if (const std::string block = PlanBlockData(piece.shape);
            !block.empty() && !WriteBytes(fs::path(element).concat(".qvw"), "DwgData=" + block + "\r\n"))
            return false;
    }
    return !error;
}

}  // namespace mkpalette
