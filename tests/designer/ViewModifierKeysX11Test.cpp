// A click in the 3D view means the modifier keys the keyboard holds at that click. A Ctrl or Shift
// let go while another window had the keyboard (另存为 opened by Ctrl+S, the form's menu, the view's
// context menu, 物体材质) does not stay held in the view: the clicks after it pick one piece each,
// and a right-click opens the context menu, not 物体材质. Gestures and keys come from the X server
// (XTest), as a user's do; the dialogs are the real ones, closed with Escape.
#include "platform/ui/QtUi.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;
using tests::support::X11Gestures;

// File dialogs and modal forms shown for real, in this program and in the 3D library, so that
// they take the keyboard from the view; message boxes are recorded as the scripted ones are.
class ShowingUi : public platform::ui::RecordingUi {
public:
    ShowingUi()
        : previous(platform::ui::InstallBackend(this)), previousProcess(platform::ui::InstallProcessBackend(this))
    {
    }
    ~ShowingUi() override
    {
        (void)platform::ui::InstallProcessBackend(previousProcess);
        (void)platform::ui::InstallBackend(previous);
    }
    ShowingUi(const ShowingUi&) = delete;
    ShowingUi& operator=(const ShowingUi&) = delete;

    std::optional<platform::ui::FileDialogResult> ShowFileDialog(const platform::ui::FileDialogRequest& request) override
    {
        return platform::ui::QtUiBackend().ShowFileDialog(request);
    }
    platform::ui::ModalResult ShowModal(QDialog& dialog) override
    {
        return platform::ui::QtUiBackend().ShowModal(dialog);
    }

private:
    platform::ui::UiBackend* previous;
    platform::ui::UiBackend* previousProcess;
};

// While it lives, each window that takes the keyboard from the view (a modal dialog or a popup
// menu) is met as a user meets it: the key held is let go while it shows, then Escape closes it.
// It keeps what each was: "menu" for a popup, else the dialog's title.
class KeyboardTakers {
public:
    explicit KeyboardTakers(X11Gestures& gestures) : gestures(gestures)
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { MeetShown(); });
        poll.start(50);
    }

    const char* held = nullptr;  // the key to let go in the next window, by its X name
    std::vector<std::string> shown;

private:
    void MeetShown()
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* window = popup ? popup : QApplication::activeModalWidget();
        if (!window) {
            met = false;
            return;
        }
        if (met || busy || !window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        busy = met = true;
        shown.push_back(popup ? std::string("menu") : window->windowTitle().toStdString());
        // A popup has the keyboard grabbed already; a dialog gets it as a window manager gives it.
        if (!popup)
            gestures.Focus(window->winId());
        if (held) {
            gestures.KeyUp(held);
            held = nullptr;
        }
        gestures.Key("Escape");
        busy = false;
    }

    X11Gestures& gestures;
    QTimer poll;
    bool met = false;
    bool busy = false;
};

class ViewModifierKeysX11 : public DesignerX11Fixture {
protected:
    // A click of the button on the view point, made by the server, with the object bar out of its
    // way; the selection text the program got from it.
    std::string ServerClick(QPoint at, int button = 1)
    {
        form->FormToolBtn->hide();
        form->FormToolBtn->SelectionText.clear();
        gestures.Click(EngineWindow()->mapToGlobal(at), button);
        PumpEvents(150);
        return form->FormToolBtn->SelectionText;
    }

    // The view has the keyboard, as after a click on it whose bar the user moved away from.
    void KeyboardToTheView()
    {
        form->FormToolBtn->hide();
        gestures.Focus(form->winId());
        PumpEvents(100);
        ASSERT_EQ(QApplication::focusWidget(), EngineWindow());
    }

    static bool Is(const std::string& selected, const char* partsNumber)
    {
        return GetKeyValue("PartsNumber", selected) == partsNumber;
    }

    X11Gestures gestures;
};

TEST_F(ViewModifierKeysX11, AModifierLetGoInAnotherWindowIsNotHeldAtTheNextClicks)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    const QPoint bed = PickNode([](const std::string& s) { return Is(s, "B1"); }).at;
    const QPoint sofa = PickNode([](const std::string& s) { return Is(s, "S1"); }).at;
    const QPoint floor = PickNode([](const std::string& s) { return GetKeyValue("nodetype", s) == "1"; }).at;
    ASSERT_FALSE(bed.isNull() || sofa.isNull() || floor.isNull()) << "the flat's bed, sofa or floor is not in view";

    ShowingUi showing;
    KeyboardTakers takers(gestures);
    QMenuBar* menus = form->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    const QPoint firstMenu = menus->mapToGlobal(menus->actionGeometry(menus->actions().front()).center());

    const struct {
        const char* what;
        const char* key;
        std::function<void()> interrupt;  // with the key held in the view
        const char* taker;                // what took the keyboard
        int firstButton;                  // of the click on the sofa
    } cases[] = {
        {"Ctrl+S, Escape in 另存为", "Control_L", [&] { gestures.Key("s"); }, "另存为", 1},
        {"Ctrl held while the form's menu opens", "Control_L", [&] { gestures.Click(firstMenu); }, "menu", 1},
        {"Ctrl held while the context menu opens", "Control_L", [&] { (void)ServerClick(bed, 3); }, "menu", 1},
        {"Shift held while 物体材质 opens", "Shift_L", [&] { (void)ServerClick(bed, 3); }, "物体材质", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Is(ServerClick(bed), "B1")) << "the bed is not picked";
        KeyboardToTheView();
        takers.shown.clear();
        takers.held = c.key;
        gestures.KeyDown(c.key);
        c.interrupt();
        PumpEvents(200);
        ASSERT_EQ(takers.shown, std::vector<std::string>{c.taker});
        ASSERT_EQ(takers.held, nullptr);

        // The sofa alone: picked by a left click; by a right click its context menu opens.
        takers.shown.clear();
        const std::string picked = ServerClick(sofa, c.firstButton);
        if (c.firstButton == 1)
            EXPECT_TRUE(Is(picked, "S1")) << picked;
        else
            EXPECT_EQ(takers.shown, std::vector<std::string>{"menu"});
        // The floor alone, with its own bar.
        const std::string floorPicked = ServerClick(floor);
        EXPECT_EQ(GetKeyValue("nodetype", floorPicked), "1") << floorPicked;
        EXPECT_TRUE(form->FormToolBtn->isVisible());
    }
    EXPECT_TRUE(showing.MessageTexts().empty());
}

}  // namespace
}  // namespace designer::test
