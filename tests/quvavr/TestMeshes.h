// Small meshes made by code for the engine-layer tests.
#pragma once

#include "quvavr/IrrPtr.h"

#include <IGeometryCreator.h>
#include <IMeshManipulator.h>
#include <ISceneManager.h>
#include <SMesh.h>

namespace quvavr::test {

// A mesh of `buffers` mesh buffers, each the box from `min` to `max` (12 triangles).
inline IrrPtr<irr::scene::SMesh> MakeBoxMesh(irr::scene::ISceneManager& scene, irr::core::vector3df min,
                                             irr::core::vector3df max, irr::u32 buffers = 1)
{
    const irr::core::vector3df size = max - min;
    IrrPtr<irr::scene::IMesh> cube(scene.getGeometryCreator()->createCubeMesh(size));
    irr::core::matrix4 move;
    move.setTranslation(min + size * 0.5f);
    scene.getMeshManipulator()->transform(cube.get(), move);
    IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    for (irr::u32 i = 0; i < buffers; ++i)
        mesh->addMeshBuffer(cube->getMeshBuffer(0));
    mesh->recalculateBoundingBox();
    return mesh;
}

}  // namespace quvavr::test
