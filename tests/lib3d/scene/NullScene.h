// A null-driver engine with its scene extras, and small nodes made by code, for the scene tests.
#pragma once

#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"

#include <gtest/gtest.h>

#include <memory>

namespace lib3d::test {

class NullScene : public testing::Test {
protected:
    void SetUp() override
    {
        engine = quvavr::CreateNullEngineDevice();
        ASSERT_TRUE(engine);
    }

    irr::scene::ISceneManager& Scene() const { return engine->Scene(); }
    irr::scene::ISceneNode& Root() const { return *engine->Scene().getRootSceneNode(); }

    // A mesh node of `buffers` slots over the box from min to max.
    quvavr::MeshNode* AddBox(irr::core::vector3df min = {0, 0, 0}, irr::core::vector3df max = {1, 1, 1},
                             irr::u32 buffers = 1, irr::scene::ISceneNode* parent = nullptr)
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), min, max, buffers);
        return quvavr::AddMeshNode(Scene(), mesh.get(), parent);
    }

    std::unique_ptr<quvavr::EngineDevice> engine;
};

}  // namespace lib3d::test
