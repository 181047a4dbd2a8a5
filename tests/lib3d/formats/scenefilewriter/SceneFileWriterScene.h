// A null-driver scene controller with the library's builders, a temporary program folder with a
// "\\save" folder for the written files, scripted dialogs, and small listed boxes and lights.
#pragma once

#include "lib3d/formats/SceneFileWriter.h"
#include "lib3d/frame/LibraryBuilders.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/GeometryRecords.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/frame/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"

#include <ILightSceneNode.h>
#include <IVideoDriver.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lib3d::test {

namespace ui = platform::ui;

// Binary mode keeps line ends as they lie on disk, so callers compare exact bytes. A file that
// can't be opened gives an empty string, just as an empty file does, so an empty result doesn't
// prove that the file exists.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SceneFileWriterScene : public ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        controller.builders = LibrarySceneBuilders();
        program.MakeFolder("\\save");
    }

    // Records, the selection and the template file name are emptied here so that what one test
    // puts in them can't reach the next one.
    void TearDown() override
    {
        WallRecordList.ClearWallRecords();
        SurfaceRecordList.ClearSurfaceRecords();
        SelectedNodeArray.clear();
        TemplateFile.clear();
    }

    std::string PathOf(std::string_view subPath) const { return program.OnDisk(subPath).string(); }

    // A texture named after a picture path, as the texture loader names it.
    irr::video::ITexture* Picture(std::string_view subPath)
    {
        // No picture file is needed on disk: a 2 by 2 image is enough, because only the texture's
        // name is meant to matter. By Irrlicht's rule the created image belongs to the caller and
        // has to be dropped, while the driver keeps the added texture, so the returned pointer
        // must not be dropped.
        irr::video::IVideoDriver& driver = controller.Engine()->Driver();
        irr::video::IImage* image = driver.createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
        irr::video::ITexture* texture = driver.addTexture(PathOf(subPath).c_str(), image);
        image->drop();
        return texture;
    }

    quvavr::MeshNode* AddListedBox(std::string_view name, irr::core::vector3df min = {0, 0, 0},
                                   irr::core::vector3df max = {1, 1, 1})
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(std::string(name).c_str());
        controller.nodeList.push_back(node);
        return node;
    }

    // A listed node sharing another node's mesh.
    quvavr::MeshNode* AddSharing(quvavr::MeshNode& other, std::string_view name)
    {
        // Both nodes hold the same mesh pointer, so a change to the mesh itself shows in both.
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), other.getMesh(), nullptr, 1);
        node->setName(std::string(name).c_str());
        controller.nodeList.push_back(node);
        return node;
    }

    SceneLight& AddLight(irr::scene::ISceneNode* parent, std::string name, irr::core::vector3df position)
    {
        irr::scene::ILightSceneNode* node = Scene().addLightSceneNode(parent, position);
        controller.lights.push_back({quvavr::IrrPtr<irr::scene::ILightSceneNode>::Grab(node), std::move(name), {}});
        return controller.lights.back();
    }

    std::string Write(std::string_view subPath, std::string_view selection = "")
    {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. After a failed write the file is still read, so the bytes returned may be empty
        // or left from an earlier write to that path.
        EXPECT_TRUE(WriteSceneFile(controller, PathOf(subPath), selection));
        return ReadBytes(program.OnDisk(subPath));
    }

    tests::support::TempProgramFolder program;
    ui::ScriptedUi dialogs;
};

}  // namespace lib3d::test
