// Regenerating the drilling of every composition in the scene, with the connectors' models,
// and the models shown for one composition.
#pragma once

#include <vector>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

class CComposeGroup;
struct CabinetModelState;

// Clears the connectors and holes of every production board of the scene's compositions,
// then rebuilds them in the same order (a connector drills into its neighbour, so none may be
// rebuilt before all are cleared); with `show`, each connector's model is shown at its place.
// Nothing without a scene.
void ShowConnectorModels(const CabinetModelState& cabinets, bool show);
// The shown model of every connector of every part of every cabinet of the composition, in
// part order; the list is replaced.
void CollectConnectorModelNodes(const CComposeGroup& composition, std::vector<irr::scene::ISceneNode*>& nodes);

}  // namespace lib3d
