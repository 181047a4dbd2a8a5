// The scene's content digest: what a save writes, read from the scene itself, rounded as the save
// rounds it, so that a state the save cannot tell apart gives the same number.
#include "lib3d/session/SceneRevision.h"

#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/SceneSession.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IMeshSceneNode.h>
#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

// A streaming 64-bit digest, a word at a time (the multiply-fold of wyhash); words in order.
class ContentDigest {
public:
    void Word(std::uint64_t word)
    {
        const unsigned __int128 product =
            static_cast<unsigned __int128>(state ^ word ^ 0xA0761D6478BD642Full) * 0xE7037ED1A0B428DBull;
        state = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        Word(size);
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            Word(word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, size);
            Word(word);
        }
    }
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    // A number as the save writes it with that many steps to the unit ("%.2f": 100).
    void Rounded(double value, double steps)
    {
        const double scaled = value * steps;
        Word(std::isfinite(scaled) && std::abs(scaled) < 9.0e18 ? static_cast<std::uint64_t>(std::llround(scaled))
                                                                : 0x7FF8DEADull);
    }
    [[nodiscard]] std::uint64_t Value() const { return state; }

private:
    std::uint64_t state = 0x243F6A8885A308D3ull;
};

// The bytes of an XML document as pugixml writes them, digested on the way.
class DigestWriter final : public pugi::xml_writer {
public:
    explicit DigestWriter(ContentDigest& digest) : digest(digest) {}
    void write(const void* data, std::size_t size) override { digest.Bytes(data, size); }

private:
    ContentDigest& digest;
};

// The placement keys of a node record: the size in plan units and mm, the position in plan units
// and mm, the turns in degrees, at the decimals the record has.
void DigestPlacement(ContentDigest& d, const irr::scene::ISceneNode& node)
{
    const irr::core::vector3df size = GetNodeSize(node);
    d.Rounded(protocol::MmToPlanUnits<double>(size.X), 100);
    d.Rounded(protocol::MmToPlanUnits<double>(size.Y), 100);
    d.Rounded(size.Z, 100);
    const PlanPlacement at = SceneToPlacement(node.getPosition());
    d.Rounded(at.x, 100);
    d.Rounded(at.y, 100);
    d.Rounded(at.height, 1000);
    const irr::core::vector3df rotation = node.getRotation();
    d.Rounded(rotation.X, 100);
    d.Rounded(rotation.Y, 100);
    d.Rounded(rotation.Z, 100);
}

void DigestTexture(ContentDigest& d, const irr::video::ITexture* texture)
{
    d.Text(texture ? std::string_view(texture->getName().getPath().c_str()) : std::string_view());
}

// The fields of a material text (FormatMaterialRecord) and those of the model's material file.
void DigestMaterial(ContentDigest& d, const quvavr::SMaterial& m)
{
    d.Word(static_cast<std::uint32_t>(m.MaterialType));
    d.Word(m.DiffuseColor.color);
    d.Word(m.EmissiveColor.color);
    d.Word(m.AmbientColor.color);
    d.Word(m.SpecularColor.color);
    for (const float value : {m.TextureScaleU, m.TextureScaleV, m.TextureOffsetU, m.TextureOffsetV, m.TextureRotation,
                              m.Bumpiness, m.Reflection, m.Shininess, m.SelfIlluminationLevel})
        d.Rounded(value, 100);
    d.Word(static_cast<std::uint64_t>(m.CastShadow) | static_cast<std::uint64_t>(m.SelfIllumination) << 1
           | static_cast<std::uint64_t>(m.Hidden) << 2 | static_cast<std::uint64_t>(m.ColorMix) << 3
           | static_cast<std::uint64_t>(m.Texture1Flag && m.Texture1) << 4 | static_cast<std::uint64_t>(m.BackfaceCulling) << 5
           | static_cast<std::uint64_t>(m.ShowTexture) << 6 | static_cast<std::uint64_t>(m.KeepPictureSize) << 7
           | static_cast<std::uint64_t>(m.ColorOnly) << 8);
    d.Word(static_cast<std::uint64_t>(m.PictureWidth) << 32 | m.PictureHeight);
    d.Text(m.MaterialName);
    d.Text(m.ProductRecord);
    DigestTexture(d, m.Texture1);
    // The light map is written only for a type that shows it.
    DigestTexture(d, m.MaterialType == quvavr::EMT_SOLID ? nullptr : m.Texture2);
}

// The first `vertices` vertices and the indices of a buffer.
void DigestBuffer(ContentDigest& d, const irr::scene::IMeshBuffer& buffer, std::size_t vertices,
                  std::span<const std::uint32_t> indices, SceneRevisionWork& work)
{
    const std::size_t vertexBytes = vertices * irr::video::getVertexPitchFromType(buffer.getVertexType());
    d.Word(buffer.getVertexType());
    d.Bytes(buffer.getVertices(), vertexBytes);
    d.Bytes(indices.data(), indices.size_bytes());
    work.meshBytes += vertexBytes + indices.size_bytes();
}

void DigestBuffer(ContentDigest& d, const irr::scene::IMeshBuffer& buffer, SceneRevisionWork& work)
{
    const std::size_t indexBytes =
        buffer.getIndexCount() * (buffer.getIndexType() == irr::video::EIT_32BIT ? sizeof(irr::u32) : sizeof(irr::u16));
    DigestBuffer(d, buffer, buffer.getVertexCount(), {}, work);
    d.Word(buffer.getIndexType());
    d.Bytes(buffer.getIndices(), indexBytes);
    work.meshBytes += indexBytes;
}

// Vertices and indices of every buffer: a built piece's "meshdata", a model's generated mesh.
// A wall's or floor's first buffer is written as its geometry record kept it, the vertices it
// had then and the record's faces: what the lighting's subdivision added to it since is not.
std::uint64_t MeshDigest(const irr::scene::IMesh& mesh, const BufferSnapshot* kept, SceneRevisionWork& work)
{
    ContentDigest d;
    d.Word(mesh.getMeshBufferCount());
    for (irr::u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
        const irr::scene::IMeshBuffer& buffer = *mesh.getMeshBuffer(i);
        if (i == 0 && kept && kept->vertexCount >= 0
            && static_cast<irr::u32>(kept->vertexCount) <= buffer.getVertexCount()) {
            const std::size_t indices =
                std::min(kept->indices.size(), static_cast<std::size_t>(std::max(kept->indexCount, 0)));
            DigestBuffer(d, buffer, static_cast<std::size_t>(kept->vertexCount),
                         std::span(kept->indices).first(indices), work);
        } else {
            DigestBuffer(d, buffer, work);
        }
    }
    ++work.meshes;
    return d.Value();
}

// Pointers to values, found without an allocation per entry: the digest looks up every node of a
// flat of tens of thousands. Holds at most `capacity` entries.
template <class Value>
class PointerTable {
public:
    explicit PointerTable(std::size_t capacity) : cells(std::bit_ceil(std::max<std::size_t>(2 * capacity, 16))) {}

    [[nodiscard]] const Value* Find(const void* key) const
    {
        for (std::size_t i = Start(key);; i = (i + 1) & (cells.size() - 1)) {
            if (cells[i].key == key)
                return &cells[i].value;
            if (!cells[i].key)
                return nullptr;
        }
    }
    // The entry of the key, made with `value` when there was none; whether it was made.
    std::pair<Value*, bool> Insert(const void* key, Value value)
    {
        std::size_t i = Start(key);
        for (; cells[i].key; i = (i + 1) & (cells.size() - 1))
            if (cells[i].key == key)
                return {&cells[i].value, false};
        cells[i] = {key, value};
        return {&cells[i].value, true};
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    [[nodiscard]] std::size_t Start(const void* key) const
    {
        const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 17) & (cells.size() - 1);
    }
    std::vector<Slot> cells;
};

class SceneDigest {
public:
    SceneDigest(SceneSession& s, SceneRevisionWork& work)
        : s(s), work(work), meshes(s.document.nodeList.size()),
          kept(s.document.wallRecordList.size() + s.document.surfaceRecordList.size()),
          cabinetNodes(CabinetNodeCount(s)), cabinetGroups(s.document.nodeGroupList.size())
    {
        // What the mesh text takes a record's buffer from: a wall's own record, else a surface's.
        for (std::size_t i = 0; i < s.document.surfaceRecordList.size(); ++i)
            kept.Insert(s.document.surfaceRecordList[i].node.get(), {&s.document.surfaceRecordList[i].buffer, nullptr});
        for (std::size_t i = 0; i < s.document.wallRecordList.size(); ++i) {
            const WallGeometryRecord& wall = s.document.wallRecordList[i];
            if (quvavr::GetNodeKind(wall.node.get()) == NodeKindWall)
                kept.Insert(wall.node.get(), {nullptr, nullptr}).first->wall = &wall.buffer;
        }
        const CabinetNodeGroups cabinets(s.cabinet.Lists());
        for (const NodeGroupList::Entry& group : s.document.nodeGroupList) {
            if (cabinets.IsCabinetNodeGroup(group.get())) {
                cabinetGroups.Insert(group.get(), true);
                anyCabinet = true;
                for (irr::scene::ISceneNode* node : group->nodes)
                    cabinetNodes.Insert(node, true);
            }
        }
    }

    std::uint64_t Run()
    {
        Nodes();
        Groups();
        GeometryRecords();
        LaidFaces();
        Lights();
        Sky();
        Compositions();
        return d.Value();
    }

private:
    // A node stands for itself: it keeps its handle while it lives, and the handles, which each
    // library instance numbers anew, are no content a reopen keeps. Its address costs no look-up.
    static std::uint64_t Identity(const irr::scene::ISceneNode* node) { return reinterpret_cast<std::uintptr_t>(node); }

    void Nodes()
    {
        d.Word(s.document.nodeList.size());
        for (irr::scene::ISceneNode* node : s.document.nodeList) {
            // A cabinet's nodes are saved as its composition's parts (Compositions).
            if (anyCabinet && cabinetNodes.Find(node))
                continue;
            d.Word(Identity(node));
            d.Text(node->getName());
            d.Word(static_cast<std::uint32_t>(node->getID()));
            d.Word(static_cast<std::uint32_t>(quvavr::GetNodeKind(node)));
            d.Word(static_cast<std::uint32_t>(quvavr::GetNodeFlip(node)));
            DigestPlacement(d, *node);
            const quvavr::NodeTextMap& texts = quvavr::NodeTexts(node);
            d.Word(texts.size());
            for (const auto& [key, value] : texts) {
                d.Text(key);
                d.Text(value);
            }
            const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
            d.Word(materials.size());
            for (const quvavr::SMaterial& material : materials)
                DigestMaterial(d, material);
            d.Word(static_cast<std::uint32_t>(ShadowKindOfNode(node)));
            d.Word(Mesh(*node));
            ++work.nodes;
        }
    }

    // Many pieces show one model's mesh: it is digested once.
    std::uint64_t Mesh(irr::scene::ISceneNode& node)
    {
        if (node.getType() != irr::scene::ESNT_MESH)
            return 0;
        const irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode&>(node).getMesh();
        if (!mesh)
            return 0;
        if (const KeptBuffers* records = kept.Find(&node)) {
            const bool wall = records->wall && quvavr::GetNodeKind(&node) == NodeKindWall;
            if (const BufferSnapshot* buffer = wall ? records->wall : records->surface)
                return MeshDigest(*mesh, buffer, work);
        }
        const auto [digest, added] = meshes.Insert(mesh, 0);
        if (added)
            *digest = MeshDigest(*mesh, nullptr, work);
        return *digest;
    }

    void Groups()
    {
        d.Word(s.document.nodeGroupList.size());
        for (const NodeGroupList::Entry& group : s.document.nodeGroupList) {
            // A cabinet's group keeps only its place in the saved list.
            if (anyCabinet && cabinetGroups.Find(group.get())) {
                d.Word(0xCAB1);
                continue;
            }
            d.Text(group->name);
            d.Word(group->nodes.size());
            for (irr::scene::ISceneNode* node : group->nodes)
                d.Word(Identity(node));
        }
    }

    void GeometryRecords()
    {
        const WallGeometryRecordList& walls = s.document.wallRecordList;
        d.Word(walls.size());
        for (std::size_t i = 0; i < walls.size(); ++i) {
            d.Word(Identity(walls[i].node.get()));
            d.Word(static_cast<std::uint32_t>(walls[i].side));
            d.Text(walls[i].openingText);
        }
        const SurfaceGeometryRecordList& surfaces = s.document.surfaceRecordList;
        d.Word(surfaces.size());
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            d.Word(Identity(surfaces[i].node.get()));
            d.Text(surfaces[i].outlineText);
            d.Text(surfaces[i].roomName);
        }
    }

    void LaidFaces()
    {
        d.Word(s.document.faceMaterialTable.entries.size());
        for (const FaceMaterialEntry& entry : s.document.faceMaterialTable.entries) {
            d.Word(Identity(entry.node.get()));
            d.Word(static_cast<std::uint32_t>(entry.slot));
            d.Text(entry.designFile);
            d.Text(entry.laidProducts);
        }
    }

    // The light records: the record's values, and where its node stands on what it hangs on.
    void Lights()
    {
        d.Word(s.document.lights.size());
        for (const SceneLight& light : s.document.lights) {
            const SLight& r = light.record;
            d.Word(static_cast<std::uint32_t>(r.Type));
            for (const irr::video::SColorf& colour : {r.DiffuseColor, r.SpecularColor, r.AmbientColor})
                d.Word(colour.toSColor().color);
            for (const float value : {r.Radius, r.Theta, r.Phi, r.Direction.X, r.Direction.Y, r.Direction.Z})
                d.Rounded(value, 100);
            d.Word(static_cast<std::uint64_t>(r.Off != 0) | static_cast<std::uint64_t>(r.OutSide != 0) << 1
                   | static_cast<std::uint64_t>(r.CastShadows != 0) << 2);
            irr::core::vector3df position = r.Position;
            if (irr::scene::ILightSceneNode* node = light.node.get()) {
                position = node->getPosition();
                irr::scene::ISceneNode* parent = node->getParent();
                d.Word(parent && parent != node->getSceneManager()->getRootSceneNode() ? Identity(parent) : 0);
                d.Text(quvavr::GetNodeText(node, "Qv2dName"));
            }
            const PlanPlacement at = SceneToPlacement(position);
            d.Rounded(at.x, 100);
            d.Rounded(at.y, 100);
            d.Rounded(at.height, 100);
        }
    }

    // The background picture ("backimage"): slot 0 of the sky box.
    void Sky()
    {
        const irr::scene::ISceneNode* sky = s.document.skyBox;
        const irr::video::ITexture* picture = nullptr;
        if (const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(sky); !materials.empty())
            picture = materials[0].Texture1;
        else if (sky && sky->getMaterialCount() > 0)
            picture = const_cast<irr::scene::ISceneNode*>(sky)->getMaterial(0).getTexture(0);
        DigestTexture(d, picture);
    }

    // Each composition's document as its save writes it, and its record. The save first takes its
    // parts' materials from their nodes, and so does the digest: the parts' nodes are saved only
    // so, and the number must not move at the next save (or backup) when the parts lagged.
    void Compositions()
    {
        CabinetLists& lists = s.cabinet.Lists();
        d.Word(lists.compositions.size());
        for (const std::unique_ptr<CComposeGroup>& composition : lists.compositions) {
            SyncPartMaterialsFromNodes(*composition);
            const ObjectPlacement& p = composition->placement;
            d.Text(composition->Qv2dName);
            d.Text(p.ObjectName);
            for (const double value : {p.SizeX, p.SizeY, p.SizeZ, p.PositionX, p.PositionY, p.PositionZ, p.RotationZ})
                d.Rounded(value, 1.0e6);
            d.Word(Identity(composition->wallNode));
            pugi::xml_document document;
            composition->WriteXmlElement(document);
            DigestWriter writer(d);
            document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
            ++work.compositions;
        }
    }

    // The first buffer as the node's geometry records kept it, as the mesh text takes it.
    struct KeptBuffers {
        const BufferSnapshot* surface;
        const BufferSnapshot* wall;
    };

    static std::size_t CabinetNodeCount(const SceneSession& s)
    {
        std::size_t count = 0;
        for (const NodeGroupList::Entry& group : s.document.nodeGroupList)
            count += group->nodes.size();
        return count;
    }

    SceneSession& s;
    SceneRevisionWork& work;
    ContentDigest d;
    PointerTable<std::uint64_t> meshes;
    PointerTable<KeptBuffers> kept;
    PointerTable<bool> cabinetNodes;
    PointerTable<bool> cabinetGroups;
    bool anyCabinet = false;
};

}  // namespace

std::uint64_t SceneContentRevision(SceneSession& session, SceneRevisionWork* work)
{
    SceneRevisionWork counted;
    const std::uint64_t revision = SceneDigest(session, counted).Run();
    if (work)
        *work = counted;
    return revision;
}

}  // namespace lib3d
