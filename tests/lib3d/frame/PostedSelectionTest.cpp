// The object last posted to the host as the selection is followed from frame to frame: a frame that
// shows it where it was says nothing; once the view moves it the host hears once that it moves,
// then, where it comes to rest, the view's pixel of the point the click met it at (a click there
// picks it again), or no place where another object hides it. These notices leave the text a
// command left pending for the host as it was.
#include "SceneViewFixture.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/MeshNode.h"
#include "tests/quvavr/TestMeshes.h"
#include "tests/support/PumpEvents.h"

#include <ICameraSceneNode.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
using tests::support::PumpUntil;

class PostedSelectionTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        test::SceneViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        object = AddBox({-1, 0, 10}, {1, 2, 12});
        // Beside the line from the first eye to the object, across the line from the third.
        AddBox({4, 0, 4}, {8, 4, 6});
        camera = Scene().addCameraSceneNode(nullptr, {0, 1, -10}, {0, 1, 11});
        Scene().setActiveCamera(camera);
        RedrawEnabled = 1;
    }

    irr::scene::ISceneManager& Scene() const { return Controller().Engine()->Scene(); }

    irr::scene::ISceneNode* AddBox(irr::core::vector3df min, irr::core::vector3df max) const
    {
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), min, max);
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        Controller().session.document.nodeList.push_back(node);
        return node;
    }

    // The object clicked at the middle of its face towards the first eye, as a click selects it.
    void PostTheObject() const
    {
        Selection& selection = Controller().session.selection;
        selection.node = selection.clicked = object;
        selection.clickPoint = {0, 1, 10};
        Controller().session.PostHostSelection("NodeID=1");
    }

    // The place notices the panel has had.
    [[nodiscard]] std::vector<std::string> Notices() const
    {
        std::vector<std::string> notices;
        for (const test::FakeHostPanel::Signal& signal : panel->received)
            if (signal.text.starts_with("command=SelectionPlace"))
                notices.push_back(signal.text);
        return notices;
    }

    // The camera's eye moved, one frame drawn at each step of the way.
    void MoveEyeTo(irr::core::vector3df eye, int frames = 3) const
    {
        const irr::core::vector3df from = camera->getPosition();
        for (int frame = 1; frame <= frames; ++frame) {
            camera->setPosition(from + (eye - from) * (static_cast<float>(frame) / frames));
            Controller().RenderFrame();
        }
    }

    irr::scene::ISceneNode* object = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(PostedSelectionTest, TheHostHearsOnceThatTheObjectMovesAndWhereItRests)
{
    PostTheObject();
    Controller().RenderFrame();
    Controller().RenderFrame();
    Controller().session.PostHostCommand("command=VemoNum&count=3");
    tests::support::PumpEvents(500);
    EXPECT_TRUE(Notices().empty()) << "frames that show the object where it was said something";

    const struct {
        const char* name;
        irr::core::vector3df eye;
        bool seen;
    } moves[] = {
        {"a step aside", {-3, 1, -9}, true},
        {"behind the other box", {12, 1, -2}, false},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        panel->received.clear();
        MoveEyeTo(move.eye);
        ASSERT_TRUE(PumpUntil([this] { return Notices().size() == 2; }, 20000)) << Notices().size();
        const std::vector<std::string> notices = Notices();
        EXPECT_EQ(notices[0], "command=SelectionPlace&Moving=1");
        if (move.seen) {
            const std::string rest = notices[1];
            const int x = std::atoi(GetRecordValue("X", rest).c_str());
            const int y = std::atoi(GetRecordValue("Y", rest).c_str());
            ASSERT_FALSE(GetRecordValue("Y", rest).empty()) << rest;
            EXPECT_EQ(Controller().PickNodeAtCursor({x, y}), object) << rest;
        } else {
            EXPECT_EQ(notices[1], "command=SelectionPlace");
        }
        EXPECT_EQ(Fetch(), "command=VemoNum&count=3");
    }
}

}  // namespace
