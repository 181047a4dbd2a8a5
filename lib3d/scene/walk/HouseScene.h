// The house records and the scene: the scene built from them (`BuildSceneFromHouseModel`),
// and the records refreshed from what the user did in 3D (`StoreHouseRecordMaterials`).
#pragma once

#include "lib3d/scene/HouseModel.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/Selection.h"
#include "quvavr/SceneExtras.h"

namespace lib3d {

// `BuildSceneFromHouseModel`: into a cleared scene, floors (with their "\product\maps\"
// picture) and ceilings over them, the wall faces with their openings, skirting and waist
// band, the doors, windows and balconies ("\product\buildings\", kind 4) at their holes and the
// models ("\product\models\") at their positions; sizes and angles as the records give them,
// each record's "smaterial" put on its node. Every record of a built node keeps the node's
// handle.
void BuildSceneFromHouseModel(SceneBuild& build, HouseModel& house, quvavr::NodeRegistry& nodes);

// `StoreHouseRecordMaterials`: the material summaries of the built floors, faces and objects
// as "smaterial=" texts; an object whose node left the node list gets an empty text; models
// take their node's product, position, angle and size; listed named models (kind 0) that no
// record holds are appended with their handle's text as id.
void StoreHouseRecordMaterials(HouseModel& house, const SceneDocument& document, quvavr::NodeRegistry& nodes);

// `StoreModelRecordInfo`: `records` describe every listed node (mode 1) or the multi-selection,
// else the selected node when it is listed; opening faces (kind 7) are left out.
void StoreModelRecordInfo(SceneModelRecordList& records, const SceneDocument& document,
                          const Selection& selection, int mode);

// `ApplyModelRecordTextures`: each record's materials and textures put on the node standing at
// its index in the node list, when that node has the record's number of materials.
void ApplyModelRecordTextures(const SceneModelRecordList& records, SceneDocument& document,
                              irr::video::IVideoDriver& driver);

}  // namespace lib3d
