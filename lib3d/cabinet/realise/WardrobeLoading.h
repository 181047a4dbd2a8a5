// Whole wardrobes that a scene brings with it: the plan's wardrobe records, loaded from their
// templates and realised with the scene, and the compositions a saved scene kept in its side
// folder, rebuilt where they stood.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/scene/SceneBuild.h"

#include <functional>
#include <string_view>

namespace lib3d {

// A plan's wardrobe: a composition loaded from the template (under the program folder unless
// named with a drive), placed, turned and sized to the record (each size held to its
// variable's limits), listed for `RealiseAllCompositions`. False, nothing listed, when the
// template does not load.
bool AddPlanComposition(CabinetLists& lists, const CompositionRecord& record, std::string_view programFolder);

// `FindNodeBySavedId` as the scene loader answers it: the node rebuilt with that saved handle.
using SavedNodeLookup = std::function<irr::scene::ISceneNode*(int savedId)>;

// `LoadSavedWardrobe`: the composition of a saved record ("XmlFile", "WallNodeID", "xpos",
// "ypos", "zpos", "rot", "qv2dname") rebuilt, realised, turned and listed, standing at the
// wall of that saved handle when it is a wall. The file is read only inside the program
// folder or the scene's side folder (beside `scenePath`, named after it); a file named
// elsewhere is looked for by its name in the side folder. False, nothing kept, when no file
// is found, it does not load or nothing is realised.
bool LoadSavedWardrobe(CabinetRealiser& realiser, std::string_view record, const SavedNodeLookup& findNodeBySavedId,
                       std::string_view scenePath, std::string_view programFolder);

// The folder a scene file keeps its side files in: its folder, "\" and its base name.
[[nodiscard]] std::string SceneSideFolder(std::string_view scenePath);

}  // namespace lib3d
