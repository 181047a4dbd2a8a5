// A null-driver scene with a temporary program folder and small meshes made by code, for the
// ray tracer's texts and files.
#pragma once

#include "lib3d/formats/PovObjectTexts.h"
#include "lib3d/formats/PovSceneExport.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

#include <initializer_list>

namespace lib3d::test {

class PovFixture : public ControllerScene {
protected:
    // One buffer per entry: the corners of a fan of triangles (0,1,2), (0,2,3), ... with normals
    // (0,0,-1) and texture coordinates (x, y) of the corner.
    quvavr::MeshNode* AddFan(std::initializer_list<std::initializer_list<irr::core::vector3df>> buffers,
                             std::string_view name = "")
    {
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        for (const auto& corners : buffers) {
            quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
            for (const irr::core::vector3df& corner : corners)
                buffer->Vertices.push_back(irr::video::S3DVertex(corner, {0, 0, -1}, 0xFFFFFFFF, {corner.X, corner.Y}));
            for (irr::u16 i = 2; i < corners.size(); ++i)
                for (const irr::u16 index : {irr::u16(0), irr::u16(i - 1), i})
                    buffer->Indices.push_back(index);
            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer.get());
        }
        mesh->recalculateBoundingBox();
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        node->setName(std::string(name).c_str());
        node->updateAbsolutePosition();
        return node;
    }

    quvavr::MeshNode* AddTriangle(std::string_view name = "")
    {
        return AddFan({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, name);
    }

    quvavr::MeshNode* AddQuad(std::string_view name = "")
    {
        return AddFan({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, name);
    }

    PovTextContext Context() const
    {
        return {Folder(), controller.session.document.lightBandTexture, controller.session.document.nodeList};
    }

    std::string Folder() const { return program.Path().string(); }

    tests::support::TempProgramFolder program;
};

}  // namespace lib3d::test
