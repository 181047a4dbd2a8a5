// Fitting a node's texture to its faces so that a picture repeats at its real size, setting a
// whole texture transform from a matrix, and two mesh edits made before texturing (mirroring
// along z, baking the node's scale into its vertices). Sizes of pictures and tiles are in
// millimetres, scene units are 100 mm; a texture scale is a repeat count.
#pragma once

#include <ISceneNode.h>
#include <matrix4.h>

namespace lib3d {

// The scene mode in which the picture size used is written back into a node's Info text.
inline constexpr int kPictureSizeSceneMode = 8;

// Sets the texture scale of material `index` so that a picture of width x height mm repeats
// at its size over the face of mesh buffer `index`: the picture's sides swap for a quarter
// turn (rotation +-90, +-270); a slot that keeps its picture size uses that size; for slot 0
// the node's VemoNum "bmpw"/"bmpl" sizes (both above 0) win over the face; percentages (both
// above 0) scale the picture. The face's two sides are chosen from the buffer's box times the
// node's scale. In scene mode 8 a node whose Info has SubType 2 gets "&bmpw=" and "&bmph="
// with the given width and height (rounded half up) replaced or appended. A slot or buffer
// the node lacks changes nothing.
void FitTextureToBitmap(irr::scene::ISceneNode* node, irr::u32 index, float width, float height,
                        float widthPercent, float heightPercent, int sceneMode);

// Sets the texture scale of material 0 from the node's whole box (times its scale) and a tile
// of tileWidth x tileHeight mm; walls and curtains ("墙面", "窗帘") take their longer side.
void FitTextureToNodeBox(irr::scene::ISceneNode* node, float tileWidth, float tileHeight);

void SetMaterialTextureScale(irr::scene::ISceneNode* node, irr::u32 index, float scaleU, float scaleV);

// Every material takes the matrix's scale (m0, m5), offset (m12, m13) and rotation, in
// degrees within [0, 360).
void SetNodeTextureTransform(irr::scene::ISceneNode* node, const irr::core::matrix4& matrix);

// Mirrors every buffer of the node's frame-0 mesh along z: positions and normals negated in z,
// triangles reversed so that faces keep facing out; the buffers' and the mesh's boxes follow.
void MirrorMeshAlongZ(irr::scene::ISceneNode* node);

// Multiplies the node's scale into the positions and normals of its mesh (normals are not
// normalised again) and resets the scale to 1.
void BakeNodeScaleIntoMesh(irr::scene::ISceneNode* node);

}  // namespace lib3d
