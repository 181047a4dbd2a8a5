// The ray tracer's texts of single scene items: a material's texture block, a light, the mesh2
// block of one mesh buffer and the two-triangle block of a flat room face. Nothing here touches
// a file; the scene export puts the texts together. Paths in the texts use "/" (the ray tracer
// takes "\" literally). No text ever holds "nan" or "inf", which the ray tracer cannot parse.
#pragma once

#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneLights.h"
#include "quvavr/SMaterial.h"

#include <ISceneNode.h>
#include <vector2d.h>
#include <vector3d.h>

#include <span>
#include <string>
#include <string_view>

namespace irr::video {
class ITexture;
}

namespace lib3d {

// "%g" of the number; a NaN becomes "-1.0" or "1.0" by its sign, an infinity the largest float.
[[nodiscard]] std::string PovNumber(double value);
// "<x,y,z>", each as PovNumber writes it.
[[nodiscard]] std::string PovVec3(const irr::core::vector3df& v);

// What the texts read from the scene beyond the node itself.
struct PovTextContext {
    std::string programFolder;                          // native folder, no trailing separator
    const irr::video::ITexture* lightBandTexture = nullptr;  // drawn from "media/shadowl.tga"
    std::span<irr::scene::ISceneNode* const> nodeList;  // where light owners are looked up
};

// "texture{...}\n" of material `index` of the node (the closing "}\n" included). `lampAmbient`:
// the lamps' ambient light at the node (PovLampAmbientAt), which the 3D view adds to the
// material's ambient colour.
[[nodiscard]] std::string PovTextureText(const PovTextContext& context, const irr::scene::ISceneNode& node,
                                         int index, const irr::video::SColorf& lampAmbient = {0, 0, 0, 0});
// The ambient light the 3D view's lit point and spot lights give a point: each light's ambient
// colour, faded as its light (1 / (1 + d / radius)) and cut to its cone, whichever way a surface
// faces and whatever stands between. The ray tracer has no such light of its own.
[[nodiscard]] irr::video::SColorf PovLampAmbientAt(std::span<const SceneLight> lights,
                                                   const irr::core::vector3df& point);
// The picture file on disk as the texts name it (found as the file functions find it); "" when
// it is missing: the ray tracer stops at a picture it cannot open, so the colour stands in.
[[nodiscard]] std::string PovPictureFile(std::string_view path);
// The image_map type keyword of a picture path by its lower-case extension; "" for others.
[[nodiscard]] std::string PovImageType(std::string_view path);

// "light_source{...}\n" of the light; spot and parallel lights get their direction normalised.
[[nodiscard]] std::string PovLightText(const PovTextContext& context, SceneLight& light, std::string_view softShadow);

// The mesh2 block of buffer b: node coordinates (buffer 0 of a built wall or surface with the
// indices of the document's geometry record), or world coordinates (`World`, without the
// records). "" when the buffer has no vertices or no faces, which the ray tracer refuses.
[[nodiscard]] std::string writePovMesh2(const SceneDocument& document, irr::scene::ISceneNode& node, irr::u32 b);
[[nodiscard]] std::string writePovMesh2World(irr::scene::ISceneNode& node, irr::u32 b);

// The two triangles of a flat wall ("墙面"), floor ("地面") or ceiling ("顶面") face seen from
// `cameraPosition`; "" when the face is seen from behind or edge-on, degenerate or unnamed.
[[nodiscard]] std::string writePovFaceTriangles(irr::scene::ISceneNode& node,
                                                const irr::core::vector3df& cameraPosition);

// The first texture coordinate of vertex n of buffer b with the material's scale and offset
// applied first and its rotation last.
[[nodiscard]] irr::core::vector2df TransformedTexCoord(irr::scene::ISceneNode& node, irr::u32 b, irr::u32 n);

}  // namespace lib3d
