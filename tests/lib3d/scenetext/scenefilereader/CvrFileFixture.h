// ".cvr" files laid out by hand, field by field at the documented offsets, independently of the
// library's record encoders. Reserved bytes and the bytes after a text's NUL hold a filler that
// no reader may interpret.
#pragma once

#include "platform/text/Encoding.h"
#include "tests/lib3d/formats/MeshFileFixtures.h"
#include "tests/support/MaterialRecordFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d::test {

using irr::core::vector3df;

// A fixed-size record filled with `filler`, fields put at their offsets.
class FixtureRecord {
public:
    FixtureRecord(std::size_t size, char filler) : bytes(size, filler) {}

    FixtureRecord& U8(std::size_t at, std::uint8_t value)
    {
        bytes.at(at) = static_cast<char>(value);
        return *this;
    }
    FixtureRecord& U32(std::size_t at, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    FixtureRecord& F32(std::size_t at, float value) { return U32(at, std::bit_cast<std::uint32_t>(value)); }
    FixtureRecord& Vec(std::size_t at, const vector3df& v) { return F32(at, v.X).F32(at + 4, v.Y).F32(at + 8, v.Z); }
    // The text's GBK bytes and a NUL; `raw` bytes go in as they are, without a NUL when they fill the field.
    FixtureRecord& Text(std::size_t at, std::size_t field, std::string_view utf8)
    {
        const platform::text::Converted gbk = platform::text::Utf8ToGbk(utf8);
        EXPECT_TRUE(gbk.ok());
        EXPECT_LT(gbk.text.size(), field);
        return Raw(at, gbk.text + '\0');
    }
    FixtureRecord& Raw(std::size_t at, std::string_view raw)
    {
        bytes.replace(at, raw.size(), raw);
        return *this;
    }

    std::string bytes;
};

struct FixtureHeader {
    std::uint32_t magic = 2008115;
    std::string formatName = "QUVA.QV3D";  // raw bytes of the 10-byte field, NUL added when shorter
    std::uint8_t version = 11;
    std::optional<std::uint32_t> nodeCount, cameraCount, lightCount, meshCount;  // unset: the lists' sizes
    std::string skyTexture;
    std::uint32_t transformMode = 0;
};

struct FixtureCamera {
    std::string name;
    vector3df position{0, 0, 0};
    vector3df target{0, 0, 1};
    float fovDegrees = 80.0f;
    std::uint8_t active = 0;
};

struct FixtureLight {
    std::string name;
    vector3df position{0, 0, 0};
    float diffuse[4] = {1, 1, 1, 1};
    float radius = 100.0f;
    std::uint8_t off = 0;
    std::uint32_t type = 1;
    std::int32_t parent = -1;
};

struct FixtureMesh {
    std::uint32_t index = 0;
    std::vector<FixtureBuffer> buffers;  // none: the record stands for no mesh
};

struct FixtureNode {
    std::string name;
    vector3df position{0, 0, 0};
    vector3df rotation{0, 0, 0};
    vector3df scale{1, 1, 1};
    std::int32_t meshIndex = -1;
    std::optional<std::uint32_t> materialCount;  // unset: materials.size()
    std::int32_t kind = 0;
    std::int32_t shadowKind = 0;
    std::vector<std::string> materials;  // record bytes in the version's layout
    std::vector<std::string> extras;     // version 11: one per material ("" when shorter)
    std::string info;                    // version 3 and later
};

inline FixtureNode MakeNode(std::string name, std::int32_t meshIndex, vector3df position = {0, 0, 0},
                            vector3df rotation = {0, 0, 0}, vector3df scale = {1, 1, 1})
{
    FixtureNode node;
    node.name = std::move(name);
    node.meshIndex = meshIndex;
    node.position = position;
    node.rotation = rotation;
    node.scale = scale;
    return node;
}

struct FixtureFile {
    FixtureHeader header;
    std::vector<FixtureCamera> cameras;
    std::vector<FixtureLight> lights;
    std::vector<FixtureMesh> meshes;
    std::vector<FixtureNode> nodes;
    std::string templateName;  // version 10 and later
};

inline constexpr char kFiller = '\xA5';

inline std::string HeaderBytes(const FixtureFile& file, char filler = kFiller)
{
    const FixtureHeader& h = file.header;
    FixtureRecord r(296, filler);
    std::string name = h.formatName.substr(0, 10);
    if (name.size() < 10)
        name += '\0';
    r.U32(0, h.magic).Raw(4, name).U8(14, h.version);
    r.U32(16, h.nodeCount.value_or(static_cast<std::uint32_t>(file.nodes.size())));
    r.U32(20, h.cameraCount.value_or(static_cast<std::uint32_t>(file.cameras.size())));
    r.U32(24, h.lightCount.value_or(static_cast<std::uint32_t>(file.lights.size())));
    r.U32(28, h.meshCount.value_or(static_cast<std::uint32_t>(file.meshes.size())));
    return r.Text(32, 260, h.skyTexture).U32(292, h.transformMode).bytes;
}

inline std::string CameraBytes(const FixtureCamera& c, char filler = kFiller)
{
    FixtureRecord r(160, filler);
    return r.Text(0, 128, c.name).Vec(128, c.position).Vec(140, c.target).F32(152, c.fovDegrees).U8(156, c.active).bytes;
}

inline std::string LightBytes(const FixtureLight& l, char filler = kFiller)
{
    FixtureRecord r(224, filler);
    r.F32(0, 0.1f).F32(4, 0.2f).F32(8, 0.3f).F32(12, 1.0f);  // ambient
    for (std::size_t i = 0; i < 4; ++i)
        r.F32(16 + 4 * i, l.diffuse[i]);
    r.F32(32, 0.0f).F32(36, 0.0f).F32(40, 0.0f).F32(44, 1.0f);  // specular
    r.Vec(48, l.position).F32(60, l.radius).U8(64, 1).U8(65, l.off).U8(66, 0).U32(68, l.type);
    r.Vec(72, {0, -1, 0}).F32(84, 0.5f).F32(88, 1.5f);
    return r.Text(92, 128, l.name).U32(220, static_cast<std::uint32_t>(l.parent)).bytes;
}

inline std::string MeshBytes(const FixtureMesh& m, std::uint8_t version)
{
    FileBytes out;
    out.U32(m.index).U32(static_cast<std::uint32_t>(m.buffers.size()));
    for (const FixtureBuffer& buffer : m.buffers) {
        out.U32(static_cast<std::uint32_t>(buffer.vertices.size()))
            .U32(static_cast<std::uint32_t>(buffer.indices.size()))
            .U32(buffer.twoCoords ? 2 : 1);
        out.Vertices(buffer).Indices(buffer, version > 3);
    }
    return out.bytes;
}

inline std::string LengthText(std::string_view utf8)
{
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(utf8);
    EXPECT_TRUE(gbk.ok());
    return FileBytes().U32(static_cast<std::uint32_t>(gbk.text.size())).Text(gbk.text).bytes;
}

inline std::string NodeRecordBytes(const FixtureNode& n, char filler = kFiller)
{
    FixtureRecord r(180, filler);
    r.Text(0, 128, n.name).Vec(128, n.position).Vec(140, n.rotation).Vec(152, n.scale);
    r.U32(164, static_cast<std::uint32_t>(n.meshIndex));
    r.U32(168, n.materialCount.value_or(static_cast<std::uint32_t>(n.materials.size())));
    return r.U32(172, static_cast<std::uint32_t>(n.kind)).U32(176, static_cast<std::uint32_t>(n.shadowKind)).bytes;
}

inline std::string CvrFileBytes(const FixtureFile& file)
{
    const std::uint8_t version = file.header.version;
    std::string out = HeaderBytes(file);
    for (const FixtureCamera& camera : file.cameras)
        out += CameraBytes(camera);
    for (const FixtureLight& light : file.lights)
        out += LightBytes(light);
    for (const FixtureMesh& mesh : file.meshes)
        out += MeshBytes(mesh, version);
    for (const FixtureNode& node : file.nodes) {
        out += NodeRecordBytes(node);
        for (std::size_t j = 0; j < node.materials.size(); ++j) {
            out += node.materials[j];
            if (version >= 11)
                out += LengthText(j < node.extras.size() ? node.extras[j] : "");
        }
        if (version >= 3)
            out += LengthText(node.info);
    }
    if (version >= 10)
        out += LengthText(file.templateName);
    return out;
}

// The material layout of a version, as the fixture names it.
inline tests::support::MaterialRecordFixtureLayout FixtureLayout(std::uint8_t version)
{
    using L = tests::support::MaterialRecordFixtureLayout;
    if (version <= 2)
        return L::A;
    if (version <= 4)
        return L::B;
    if (version == 5)
        return L::C;
    return version == 6 ? L::D : L::E;
}

inline std::string MaterialBytes(std::uint8_t version, std::uint32_t diffuse, std::string_view texture1 = "")
{
    tests::support::MaterialRecordFixture material;
    material.diffuseColor = diffuse;
    material.texture1 = std::string(texture1);
    return tests::support::MaterialRecordBytes(material, FixtureLayout(version));
}

// A scene of every section: two cameras (the second active), a light on node entry 0 and a free
// one, mesh records from two lists (index fields 0, 1 and again 0), four node entries: "桌子" on
// mesh 2 (one material and its extra text), "椅子" and "椅子b" sharing mesh 0, and one without
// a mesh ("空", with a material that must be passed over).
inline FixtureFile FullScene(std::uint8_t version = 11)
{
    FixtureFile file;
    file.header.version = version;
    file.cameras = {{"相机1", {1, 2, 3}, {4, 5, 6}, 60.0f, 0}, {"相机2", {10, 20, 30}, {0, 0, 0}, 90.0f, 1}};
    file.lights = {{"台灯", {0, 5, 0}, {1, 0.5f, 0.25f, 1}, 250.0f, 0, 2, 0},
                   {"主光", {7, 8, 9}, {1, 1, 1, 1}, 500.0f, 1, 1, -1}};
    file.meshes = {{0, {FanBuffer(4)}}, {1, {}}, {0, {FanBuffer(5, 1.0f, true), FanBuffer(3)}}};
    FixtureNode table = MakeNode("桌子", 2, {1, 0, 2}, {0, 90, 0}, {2, 1, 1});
    table.materials = {MaterialBytes(version, 0xFF102030), MaterialBytes(version, 0xFF405060)};
    table.extras = {"款式=A", "款式=B"};
    table.info = "PartsName=桌子&Price=100";
    table.kind = 0;
    FixtureNode chair = MakeNode("椅子", 0, {5, 0, 5});
    chair.materials = {MaterialBytes(version, 0xFF00FF00)};
    chair.info = "PartsName=椅子";
    FixtureNode chair2 = chair;
    chair2.name = "椅子b";
    chair2.position = {6, 0, 6};
    FixtureNode empty = MakeNode("空", 1);
    empty.materials = {MaterialBytes(version, 0xFFFFFFFF)};
    empty.info = "x=1";
    file.nodes = {table, chair, chair2, empty};
    file.templateName = "样板间";
    return file;
}

}  // namespace lib3d::test
