// A controller on the null driver in a temporary program folder with the media models, whose
// host window records every text the library posts, with the number of listed nodes at that
// moment (what the host could see when the event came).
#pragma once

#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scenetext/SceneTextLoader.h"
#include "platform/win/MessageDispatch.h"
#include "quvavr/EngineDevice.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d::test {

class SceneTextLoadScene : public ControllerScene {
protected:
    static constexpr platform::win::WindowHandle HostHandle = 0x5C3D;

    struct HostEvent {
        std::string text;
        std::size_t listedNodes = 0;
        bool selection = false;  // a selection text rather than a command
    };

    void SetUp() override
    {
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        ControllerScene::SetUp();
        controller.session.hostChannel.hostWindow = HostHandle;
        host = std::make_unique<platform::win::MessageHandlerRegistration>(
            HostHandle, [this](platform::win::MessageId message, platform::win::WParam, platform::win::LParam) {
                events.push_back({controller.session.hostChannel.hostCommandText, controller.session.document.nodeList.size(),
                                  message == platform::win::WM_LBUTTONUP});
                return std::optional<platform::win::LResult>(0);
            });
    }

    void TearDown() override
    {
        controller.session.document.scenePath.clear();
        ViewScale = 1.0f;
        SpaceType = 0;
        RoomParams = RoomParamsRecord{};
    }

    // A model file for "meshobj" records, found by the model lookup in "\product\models\".
    void WriteProductModel(std::string_view name) const
    {
        const std::vector<mkmedia::MediaFile> files = mkmedia::MediaFiles();
        const auto box = std::find_if(files.begin(), files.end(),
                                      [](const mkmedia::MediaFile& file) { return file.name == "wall.3ds"; });
        ASSERT_NE(box, files.end());
        folder.WriteBytes("\\product\\models\\" + std::string(name), box->bytes);
    }

    void Load(std::string_view text) { ReadIntoSession(controller.session, LoadSceneRecords, text); }

    [[nodiscard]] irr::scene::ISceneNode* Listed(std::string_view name) const
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (std::string_view(node->getName()) == name)
                return node;
        return nullptr;
    }

    [[nodiscard]] bool InStructure(const irr::scene::ISceneNode* node) const
    {
        return std::find(controller.session.document.structureList.begin(), controller.session.document.structureList.end(), node)
               != controller.session.document.structureList.end();
    }

    // The commands posted, without the selection texts.
    [[nodiscard]] std::vector<std::string> Commands() const
    {
        std::vector<std::string> texts;
        for (const HostEvent& event : events)
            if (!event.selection)
                texts.push_back(event.text);
        return texts;
    }

    tests::support::TempProgramFolder folder;
    std::vector<HostEvent> events;
    std::unique_ptr<platform::win::MessageHandlerRegistration> host;
};

}  // namespace lib3d::test
