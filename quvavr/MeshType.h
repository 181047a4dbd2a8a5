// The system's mesh-type tag and material records of a loaded mesh, which Irrlicht's meshes
// lack: the system's own mesh readers hand out a SystemMesh that carries both.
#pragma once

#include "quvavr/IrrPtr.h"
#include "quvavr/SMaterial.h"

#include <IMesh.h>
#include <SAnimatedMesh.h>
#include <SMesh.h>

#include <vector>

namespace quvavr {

// The tag of a mesh whose file keeps z up: nodes made from it are turned by -90 degrees about x.
// Irrlicht's loaders of the formats the system reads (.3ds, .x) already deliver y up and the
// system's own files hold engine vertices, so no loader sets it today; a reader of a z-up
// format tags its meshes with it.
inline constexpr int MeshTypeZUp = 6;

// An animated mesh of one frame with the system's tag and one material record per buffer of
// that frame. As an IMesh it shows frame 0, so a node made from it keeps the tag in reach.
class SystemMesh final : public irr::scene::SAnimatedMesh {
public:
    int meshType = 0;
    // The records the readers found; empty when the buffers' engine materials are all there is.
    std::vector<SMaterial> materials;
};

// A new SystemMesh holding `frame` (referenced by it); boxes recomputed. The caller holds the
// only reference.
[[nodiscard]] IrrPtr<SystemMesh> CreateSystemMesh(irr::scene::SMesh* frame);

// The system's type of a mesh: the tag of a SystemMesh, 0 for every other mesh (Irrlicht's own
// type numbers are not the system's: its 6 is the My3D format).
[[nodiscard]] int GetMeshType(const irr::scene::IMesh* mesh);

// One record per buffer of the mesh: a SystemMesh's records where it has them, else the record
// of the buffer's engine material.
[[nodiscard]] std::vector<SMaterial> MeshMaterialRecords(const irr::scene::IMesh* mesh);

// Recomputes the boxes of every buffer, of the frames and of the mesh itself after its vertices
// moved; an animated mesh of Irrlicht's SAnimatedMesh kind gets the union of its frames'.
void RecalculateMeshBoxes(irr::scene::IMesh* mesh);

}  // namespace quvavr
