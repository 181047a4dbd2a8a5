// A null-driver controller with the library's builders in a temporary program folder, for the
// tests of the scene text writers: models and pictures named by their paths as the loaders name
// them, dialogs scripted, and the globals the writers set put back afterwards.
#pragma once

#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"

#include <IVideoDriver.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace lib3d::test {

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SceneSaveScene : public ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
    }

    void TearDown() override
    {
        SceneResourceFolder.clear();
        TemplateFile.clear();
        SpaceType = 0;
        RoomParams = RoomParamsRecord{};
    }

    std::string PathOf(std::string_view subPath) const { return program.OnDisk(subPath).string(); }

    // A texture named after a picture path, as the texture loader names it.
    irr::video::ITexture* Picture(std::string_view subPath)
    {
        irr::video::IVideoDriver& driver = controller.Engine()->Driver();
        irr::video::IImage* image = driver.createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
        irr::video::ITexture* texture = driver.addTexture(PathOf(subPath).c_str(), image);
        image->drop();
        return texture;
    }

    // A listed model node named by its file path, as the model loader names it.
    quvavr::MeshNode* AddModel(std::string_view subPath)
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1});
        node->setName(PathOf(subPath).c_str());
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi dialogs;
};

}  // namespace lib3d::test
