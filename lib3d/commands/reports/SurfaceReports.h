// The floor-picture and material reports (third and fourth answers of command 5023): which
// pictures cover the floors, and which materials cover floors, ceilings, walls, skirtings and
// door and window casings.
#pragma once

#include <ISceneNode.h>

#include <string>
#include <vector>

namespace lib3d {

struct SceneSession;

// `ReportFloorMaps`: "command=AllFloorMap&!" and one "!"-ended record per floor (kind 1) or
// solid polyline ("实多义线") of nodeList with a plan name: "qv2dname=", "&bitmap=" (the
// texture's name; with a texture also "&bmpw=", "&bmpl=", "&imgw=", "&imgl=", "&bmpa="), and
// "&info=" (Info packed, protocol::PackProductRecord) unless Info starts with "area=" at its
// first or second place. A polyline reports its material 1, a floor its material 0.
[[nodiscard]] std::string ReportFloorMaps(const SceneSession& s);

// `ReportMaterialData`: "command=AllMatData&" and one "!"-led record per floor, wall and door or
// window of nodeList with a plan name, materials as Base64 of their material summaries. The
// list ends after the record that takes the text past 649,999 characters. Remembers a wall's
// skirting in its wall-geometry record when it finds one.
[[nodiscard]] std::string ReportMaterialData(const SceneSession& s);

// `CollectCeilingAttachments`: the nodes of nodeList, not structure, of kinds 2, 6 or 11 or
// with the base name "筒灯", whose ceiling straight above their box centre is the ceiling.
[[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectCeilingAttachments(const SceneSession& s,
                                                                             irr::scene::ISceneNode* ceiling);

}  // namespace lib3d
