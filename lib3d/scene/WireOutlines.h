// Wireframe outlines of scene nodes: line segments in the coordinates of a node's own mesh,
// read from ".wir" files (beside the model, or the media folder's shared templates) or derived
// from the mesh as the edges of its borders and creases. The store keeps them by name (files,
// templates) and by mesh (derived outlines) for the view to draw.
#pragma once

#include "quvavr/IrrPtr.h"

#include <IMesh.h>
#include <ISceneNode.h>
#include <vector3d.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lib3d {

// Points 2k and 2k + 1 are the ends of segment k. The count is that of the points.
using OutlinePoints = std::vector<irr::core::vector3df>;

// The shared outlines of wall pieces, wall pieces cut by an opening, skirting and crown lines.
inline constexpr std::string_view kWallWireTemplate = "wall-wire";
inline constexpr std::string_view kBoolWallWireTemplate = "wall-wire-bool";
inline constexpr std::string_view kSkirtingWireTemplate = "tjline-wire";
inline constexpr std::string_view kCrownLineWireTemplate = "thline-wire";

// The outlines of the current scene. A mesh with an outline is held (grabbed) by the store while
// the outline is kept; the outlines read from files and the templates are kept by name.
class WireOutlineStore {
public:
    void RegisterOutline(std::string_view name, OutlinePoints points);
    [[nodiscard]] bool HasNamedOutline(std::string_view name) const;
    void AttachOutline(irr::scene::IMesh* mesh, OutlinePoints points);
    [[nodiscard]] bool HasMeshOutline(const irr::scene::IMesh* mesh) const;
    // The points registered under the name; null when there is none.
    [[nodiscard]] const OutlinePoints* FindNamedOutline(std::string_view name) const;
    [[nodiscard]] const OutlinePoints* FindMeshOutline(const irr::scene::IMesh* mesh) const;
    // With the scene gone: forgets the outline of every mesh that nothing but the store holds any
    // more (no node can show it again), so that each design opened leaves nothing behind. A mesh
    // a cache keeps keeps its outline: a model taken from the cache is not outlined again. The
    // named outlines stay, as the caches keep the models they belong to.
    void ForgetUnheldMeshOutlines();
    // The outlines kept, named and by mesh.
    [[nodiscard]] std::size_t Count() const { return named.size() + byMesh.size(); }

private:
    struct MeshOutline {
        quvavr::IrrPtr<irr::scene::IMesh> mesh;
        OutlinePoints points;
    };
    std::map<std::string, OutlinePoints, std::less<>> named;
    std::unordered_map<const irr::scene::IMesh*, MeshOutline> byMesh;
};

// What the outline builders need beside the store: `wireState` (0 no outlines, 2 only from
// files and templates, other values also derived) and the program folder of "\media\".
struct WireOutlineSettings {
    int wireState = 0;
    std::string moduleFolder;
};

// The points of a ".wir" file: 12 bytes per point (x, y, z as little-endian 32-bit floats), no
// header; bytes after the last whole point are ignored. `maxPoints` limits what is read.
// Nothing when the file cannot be read.
[[nodiscard]] std::optional<OutlinePoints> ReadWirFile(std::string_view path, std::size_t maxPoints = SIZE_MAX);

// The outline file of a node or model name: its folder + "\" + base name + ".wir".
[[nodiscard]] std::string OutlineFileOf(std::string_view name);

// Gives the node its outline unless it has one: nothing with wireState 0 or for a picture
// object (material 0 of type 13). Wall pieces, skirting and crown lines get their template,
// read from the media folder or derived from the first such node; every other node its own
// outline file, registered under its name, or else (not with wireState 2) the outline derived
// from its mesh. An outline file that exists but cannot be read is reported ("读文件错。").
void AddWireOutline(WireOutlineStore& store, const WireOutlineSettings& settings, irr::scene::ISceneNode* node);

// Registers "wall-wire-bool" from segments 0 and 2 of "\media\wall0.wir", unless it is
// registered, the file is missing or holds fewer than 8 points.
void LoadBoolWallWireTemplate(WireOutlineStore& store, std::string_view moduleFolder);

// The node's outline as the save-outline command writes it: the outline registered under its
// name, else the one derived from its mesh (possibly empty).
[[nodiscard]] OutlinePoints BuildWireframeFromMesh(const WireOutlineStore& store, irr::scene::ISceneNode* node);

// The border and crease edges of every buffer of the mesh, buffers of 10,000 triangles or more
// left out. Triangles join classes by their normals (FindNormalClass); an edge is kept unless a
// second triangle of its class in its buffer shares it (corners compared by exact position),
// so a flat face's inner edges go while each side of a crease keeps its own copy of the edge.
[[nodiscard]] OutlinePoints DeriveOutlineEdges(const irr::scene::IMesh& mesh);

// The first class whose normal lies within 0.5 of `normal` (squared distance below 0.25), or -1.
[[nodiscard]] int FindNormalClass(const std::vector<irr::core::vector3df>& classes,
                                  const irr::core::vector3df& normal);

}  // namespace lib3d
