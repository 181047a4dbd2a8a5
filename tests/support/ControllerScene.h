// A scene controller on a null-driver device, with wall pieces and boxes made by code.
#pragma once

#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

#include <SMeshBuffer.h>
#include <gtest/gtest.h>

namespace lib3d::test {

class ControllerScene : public testing::Test {
protected:
    void SetUp() override
    {
        auto device = quvavr::CreateNullEngineDevice();
        ASSERT_TRUE(device);
        controller.SetDevice(std::move(device));
    }

    irr::scene::ISceneManager& Scene() const { return controller.Engine()->Scene(); }

    quvavr::MeshNode* AddBox(irr::core::vector3df min = {0, 0, 0}, irr::core::vector3df max = {1, 1, 1},
                             irr::u32 buffers = 1)
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), min, max, buffers);
        return quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
    }

    // A wall piece across x in [-2, 2], y in [0, 3], whose face (its first triangle) lies at
    // z = face and faces -z, and whose box reaches back to z = face + thickness. Listed as
    // structure and as a node, kind 3.
    quvavr::MeshNode* AddWall(float face, float thickness = 0.0f)
    {
        quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
        for (const float z : {face, face + thickness}) {
            const irr::u16 first = static_cast<irr::u16>(buffer->Vertices.size());
            for (const irr::core::vector3df& corner : {irr::core::vector3df(-2, 0, z), irr::core::vector3df(2, 0, z),
                                                      irr::core::vector3df(2, 3, z), irr::core::vector3df(-2, 3, z)})
                buffer->Vertices.push_back(irr::video::S3DVertex(corner, {0, 0, -1}, 0xFFFFFFFF, {0, 0}));
            for (const irr::u16 index : {0, 2, 1, 0, 3, 2})
                buffer->Indices.push_back(static_cast<irr::u16>(first + index));
        }
        buffer->recalculateBoundingBox();
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(buffer.get());
        mesh->recalculateBoundingBox();
        quvavr::MeshNode* wall = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 3);
        quvavr::SetNodeKind(wall, NodeKindWall);
        controller.session.document.nodeList.push_back(wall);
        controller.session.document.structureList.push_back(wall);
        return wall;
    }

    CSceneController controller;
};

}  // namespace lib3d::test
