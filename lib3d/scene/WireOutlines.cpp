// Outlines from ".wir" files and templates, and the border and crease edges of meshes.
#include "lib3d/scene/WireOutlines.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/Files.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr std::size_t kWirPointBytes = 12;
constexpr irr::u32 kMaxDerivedTriangles = 10000;
constexpr std::size_t kBoolWallFilePoints = 8;

std::string MediaFile(std::string_view moduleFolder, std::string_view name)
{
    return std::string(moduleFolder) + "\\media\\" + std::string(name);
}

void ShowReadError()
{
    (void)platform::ui::MessageBox("读文件错。", "软件提示", platform::ui::Buttons::Ok,
                                   platform::ui::Icon::Information);
}

float LittleEndianFloat(const char* bytes)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    return std::bit_cast<float>(bits);
}

bool HoldsAfterFirst(std::string_view text, std::string_view part)
{
    const std::size_t at = text.find(part);
    return at != std::string_view::npos && at > 0;
}

// The template a node kind shares, or "" for nodes with outlines of their own.
std::string_view TemplateOfKind(int kind)
{
    switch (kind) {
    case NodeKindWall:
        return kWallWireTemplate;
    case NodeKindSkirting:
        return kSkirtingWireTemplate;
    case NodeKindCrownLine:
        return kCrownLineWireTemplate;
    default:
        return {};
    }
}

// ---- Deriving outline edges ----

// A position as exact bits; -0 and +0 are one position, as they compare equal.
using PositionKey = std::array<std::uint32_t, 3>;

PositionKey KeyOf(const vector3df& p)
{
    auto bits = [](float v) { return v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v); };
    return {bits(p.X), bits(p.Y), bits(p.Z)};
}

bool HasNaN(const vector3df& p)
{
    return std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z);
}

// An undirected edge within one normal class.
struct EdgeKey {
    int normalClass = 0;
    PositionKey a{};
    PositionKey b{};
    friend bool operator==(const EdgeKey&, const EdgeKey&) = default;
};

EdgeKey MakeEdgeKey(int normalClass, const vector3df& p, const vector3df& q)
{
    PositionKey a = KeyOf(p);
    PositionKey b = KeyOf(q);
    if (b < a)
        std::swap(a, b);
    return {normalClass, a, b};
}

struct EdgeHash {
    std::size_t operator()(const EdgeKey& key) const noexcept
    {
        std::size_t h = std::hash<int>()(key.normalClass);
        auto mix = [&](std::uint32_t v) {
            h ^= std::hash<std::uint32_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        };
        for (std::uint32_t v : key.a)
            mix(v);
        for (std::uint32_t v : key.b)
            mix(v);
        return h;
    }
};

struct CornerTriangle {
    int normalClass = 0;
    std::array<vector3df, 3> corners;
};

vector3df PositionAt(const irr::scene::IMeshBuffer& buffer, irr::u32 index)
{
    const irr::video::S3DVertex* vertex = StandardVertex(buffer, index);
    return vertex ? vertex->Pos : vector3df(0.0f, 0.0f, 0.0f);
}

// The outline edges of one buffer, appended to `edges`. An edge is one of the border or crease
// when no second triangle of its class holds both of its ends; each triangle counts once per
// pair of its corners, so the counts are kept per class and undirected edge. This gives what
// comparing every edge with every triangle of the buffer gives, in one pass.
void AppendBufferEdges(const irr::scene::IMeshBuffer& buffer, OutlinePoints& edges)
{
    const irr::u32 triangleCount = buffer.getIndexCount() / 3;
    if (triangleCount >= kMaxDerivedTriangles)
        return;
    std::vector<vector3df> classes;
    std::vector<CornerTriangle> triangles;
    triangles.reserve(triangleCount);
    for (irr::u32 t = 0; t < triangleCount; ++t) {
        const vector3df a = PositionAt(buffer, IndexAt(buffer, 3 * t));
        const vector3df b = PositionAt(buffer, IndexAt(buffer, 3 * t + 1));
        const vector3df c = PositionAt(buffer, IndexAt(buffer, 3 * t + 2));
        const vector3df normal = (b - a).crossProduct(c - a).normalize();
        int k = FindNormalClass(classes, normal);
        if (k < 0) {
            classes.push_back(normal);
            k = static_cast<int>(classes.size()) - 1;
        }
        triangles.push_back({k, {a, b, c}});
    }

    std::unordered_map<EdgeKey, int, EdgeHash> sharing;
    sharing.reserve(3 * triangles.size());
    for (const CornerTriangle& t : triangles) {
        std::array<EdgeKey, 3> keys;
        std::size_t distinct = 0;
        for (int e = 0; e < 3; ++e) {
            const vector3df& p = t.corners[e];
            const vector3df& q = t.corners[(e + 1) % 3];
            if (HasNaN(p) || HasNaN(q))
                continue;  // NaN equals nothing: no triangle holds this pair
            const EdgeKey key = MakeEdgeKey(t.normalClass, p, q);
            if (std::find(keys.begin(), keys.begin() + distinct, key) == keys.begin() + distinct)
                keys[distinct++] = key;
        }
        for (std::size_t i = 0; i < distinct; ++i)
            ++sharing[keys[i]];
    }

    for (const CornerTriangle& t : triangles) {
        for (int e = 0; e < 3; ++e) {
            const vector3df& p = t.corners[e];
            const vector3df& q = t.corners[(e + 1) % 3];
            const bool outline = HasNaN(p) || HasNaN(q) || sharing[MakeEdgeKey(t.normalClass, p, q)] <= 1;
            if (outline) {
                edges.push_back(p);
                edges.push_back(q);
            }
        }
    }
}

OutlinePoints DeriveNodeOutline(irr::scene::ISceneNode* node)
{
    const irr::scene::IMesh* mesh = NodeMesh(node);
    return mesh ? DeriveOutlineEdges(*mesh) : OutlinePoints{};
}

}  // namespace

// ---- The store ----

void WireOutlineStore::RegisterOutline(std::string_view name, OutlinePoints points)
{
    named.insert_or_assign(std::string(name), std::move(points));
}

bool WireOutlineStore::HasNamedOutline(std::string_view name) const
{
    return named.find(name) != named.end();
}

void WireOutlineStore::AttachOutline(irr::scene::IMesh* mesh, OutlinePoints points)
{
    if (!mesh)
        return;
    byMesh.insert_or_assign(mesh, MeshOutline{quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh), std::move(points)});
}

bool WireOutlineStore::HasMeshOutline(const irr::scene::IMesh* mesh) const
{
    return byMesh.find(mesh) != byMesh.end();
}

const OutlinePoints* WireOutlineStore::FindNamedOutline(std::string_view name) const
{
    const auto found = named.find(name);
    return found != named.end() ? &found->second : nullptr;
}

const OutlinePoints* WireOutlineStore::FindMeshOutline(const irr::scene::IMesh* mesh) const
{
    const auto found = byMesh.find(mesh);
    return found != byMesh.end() ? &found->second.points : nullptr;
}

void WireOutlineStore::ForgetUnheldMeshOutlines()
{
    std::erase_if(byMesh, [](const auto& entry) { return entry.second.mesh->getReferenceCount() == 1; });
}

// ---- Files ----

std::optional<OutlinePoints> ReadWirFile(std::string_view path, std::size_t maxPoints)
{
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    const std::size_t count = std::min(bytes->size() / kWirPointBytes, maxPoints);
    OutlinePoints points;
    points.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const char* at = bytes->data() + k * kWirPointBytes;
        points.emplace_back(LittleEndianFloat(at), LittleEndianFloat(at + 4), LittleEndianFloat(at + 8));
    }
    return points;
}

std::string OutlineFileOf(std::string_view name)
{
    return GetFolderPart(name) + "\\" + GetFileBaseName(name) + ".wir";
}

// ---- Outlines of nodes ----

void AddWireOutline(WireOutlineStore& store, const WireOutlineSettings& settings, irr::scene::ISceneNode* node)
{
    if (!node || settings.wireState == 0)
        return;
    const auto materials = quvavr::NodeMaterials(node);
    if (!materials.empty() && materials[0].MaterialType == quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL)
        return;  // picture objects
    const std::string name = node->getName();
    const int kind = quvavr::GetNodeKind(node);
    const std::string_view shared = TemplateOfKind(kind);
    std::string file = OutlineFileOf(name);
    if (kind == NodeKindWall) {
        if (HoldsAfterFirst(name, "-bool")) {
            if (!store.HasNamedOutline(kBoolWallWireTemplate))
                LoadBoolWallWireTemplate(store, settings.moduleFolder);
            return;
        }
        file = MediaFile(settings.moduleFolder, "wall0.wir");
    } else if (kind == NodeKindSkirting) {
        file = MediaFile(settings.moduleFolder, "tjline.wir");
    } else if (kind == NodeKindCrownLine) {
        file = MediaFile(settings.moduleFolder, "thline.wir");
    }
    if (!shared.empty() && store.HasNamedOutline(shared))
        return;
    const std::string_view registerAs = shared.empty() ? std::string_view(name) : shared;

    if (platform::fs::Exists(file)) {
        if (std::optional<OutlinePoints> points = ReadWirFile(file)) {
            // An existing file decides, even an empty one: it never leads to a derived outline.
            if (!points->empty())
                store.RegisterOutline(registerAs, std::move(*points));
            return;
        }
        ShowReadError();
    }
    if (settings.wireState == 2)
        return;
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh || store.HasMeshOutline(mesh))
        return;
    OutlinePoints derived = DeriveOutlineEdges(*mesh);
    if (derived.empty())
        return;
    if (!shared.empty())
        store.RegisterOutline(shared, std::move(derived));
    else
        store.AttachOutline(mesh, std::move(derived));
}

void LoadBoolWallWireTemplate(WireOutlineStore& store, std::string_view moduleFolder)
{
    if (store.HasNamedOutline(kBoolWallWireTemplate))
        return;
    const std::string file = MediaFile(moduleFolder, "wall0.wir");
    if (!platform::fs::Exists(file))
        return;
    const std::optional<std::uintmax_t> size = platform::fs::FileSize(file);
    if (size && *size / kWirPointBytes < kBoolWallFilePoints)
        return;
    const std::optional<OutlinePoints> points = size ? ReadWirFile(file, kBoolWallFilePoints) : std::nullopt;
    if (!points || points->size() < kBoolWallFilePoints) {
        ShowReadError();
        return;
    }
    // Segments 0 and 2 of the plain wall's outline.
    store.RegisterOutline(kBoolWallWireTemplate, {(*points)[0], (*points)[1], (*points)[4], (*points)[5]});
}

OutlinePoints BuildWireframeFromMesh(const WireOutlineStore& store, irr::scene::ISceneNode* node)
{
    if (!node)
        return {};
    if (const OutlinePoints* registered = store.FindNamedOutline(node->getName()))
        return *registered;
    return DeriveNodeOutline(node);
}

OutlinePoints DeriveOutlineEdges(const irr::scene::IMesh& mesh)
{
    OutlinePoints edges;
    for (irr::u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
        if (const irr::scene::IMeshBuffer* buffer = mesh.getMeshBuffer(i))
            AppendBufferEdges(*buffer, edges);
    }
    return edges;
}

int FindNormalClass(const std::vector<vector3df>& classes, const vector3df& normal)
{
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const vector3df d = normal - classes[i];
        if (d.X * d.X + d.Y * d.Y + d.Z * d.Z < 0.25f)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace lib3d
