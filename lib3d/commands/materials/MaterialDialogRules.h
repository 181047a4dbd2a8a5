// What the object material dialog does to a material, apart from its widgets: the type box's
// index for a slot and the types and smoothness each index sets, the transparency and
// brightening switches, the colour buttons and the paste of a copied slot.
#pragma once

#include "quvavr/SMaterial.h"

#include <cstdint>
#include <optional>

namespace lib3d {

// The type box's items, by index.
inline constexpr const char* kMaterialTypeNames[] = {
    "自定义", "涂料", "布料/哑光材料", "塑料", "地板", "瓷砖", "玻璃", "金属",
    "灯带", "透明贴图", "图片物体", "光照叠加", "感光叠加", "普通烘焙", "透明烘焙"};

// The box's index for a slot: by the integer part of the smoothness, then overridden by
// the type. `bakeEnabled` is set when the type lets a baked picture be chosen.
struct TypeBoxState {
    int index = 0;
    bool bakeEnabled = false;
    bool brightenTicked = false;
};
[[nodiscard]] TypeBoxState TypeBoxOf(const quvavr::SMaterial& material);

// What choosing index `index` did: the transparency tick it sets (none: unchanged), whether
// the baked picture button becomes enabled, and whether the slot needed a Targa picture it
// lacks (the type is kept then).
struct TypeBoxChoice {
    std::optional<bool> transparent;
    bool bakeEnabled = false;
    bool needsTarga = false;
};
[[nodiscard]] TypeBoxChoice ChooseTypeBoxIndex(quvavr::SMaterial& material, int index);

// The "透明" switch: on gives the transparent form of the type, off the opaque one (11 for a
// smoothness of 200 and more).
void SwitchTransparent(quvavr::SMaterial& material, bool on);

// The "加亮" switch: the brightened light-map types, or back.
void SwitchBrighten(quvavr::SMaterial& material, bool on);

// The colour buttons, with a Windows colour value. The diffuse colour also gives the emissive
// and ambient colours a third of it (alpha 0); the others set only their own field. The
// snapshot and the node's material end the same in these fields.
enum class ColourField { Diffuse, Emissive, Ambient, Specular };
void ApplyDialogColour(quvavr::SMaterial& snapshot, quvavr::SMaterial& material, ColourField field,
                       std::uint32_t windowsColour);

// The paste: with `withTexture` the whole copied record but the slot's own original-size fields,
// else only the colours, type and surface values.
void PasteMaterial(quvavr::SMaterial& target, const quvavr::SMaterial& copied, bool withTexture);

}  // namespace lib3d
