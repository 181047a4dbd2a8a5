// The bake display: the baked light maps of the listed nodes' materials shown or not.
#include "lib3d/session/SceneSession.h"

#include "lib3d/records/PathText.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

using quvavr::SMaterial;

bool IsSwitchableType(std::int32_t type)
{
    // These are the types that make HasSwitchedMaterials answer true, provided the material also
    // has a second texture.
    switch (type) {
    case quvavr::EMT_LIGHTMAP_ADD:
    case quvavr::EMT_LIGHTMAP_M2:
    case quvavr::EMT_LIGHTMAP_M4:
    case quvavr::EMT_LIGHTMAP_ADD_EX:
    case quvavr::EMT_LIGHTMAP_M4_EX:
    case quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT:
    case quvavr::EMT_LIGHTMAP_M4_TRANSPARENT:
    case quvavr::EMT_TRANSPARENT_TEXTURE:
        return true;
    default:
        return false;
    }
}

// The type a material with a light map takes when the bake display is switched on or off.
quvavr::E_MATERIAL_TYPE SwitchedType(const SMaterial& material, bool on)
{
    const std::int32_t type = material.MaterialType;
    if (on) {
        // A solid material with a picture on show takes the M2 type, one without takes the ADD
        // type. A texture whose file base name is "白色" counts as no picture, as does one with
        // ShowTexture off.
        if (type == quvavr::EMT_SOLID) {
            const bool picture = material.Texture1 && material.ShowTexture
                && GetFileBaseName(material.Texture1->getName().getPath().c_str()) != "白色";
            return picture ? quvavr::EMT_LIGHTMAP_M2 : quvavr::EMT_LIGHTMAP_ADD;
        }
        if (type == quvavr::EMT_TRANSPARENT_ADD_COLOR)
            return quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT;
        // Types that already use the light map pass through unchanged, so switching on twice gives
        // the same result as once.
        return material.MaterialType;
    }
    // The range test relies on the order of the enum values, so a type inserted between its two
    // ends would be turned solid as well. The way back is not exact: EMT_LIGHTMAP_M4_EX goes to
    // solid here, and switching on again gives M2 or ADD.
    if ((type >= quvavr::EMT_LIGHTMAP_ADD && type <= quvavr::EMT_DETAIL_MAP) || type == quvavr::EMT_LIGHTMAP_ADD_EX
        || type == quvavr::EMT_LIGHTMAP_M4_EX)
        return quvavr::EMT_SOLID;
    if (type == quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT || type == quvavr::EMT_LIGHTMAP_M4_TRANSPARENT)
        return quvavr::EMT_TRANSPARENT_ADD_COLOR;
    return material.MaterialType;
}

}  // namespace

bool SceneSession::HasSwitchedMaterials() const
{
    // Stops at the first match, and an empty list gives false.
    return std::any_of(document.nodeList.begin(), document.nodeList.end(), [](irr::scene::ISceneNode* node) {
        const auto materials = quvavr::NodeMaterials(node);
        return std::any_of(materials.begin(), materials.end(),
                           [](const SMaterial& m) { return m.Texture2 && IsSwitchableType(m.MaterialType); });
    });
}

void SceneSession::SwitchMaterialTypes(bool on)
{
    for (irr::scene::ISceneNode* node : document.nodeList) {
        for (SMaterial& material : quvavr::NodeMaterials(node)) {
            // Materials without a second texture have no light map to show and keep their type in
            // both directions.
            if (material.Texture2)
                material.MaterialType = SwitchedType(material, on);
        }
    }
}

}  // namespace lib3d
