// One frame per action: over every action a user can take on the furnished flat with a piece
// picked (each command of the tables, each context-menu entry, each key alone and with Ctrl or
// Shift, the mouse's gestures), with the dialogs cancelled and agreed to, a second frame comes only
// after something shown between them (a question, a notice, a dialog, a picture of the window
// taken), never a handler's own frame followed by the common one.
#include "FurnishedScene.h"

#include "lib3d/frame/viewer/WindowPictureSource.h"
#include "quvavr/FrameOverlay.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lib3d;
using namespace lib3d::test;

// Paints nothing; tells of each frame the view draws.
class FrameTeller final : public quvavr::FrameOverlay {
public:
    explicit FrameTeller(std::function<void()> framed) : framed(std::move(framed)) {}
    void Begin(irr::core::dimension2du) override { framed(); }
    void DrawText(irr::core::position2di, std::string_view, const quvavr::OverlayFont&, irr::video::SColor) override {}
    void DrawArrowLine(irr::core::position2di, irr::core::position2di, float, irr::video::SColor) override {}
    void DrawImage(irr::core::position2di, const QImage&) override {}
    void End(irr::video::IVideoDriver&) override {}

private:
    std::function<void()> framed;
};

class CommandFramesTableTest : public FurnishedScene {
protected:
    void SetUp() override
    {
        FurnishedScene::SetUp();
        // A frame drawn while a form is up is the form's, as the user works in it (a colour
        // tried, the form moved over the view).
        Controller().SetFrameOverlay(std::make_unique<FrameTeller>([this] { Happened(ShowsForm() ? 'f' : 'F'); }));
    }

    void Acting() override
    {
        seen.clear();
        asked = 0;
    }

    // What the action showed since the last frame or picture ('A' each), then what happened.
    void Happened(char what)
    {
        for (; asked < Asked(); ++asked)
            seen += 'A';
        seen += what;
    }

    // The actions (with the wardrobe picked, all but the keys) that drew two frames with nothing
    // shown between them, each with what it drew and showed; how many drew a frame at all.
    std::vector<std::string> DoubleFrames(Picked picked, DialogAnswers answers, int& framing)
    {
        std::vector<std::string> doubled;
        std::string noted = Revision();
        bool furnishFirst = false;
        for (const ViewAction& action : ViewActions()) {
            if (picked == Picked::Wardrobe && action.kind == ViewAction::Kind::Key)
                continue;
            SCOPED_TRACE(action.Name());
            if (!PickFor(picked, furnishFirst, [&] { noted = Revision(); }))
                break;
            Run(action, answers == DialogAnswers::Accept ? NamingThePickedPiece() : std::string(), answers);
            if (seen.find("FF") != std::string::npos)
                doubled.push_back(action.Name() + ": " + seen);
            framing += seen.find('F') != std::string::npos ? 1 : 0;
            // The flat furnished again after an action that changed it.
            furnishFirst = Revision() != noted;
        }
        return doubled;
    }

    // 'F' a frame, 'f' one of a form, 'A' a box, dialog, form or menu shown, 'P' a picture taken.
    std::string seen;
    std::size_t asked = 0;
    ScopedWindowPictureSource pictures{[this](int width, int height) {
        Happened('P');
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture;
    }};
};

// The counts say that the actions reach the view: most draw their frame.
TEST_F(CommandFramesTableTest, TheSofaPickedAndEveryDialogCancelled)
{
    int framing = 0;
    EXPECT_EQ(DoubleFrames(Picked::Sofa, DialogAnswers::Cancel, framing), std::vector<std::string>{});
    EXPECT_GE(framing, 250);
}

TEST_F(CommandFramesTableTest, TheSofaPickedAndEveryDialogAgreedTo)
{
    int framing = 0;
    EXPECT_EQ(DoubleFrames(Picked::Sofa, DialogAnswers::Accept, framing), std::vector<std::string>{});
    EXPECT_GE(framing, 250);
}

TEST_F(CommandFramesTableTest, TheWardrobePickedAndEveryDialogCancelled)
{
    int framing = 0;
    EXPECT_EQ(DoubleFrames(Picked::Wardrobe, DialogAnswers::Cancel, framing), std::vector<std::string>{});
    EXPECT_GE(framing, 160);
}

TEST_F(CommandFramesTableTest, TheWardrobePickedAndEveryDialogAgreedTo)
{
    int framing = 0;
    EXPECT_EQ(DoubleFrames(Picked::Wardrobe, DialogAnswers::Accept, framing), std::vector<std::string>{});
    EXPECT_GE(framing, 160);
}

}  // namespace
