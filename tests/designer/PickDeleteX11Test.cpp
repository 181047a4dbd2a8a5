// The piece picked last is the piece Delete takes: in a design opened again (moving pieces is off
// there, so a click picks without a press that would drop the pick before it) a wardrobe with
// hinged leaves is picked by its top in the top view, each dialog that pick can open (and 另存为
// by Ctrl+S) is shown and closed or cancelled as a user does, then the bed is clicked and Delete
// pressed: after the question the bed goes and the wardrobe stays. Widened, the wardrobe lays its
// leaves again and stays picked. Gestures and keys come from the X server (XTest); every dialog
// and box is the real one.
#include "designer/CabinetCommandRules.h"
#include "designer/CabinetParamPanel.h"

#include "platform/ui/QtUi.h"
#include "platform/ui/UiBackend.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/X11Gestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace designer::test {
namespace {

using tests::support::PumpEvents;
using tests::support::X11Gestures;

// While it lives, the program's and the library's boxes and dialogs are the real Qt ones.
class RealDialogs {
public:
    RealDialogs()
        : previous(platform::ui::InstallBackend(&platform::ui::QtUiBackend())),
          previousProcess(platform::ui::InstallProcessBackend(&platform::ui::QtUiBackend()))
    {
    }
    ~RealDialogs()
    {
        (void)platform::ui::InstallProcessBackend(previousProcess);
        (void)platform::ui::InstallBackend(previous);
    }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    platform::ui::UiBackend* previous;
    platform::ui::UiBackend* previousProcess;
};

// While it lives, each box, dialog or popup menu that shows is met as a user meets it, with the
// server's clicks and keys: a box is answered 是 (or 确定), a dialog closed with its 关闭 or
// 取消 button (its title bar's close button where it has neither), a menu with Escape, unless a
// one-time answer is given for the next. `met` keeps a box's text, a dialog's title and "menu".
class UserAtDialogs {
public:
    explicit UserAtDialogs(X11Gestures& gestures) : gestures(gestures)
    {
        QObject::connect(&poll, &QTimer::timeout, [this] { MeetShown(); });
        poll.start(50);
    }

    // How the next window shown is answered instead.
    void Once(std::function<void(QWidget&)> answer) { once = std::move(answer); }

    std::vector<std::string> met;

private:
    static QString Plain(QString text) { return text.remove(QLatin1Char('&')).remove(QLatin1Char(' ')); }

    QWidget* Shown() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        // The parameter panel stays beside the view, not modal.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget) && widget->isVisible())
                return widget;
        return nullptr;
    }

    void MeetShown()
    {
        if (busy)
            return;
        QWidget* window = Shown();
        // A window shown again (the parameter panel is kept) is met again.
        if (!window)
            last = nullptr;
        if (!window || window == last || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        busy = true;
        last = window;
        if (once) {
            met.push_back(window->windowTitle().toStdString());
            std::exchange(once, {})(*window);
        } else if (QApplication::activePopupWidget() == window) {
            met.push_back("menu");
            gestures.Key("Escape");
        } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
            met.push_back(box->text().toStdString());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            gestures.Click(yes ? *yes : *box->button(QMessageBox::Ok));
        } else {
            met.push_back(window->windowTitle().toStdString());
            QAbstractButton* close = nullptr;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisible() && (Plain(button->text()) == "关闭" || Plain(button->text()) == "取消"))
                    close = button;
            if (close)
                gestures.Click(*close);
            else
                gestures.CloseButton(window->winId());
        }
        busy = false;
    }

    X11Gestures& gestures;
    std::function<void(QWidget&)> once;
    QTimer poll;
    QPointer<QWidget> last;
    bool busy = false;
};

class PickDeleteX11 : public DesignerX11Fixture {
protected:
    // The design opened again switched moving pieces off in the library, for the process: the
    // tests after this one in it start with it on, as a fresh program does.
    void TearDown() override
    {
        if (form)
            form->Send3dCommand(protocol::CommandMoveObjects, "1");
        DesignerX11Fixture::TearDown();
    }

    // A click of the button on the view point, made by the server; the selection text it gave.
    std::string ServerClick(QPoint at, int button = 1)
    {
        const QPoint global = EngineWindow()->mapToGlobal(at);
        // A user clicks the piece beside the bar, not through it.
        if (form->FormToolBtn->isVisible() && form->FormToolBtn->frameGeometry().contains(global))
            form->FormToolBtn->hide();
        form->FormToolBtn->SelectionText.clear();
        gestures.Click(global, button);
        PumpEvents(150);
        return form->FormToolBtn->SelectionText;
    }

    // A point of the view well inside the piece the test wants, not on its edge: the middle one of
    // the points around the first pick of it that pick it too; a null point when none does.
    QPoint PointInside(const std::function<bool(const std::string& selected)>& wanted, QRect area)
    {
        const QPoint first = PickNode(wanted, area).at;
        if (first.isNull())
            return {};
        std::vector<QPoint> inside;
        for (int y = first.y() - 60; y <= first.y() + 60; y += 10)
            for (int x = first.x() - 60; x <= first.x() + 60; x += 10)
                if (area.contains(x, y) && Click({x, y}) && wanted(form->FormToolBtn->SelectionText))
                    inside.emplace_back(x, y);
        return inside.empty() ? QPoint() : inside[inside.size() / 2];
    }

    // A bar button of the piece picked, clicked by the server.
    void BarButton(const char* name)
    {
        auto* button = form->FormToolBtn->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button && button->isVisible()) << name;
        gestures.Click(*button);
        PumpEvents(300);
    }

    // The pieces the scene holds, from its text saved now.
    struct Pieces {
        int beds = 0;
        int sofas = 0;
        int wardrobes = 0;
        friend bool operator==(const Pieces&, const Pieces&) = default;
    };
    Pieces ScenePieces()
    {
        const std::string path = TempPath("pick-delete-pieces.qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, path);
        const std::string text = ReadText(path);
        return {Occurrences(text, "PartsNumber=B1"), Occurrences(text, "PartsNumber=S1"),
                static_cast<int>(CompositionsOf(text).records.size())};
    }

    X11Gestures gestures;
};

TEST_F(PickDeleteX11, AfterEveryDialogOfAPickTheNextClickIsWhatDeleteTakes)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    // A wardrobe on a long wall, hinged leaves dropped on its front in place of its sliding
    // doors; saved, and opened again. The palette beside the view first: showing it narrows the
    // view.
    form->SButtonCabinet->click();
    PumpEvents(300);
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no wall picked";
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
        dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("两门衣柜")));
        dialog.EditWidth->setValue(1800);
        dialog.ComboPosType->setCurrentIndex(0);
        return platform::ui::ModalResult::Ok;
    });
    Trigger("NCabinetWardrobe");
    {
        tests::support::LibraryDialogAnswerer library;
        library.ConfirmAll();
        const Picked front = PickNode([](const std::string& s) { return SelectsCabinet(s); });
        ASSERT_FALSE(front.text.empty()) << "the wardrobe is not in the view";
        DropFromPalette("柜门\\掩门", "掩门", front.at);
    }
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, TempPath("pick-delete-leaves.qv3d"));
    const SavedCompositions ordered = CompositionsOf(ReadText(TempPath("pick-delete-leaves.qv3d")));
    ASSERT_EQ(ordered.files.size(), 1u);
    ASSERT_GE(Occurrences(ReadText(ordered.files.front()), "GoodsType=\"掩门\""), 1) << "no hinged leaves";
    const std::string design = TempPath("pick-delete.qv3d");
    // The files of an earlier run would be asked about.
    for (const char* name : {"pick-delete.qv3d", "pick-delete.qvd", "pick-delete"})
        std::filesystem::remove_all(TempPath(name));
    SaveSceneLocally(design);
    ASSERT_EQ(form->OpenDesignFile(design), 2);
    PumpEvents(800);
    ASSERT_EQ(ScenePieces(), (Pieces{1, 1, 1}));

    form->Send3dCommand(protocol::CommandTopView, "");
    // The whole view but the map at its top right, a click on which would move the camera.
    const QRect whole = EngineWindow()->rect().adjusted(10, 10, -180, -10);
    const QPoint wardrobe = PointInside([](const std::string& s) { return SelectsCabinet(s); }, whole);
    const QPoint bed = PointInside([](const std::string& s) { return GetKeyValue("PartsNumber", s) == "B1"; }, whole);
    ASSERT_FALSE(wardrobe.isNull() || bed.isNull()) << "the wardrobe or the bed is not in the top view";

    RealDialogs real;
    UserAtDialogs user(gestures);
    const struct {
        const char* what;
        std::function<void()> open;
        std::vector<std::string> met;
        bool barStays;  // a bar button closes the bar before its dialog
    } cases[] = {
        {"柜体参数, 关闭", [&] { Trigger("NCabinetParams"); }, {"柜体参数"}, true},
        {"柜体尺寸, 取消", [&] { Trigger("NCabinetSize"); }, {"柜体尺寸"}, true},
        {"柜体尺寸 wider, 确定",
         [&] {
             user.Once([this](QWidget& dialog) {
                 auto* width = dialog.findChild<QSpinBox*>(QStringLiteral("EditWidth"));
                 auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("ButtonOk"));
                 ASSERT_TRUE(width && ok) << "not the size dialog";
                 width->setValue(2400);
                 gestures.Click(*ok);
             });
             Trigger("NCabinetSize");
         },
         {"柜体尺寸"}, true},
        // Widened, its leaves laid again: the pick stays through a cancel too.
        {"柜体尺寸 of the wider one, 取消", [&] { Trigger("NCabinetSize"); }, {"柜体尺寸"}, true},
        {"Ctrl+S, Escape in 另存为",
         [&] {
             gestures.Focus(form->winId());
             PumpEvents(100);
             user.Once([this](QWidget&) {
                 gestures.KeyUp("Control_L");
                 gestures.Key("Escape");
             });
             gestures.KeyDown("Control_L");
             gestures.Key("s");
         },
         {"另存为"}, true},
        {"物体材质 by Shift and a right click",
         [&] {
             gestures.KeyDown("Shift_L");
             gestures.Click(EngineWindow()->mapToGlobal(wardrobe), 3);
             gestures.KeyUp("Shift_L");
             PumpEvents(300);
         },
         {"物体材质"}, true},
        {"物体颜色, 取消", [&] { Trigger("N3DColor"); }, {"颜色"}, true},
        {"柜体亮度, 取消", [&] { Trigger("NCabinetBrightness"); }, {"背景光亮度"}, true},
        {"替换柜体, 取消", [&] { Trigger("NCabinetReplace"); }, {"打开"}, true},
        {"the bar's 详情", [&] { BarButton("SButtonInfo"); }, {}, false},
        {"the bar's 材料", [&] { BarButton("SButtonMat"); }, {"成组物体不能单独换材料，请用拖拽方式换材料。"}, false},
    };
    // What 柜体参数 shows of the pick: its panel (closed again), or a box that says what it needs.
    const auto cabinetParams = [&] {
        user.met.clear();
        Trigger("NCabinetParams");
        PumpEvents(300);
        return user.met;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = ServerClick(wardrobe);
        ASSERT_TRUE(SelectsCabinet(first)) << "the wardrobe is not picked: " << first;
        user.met.clear();
        c.open();
        PumpEvents(300);
        EXPECT_EQ(user.met, c.met);
        // The pick as it stands: the bar's and the library's the same wardrobe.
        EXPECT_TRUE(SelectsCabinet(form->FormToolBtn->SelectionText)) << form->FormToolBtn->SelectionText;
        EXPECT_EQ(form->FormToolBtn->isVisible(), c.barStays);
        EXPECT_EQ(cabinetParams(), std::vector<std::string>{"柜体参数"}) << "the library lost the pick";

        // The bed alone is picked, and goes after the question.
        EXPECT_EQ(GetKeyValue("PartsNumber", ServerClick(bed)), "B1");
        user.met.clear();
        gestures.Key("Delete");
        PumpEvents(400);
        EXPECT_EQ(user.met, std::vector<std::string>{"你确定要删除物体吗 ?"});
        EXPECT_EQ(ScenePieces(), (Pieces{0, 1, 1}));
        // Nothing is picked now: no bar, and the cabinet's items say what they need.
        EXPECT_FALSE(form->FormToolBtn->isVisible());
        EXPECT_EQ(cabinetParams(), std::vector<std::string>{"请先选择柜体。"});

        form->Send3dCommand(protocol::CommandUndo, "");
        ASSERT_EQ(ScenePieces(), (Pieces{1, 1, 1})) << "the bed did not come back";
    }
}

}  // namespace
}  // namespace designer::test
