// One colour or one picture for all material slots of a node or for one slot, as the scene
// commands, the room builders and the cabinet code put them on.
#pragma once

#include <ISceneNode.h>
#include <SColor.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace lib3d {

// White as a Windows colour.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// `SetMeshColour`: every slot takes the Windows colour (red in the low byte, the top byte
// ignored): the diffuse colour its red, green and blue, the ambient colour a quarter of them
// (both keep their alpha), the emissive colour a third of them with alpha 255. A slot of a
// type that is not transparent ends with diffuse alpha 0.
void SetMeshColour(irr::scene::ISceneNode* node, std::uint32_t windowsColour);

// `CSceneController::SetMaterialColour`: slot `slot` takes the engine colour as its diffuse
// colour (alpha included), a quarter of it as ambient and a third as emissive, both with alpha
// 255; a type that is not transparent ends with diffuse alpha 0. A slot the node lacks: nothing.
void SetMaterialColour(irr::scene::ISceneNode* node, int slot, irr::video::SColor colour);

// Readies slot `slot` for a picture that carries its colour (its own picture tinted by it, or a
// plain picture of it), so that what is not laid on the picture looks as before: the diffuse
// colour goes to white (alpha kept), and the ambient and emissive colours each become the grey
// that, times the colour's strongest channel, gives that channel back (at most 255); what is laid
// is lit untinted. A white slot keeps its ambient and emissive colours (a wall's light among
// them), and so does a black one, which no light could show as before. A slot the node lacks:
// nothing.
void TakeColourIntoPicture(irr::scene::ISceneNode* node, int slot);

// The colour slot `slot` shows, opaque: its diffuse colour, times the mean colour of its picture
// when the picture's file can be read again (a picture tinted by nothing is a white diffuse
// colour over it). None for a slot the node lacks.
[[nodiscard]] std::optional<irr::video::SColor> ShownColour(irr::scene::ISceneNode* node, int slot);

// `SetNodeTexture`: a readable picture goes on every slot over white (SetMeshColour 0xFFFFFF).
// A ".tga" file (its own extension, any case) gives type 13 and switches on the
// driver's always-32-bit texture flag; any other picture gives type 0. An unreadable picture
// leaves the node as it is.
void SetNodeTexture(irr::scene::ISceneNode* node, std::string_view file);

// `SetNodeMaterialTexture`: a readable picture goes on slot `slot` with a white diffuse colour
// (its alpha kept). A file "A_" + the picture's name beside the picture (its alpha mask) gives
// type 13 and no lighting; else a node loaded from a ".c2d" file (any case) gives type 3; else
// the type stays. An unreadable picture or a missing slot: nothing.
void SetNodeMaterialTexture(irr::scene::ISceneNode* node, int slot, std::string_view file);

}  // namespace lib3d
