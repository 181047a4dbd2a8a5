// Regenerating the drilling of every composition in the scene, with the connectors' models.
#pragma once

namespace lib3d {

struct CabinetModelState;

// Clears the connectors and holes of every production board of the scene's compositions,
// then rebuilds them in the same order (a connector drills into its neighbour, so none may be
// rebuilt before all are cleared); with `show`, each connector's model is shown at its place.
// Nothing without a scene.
void ShowConnectorModels(const CabinetModelState& cabinets, bool show);

}  // namespace lib3d
