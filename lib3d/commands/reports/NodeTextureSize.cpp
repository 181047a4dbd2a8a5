// The picture tile size of a node's material slot.
#include "lib3d/commands/reports/NodeTextureSize.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>
#include <IMeshBuffer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lib3d {

// Measures one picture tile by choosing two lengths in millimetres, dividing them by the slot's U
// and V scales and rounding. A kept picture size supplies both lengths and returns at once, so
// neither the mesh nor the rotation affects it. Otherwise the slot's mesh buffer is measured, and
// the node's name, proportions and VemoNum decide which lengths count.
std::pair<int, int> GetNodeTextureSize(irr::scene::ISceneNode* node, irr::u32 slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (!node || slot >= materials.size())
        return {0, 0};
    const quvavr::SMaterial& material = materials[slot];
    const double su = material.TextureScaleU;
    const double sv = material.TextureScaleV;
    if (material.KeepPictureSize)
        return {RoundHalfUp(material.PictureWidth / su), RoundHalfUp(material.PictureHeight / sv)};

    // Stays zero when the slot has no mesh buffer; only VemoNum sizes can then give a tile.
    irr::core::vector3df extent(0, 0, 0);
    if (const irr::scene::IMesh* mesh = NodeMesh(node); mesh && slot < mesh->getMeshBufferCount()) {
        irr::core::aabbox3df box = mesh->getMeshBuffer(slot)->getBoundingBox();
        box.repair();
        extent = box.getExtent() * node->getScale();
    }
    const double sx = extent.X;
    const double sy = extent.Y;  // the vertical size
    const double sz = extent.Z;
    const std::string_view name = node->getName();
    double w = protocol::SceneToMm(sx);
    double h = protocol::SceneToMm(sz);
    if (name.starts_with("墙面")) {
        w = protocol::SceneToMm(std::max(sx, sz));
        h = protocol::SceneToMm(sy);
    } else if (!name.starts_with("地面") && !name.starts_with("顶面")) {
        // The picture lies on the node's two larger sides.
        if (sz <= sx && sz <= sy / 2) {
            // Thin in z: extents 8, 20, 1 give width 8 and height 20.
            h = protocol::SceneToMm(sy);
        } else if (sx <= sz && sx <= sy / 2) {
            w = protocol::SceneToMm(sz);
            h = protocol::SceneToMm(sy);
        } else if (sx <= sz / 2) {
            // Lying flat and long in z: extents 4, 1, 10 give width 10 and height 4.
            w = protocol::SceneToMm(sz);
            h = protocol::SceneToMm(sx);
        }
        const std::string vemo = quvavr::GetNodeText(node, "VemoNum");
        if (name.find("多义线") != std::string_view::npos && slot == 2) {
            h = protocol::SceneToMm(sy);
        } else if (slot == 0 && !GetRecordValue("bmpw", vemo).empty() && !GetRecordValue("bmpl", vemo).empty()) {
            // Taken as millimetres without conversion, but still divided by the scales below.
            w = ParseRecordNumber(GetRecordValue("bmpw", vemo));
            h = ParseRecordNumber(GetRecordValue("bmpl", vemo));
        }
    }
    int width = RoundHalfUp(w / su);
    int height = RoundHalfUp(h / sv);
    // The sign is dropped, so -90 swaps too, while 450 does not.
    if (const float rotation = std::fabs(material.TextureRotation); rotation == 90.0f || rotation == 270.0f)
        std::swap(width, height);
    return {width, height};
}

}  // namespace lib3d
