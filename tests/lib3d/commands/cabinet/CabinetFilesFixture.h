// The bay tests' cabinet with a temporary program folder for the files the commands write, and
// a made-up picture of the 3D window (the null driver has no screen to grab).
#pragma once

#include "tests/lib3d/cabinet/realise/BayCabinet.h"
#include "tests/support/TempProgramFolder.h"

#include "lib3d/frame/viewer/WindowPictureSource.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

namespace lib3d::test {

class CabinetFilesTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        folder.emplace();
        BuildCabinet();
        Realise(*cabinet);
    }

    void TearDown() override
    {
        folder.reset();
        BayCabinetTest::TearDown();
    }

    // Selects the group's first node, alone and as the multi-selection.
    void Select(const CGuiGroup* group)
    {
        irr::scene::ISceneNode* node = group ? group->Child(0)->sceneNode : nullptr;
        controller.session.selection.node = node;
        controller.session.selection.nodes.clear();
        if (node)
            controller.session.selection.nodes.push_back(node);
    }

    // The message boxes shown, "caption:text".
    [[nodiscard]] std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    // The first wall of the room.
    [[nodiscard]] irr::scene::ISceneNode* FirstWall() const
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindWall)
                return node;
        return nullptr;
    }

    bool Run(int id, const std::string& text) { return controller.SceneCommand(id, text); }

    // A program-folder path and its file on disk.
    static std::string At(std::string_view sub) { return platform::fs::ProgramPath(sub); }
    [[nodiscard]] std::filesystem::path Disk(std::string_view sub) const { return folder->OnDisk(sub); }

    // The size of the picture file, or (0, 0) when there is none that reads.
    [[nodiscard]] QSize PictureSize(std::string_view sub) const
    {
        const QImage image(QString::fromStdString(Disk(sub).string()));
        return image.isNull() ? QSize() : image.size();
    }

    std::optional<tests::support::TempProgramFolder> folder;
    ScopedWindowPictureSource picture{[](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }};
};

}  // namespace lib3d::test
