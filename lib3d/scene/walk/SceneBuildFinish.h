// The final passes of a scene description build that need no controller: met wall end
// pieces removed, the previous scene's materials, lights and laid products put back, the node
// attributes normalised, and the product lookup over the built scene.
#pragma once

#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/walk/LastSceneRecords.h"

#include <ILightSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The two name texts a node keeps for the restore beside its attributes. The record name is the
// plan name its record gave ("qv2dname"): a node without one is found by its record id instead.
// The light name, on a floor, names the light that belongs to the floor.
inline constexpr std::string_view RecordNameText = "RecordName";
inline constexpr std::string_view LightNameText = "LightName";

// `RemoveCoincidentWallEnds`: the end pieces that another wall's end met (`WallEndPlaces::Met`)
// leave the node list and are handed to `remove`, in their order.
void RemoveCoincidentWallEnds(std::vector<irr::scene::ISceneNode*>& nodeList,
                              std::span<irr::scene::ISceneNode* const> pieces,
                              const std::function<void(irr::scene::ISceneNode*)>& remove);

// What the restore from the previous scene works on besides the scene being built.
struct LastSceneRestore {
    SceneBuild& target;
    const LastSceneRecordIndex& records;  // of the previous scene's node and light records
    int outLightState = 0;
};

// Every floor (kind 1) with a plan name takes, as its light name, the listed name of the last
// light that carries the same plan name (the main light made over it).
void TieFloorsToLights(const std::vector<irr::scene::ISceneNode*>& nodeList, std::span<const SceneLight> lights);

// `MatLightByLast`: materials, then lights, of every listed node taken from the previous
// scene's records, found by plan name (and side, bool name, or record id).
void RestoreMaterialsAndLights(LastSceneRestore& restore);

// The products laid on the listed nodes' faces taken back from the previous scene's records
// (found as for the materials) into the document's face table, on each slot that shows the
// picture the record's material summary names for it: the products go where their picture goes,
// whether it came back through these records or through the material the plan keeps, with or
// without `MatLightByLast`. A slot whose picture is found nowhere, and that shows no other, keeps
// its products all the same; the picture goes into the document's missingLaidPictures.
void RestoreLaidProducts(SceneDocument& document, const LastSceneRecordIndex& records);

// Every node's "PartsName" attribute from its Info's PartsName (when that has a value), and a
// present "VemoNum" attribute emptied.
void NormaliseNodeAttributes(const std::vector<irr::scene::ISceneNode*>& nodeList);

// `InfoOfProductByPartsNumber`: the Info of the first named kind-8 node whose Info has that
// PartsNumber; "" when none.
[[nodiscard]] std::string InfoOfProductByPartsNumber(const std::vector<irr::scene::ISceneNode*>& nodeList,
                                                     std::string_view partsNumber);

}  // namespace lib3d
