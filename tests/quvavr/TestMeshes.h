// Small meshes made by code for the engine-layer tests.
#pragma once

#include "quvavr/IrrPtr.h"

#include <IGeometryCreator.h>
#include <IMeshManipulator.h>
#include <ISceneManager.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <array>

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

// A mesh of one quad: the triangles (0, 1, 2) and (0, 2, 3) of the corners, every vertex with
// the normal and its texture coordinate.
inline IrrPtr<irr::scene::SMesh> MakeQuadMesh(const std::array<irr::core::vector3df, 4>& corners,
                                              irr::core::vector3df normal = {0, 1, 0},
                                              const std::array<irr::core::vector2df, 4>& uv = {})
{
    IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
    for (std::size_t i = 0; i < corners.size(); ++i)
        buffer->Vertices.push_back(irr::video::S3DVertex(corners[i], normal, 0xFFFFFFFF, uv[i]));
    for (const irr::u16 index : {0, 1, 2, 0, 2, 3})
        buffer->Indices.push_back(index);
    buffer->recalculateBoundingBox();
    IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    mesh->addMeshBuffer(buffer.get());
    mesh->recalculateBoundingBox();
    return mesh;
}

}  // namespace quvavr::test
