// The room house of the house fixtures with its product files: boxes written as ".c3d" model
// files under "\product\models\" and "\product\buildings\", and the floor's picture.
#pragma once

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/records/GlobalState.h"
#include "tests/lib3d/formats/house/HouseFixture.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/TempProgramFolder.h"
#include "quvavr/MeshNode.h"

#include <QColor>
#include <QImage>

#include <ISceneManager.h>
#include <gtest/gtest.h>

namespace lib3d::test {

// Writes the product files and the house file; the house file's path.
inline std::string WriteRoomHouse(irr::scene::ISceneManager& scene, const tests::support::TempProgramFolder& folder,
                                  const std::string& moduleFolder)
{
    folder.MakeFolder("\\product\\models");
    folder.MakeFolder("\\product\\buildings");
    folder.MakeFolder("\\product\\maps");
    auto mesh = quvavr::test::MakeBoxMesh(scene, {0, 0, 0}, {1, 1, 1}, 1);
    quvavr::MeshNode* box = quvavr::AddMeshNode(scene, mesh.get(), nullptr, 1);
    for (const char* file : {"\\product\\models\\sofa.c3d", "\\product\\models\\table.c3d",
                             "\\product\\buildings\\door.c3d", "\\product\\buildings\\window.c3d"})
        EXPECT_TRUE(WriteBinaryMesh(moduleFolder + file, box)) << file;
    box->remove();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(150, 110, 60));
    EXPECT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\product\\maps\\oak.jpg").string())));
    folder.WriteGbkText("\\house.xml", RoomHouseText());
    return moduleFolder + "\\house.xml";
}

}  // namespace lib3d::test
