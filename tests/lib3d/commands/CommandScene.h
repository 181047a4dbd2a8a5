// The scene commands on a null-driver controller: a main camera looking along +z from
// (0, 1, -10), the cursor at the view's centre, a temporary program folder for model files
// written as ".3ds" boxes, scripted dialogs, the host's signals and a frame counter.
#pragma once

#include "lib3d/records/RecordText.h"
#include "lib3d/scene/LightPresets.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/IrrPtr.h"
#include "tests/lib3d/frame/FrameCounterNode.h"
#include "tests/lib3d/frame/input/InputScene.h"
#include "tools/mkmedia/MeshShapes.h"
#include "tools/mkmedia/Writer3ds.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

namespace lib3d::test {

class CommandScene : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        savedFolder = platform::fs::GetProgramFolder();
        platform::fs::SetProgramFolder(Folder());
        savedPresets = LightPresets;
        LightPresets.clear();
        controller.cursorInView = irr::core::position2di(CentreX, CentreY);
        AddFrameCounter();
    }

    void TearDown() override
    {
        LightPresets = savedPresets;
        platform::fs::SetProgramFolder(savedFolder);
        InputScene::TearDown();
    }

    std::string Folder() const { return folder.path().toStdString(); }

    // A box model file (x, y, z in [min, max]) at the sub-path of the program folder.
    std::string WriteBoxModel(const std::string& subPath, irr::core::vector3df min = {-0.5f, 0, -0.5f},
                              irr::core::vector3df max = {0.5f, 1, 0.5f}) const
    {
        const std::filesystem::path path = std::filesystem::path(Folder()) / subPath;
        std::filesystem::create_directories(path.parent_path());
        mkmedia::Mesh3ds box;
        mkmedia::AppendBox(box, {min.X, min.Y, min.Z}, {max.X, max.Y, max.Z});
        EXPECT_TRUE(mkmedia::Write3dsFile(path, box));
        return path.string();
    }

    // A new counter on the scene's root. The fixture keeps a reference of its own: clearing the
    // scene (5003) takes the node off the root, and its count is still read after.
    void AddFrameCounter() { counter = quvavr::IrrPtr<FrameCounterNode>::Grab(FrameCounterNode::AddTo(Scene())); }

    bool Run(int id, const std::string& text = "") { return controller.SceneCommand(id, text); }

    // The frames a command draws.
    int FramesOf(int id, const std::string& text = "", bool* result = nullptr)
    {
        const int before = counter->frames;
        const bool done = Run(id, text);
        if (result)
            *result = done;
        return counter->frames - before;
    }

    // The newest message box text, or "".
    std::string LastMessage() const
    {
        const std::vector<std::string> texts = scripted.MessageTexts();
        return texts.empty() ? std::string() : texts.back();
    }

    platform::ui::ScriptedUi scripted;
    QTemporaryDir folder;
    quvavr::IrrPtr<FrameCounterNode> counter;

private:
    std::string savedFolder;
    std::vector<LightPreset> savedPresets;
};

}  // namespace lib3d::test
