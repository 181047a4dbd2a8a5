// A null-driver scene with a picture folder that the texture look-up searches, for the
// material format tests.
#pragma once

#include "tests/lib3d/scene/NullScene.h"
#include "tests/lib3d/scene/PictureFiles.h"

#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/PathResolve.h"
#include "tests/support/TempProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lib3d::test {

class MaterialFormatsFixture : public NullScene {
protected:
    void SetUp() override
    {
        NullScene::SetUp();
        std::filesystem::create_directory(Maps());
        services.driver = &engine->Driver();
        // The library's map folders, reduced to one: a name is found there or nowhere.
        services.resolveTextureFile = [this](std::string_view name) {
            asked.emplace_back(name);
            const auto found = platform::fs::Resolve((Maps() / std::string(name)).string());
            return found ? found->string() : std::string();
        };
    }

    [[nodiscard]] std::filesystem::path Maps() const { return folder.Path() / "maps"; }
    [[nodiscard]] std::string InFolder(const std::string& name) const { return (folder.Path() / name).string(); }

    // A picture written in the folder and loaded as a texture.
    irr::video::ITexture* Picture(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        return LoadTextureFile(engine->Driver(), WritePicture(file));
    }

    static std::string ReadAll(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    tests::support::TempFolder folder;
    MaterialTextServices services;
    std::vector<std::string> asked;  // names the texture look-up was asked for
};

}  // namespace lib3d::test
