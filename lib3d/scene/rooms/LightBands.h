// Light bands of suspended ceilings: glowing strips that follow a surround ceiling, a slab or
// circle outline, a light trough (optionally with its baffle board) or a slab opening. Every
// band is a free mesh node (kind 11, "灯带" + count, engine id -1) at the host's height + 0.5,
// textured with the one shared fade picture and carrying its LightBandText in Info. Colours
// are engine colours (0xAARRGGBB) shown as the band's emissive colour; widths are scene units.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <cstdint>
#include <string_view>

namespace lib3d {

// A band along a surround ceiling: its outline and depth from the host's ObjData "PlineData"
// and "thdepth" (else Info "pline" and "thdepth"), offset inward by the depth.
irr::scene::ISceneNode* BuildCeilingLightBand(SceneBuild& context, irr::scene::ISceneNode* host,
                                              std::uint32_t colour, float width);

// A band along the host's Info "pline", or else along its circle ("cx", "cy", "radius" in plan
// millimetres, 48 points, stretched by the host's x and z scale), on the outline's inner side.
irr::scene::ISceneNode* BuildLightBandAlongPolyline(SceneBuild& context, irr::scene::ISceneNode* host,
                                                    std::uint32_t colour, float width, bool closed);

// A light trough along an outline (plan text or scene points): with `baffle` a white board
// 200 mm high on the outline ("灯槽挡板" + count), then the band, on the side opposite to
// BuildLightBandAlongPolyline's for the same outline. Returns the band.
irr::scene::ISceneNode* BuildLightTroughFromText(SceneBuild& context, irr::scene::ISceneNode* host,
                                                 std::string_view outline, std::uint32_t colour, float width,
                                                 bool closed, bool baffle);
irr::scene::ISceneNode* BuildLightTroughFromPoints(SceneBuild& context, irr::scene::ISceneNode* host,
                                                   const PointList& points, std::uint32_t colour, float width,
                                                   bool closed, bool baffle);

// The bands of a slab's openings: items joined by "$"; an item outline "^" colour "," width
// (decimal engine colour, width in mm) gets a closed trough band without baffle. Items
// without "^", or whose band part lacks the width, get none.
void BuildHoleLightBands(SceneBuild& context, std::string_view holes, irr::scene::ISceneNode* host);

}  // namespace lib3d
