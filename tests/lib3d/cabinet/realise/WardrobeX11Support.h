// What the wardrobe tests through the library's exports share: the library's window on a
// program folder with the bundled cabinet templates, the planned wardrobe of the sample flat,
// commands with their text buffer, the host's pending text, frames, clicks, artifacts and counts.
#pragma once

#include "platform/win/WindowHandle.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lib3d::test {

// The bundled two-door wardrobe in the sample flat's main bedroom, as a plan record.
inline constexpr const char* kPlannedWardrobe =
    "name=整体衣柜#1&qv2dname=主卧衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
    "&xpos=50&ypos=0&zpos=0&width=90&length=30&zheight=2400&rot=0";

// A command with its text; the library writes into the buffer, so it is never empty.
inline int LibraryCommand(int id, std::string text = {})
{
    text.resize(std::max<std::size_t>(text.size(), 1));
    return Quva3d().MainCommand(id, text.data());
}

// The host's pending text (command 5001).
inline std::string PendingHostText()
{
    std::string buffer(64000, '\0');
    (void)Quva3d().MainCommand(5001, buffer.data());
    return buffer.c_str();
}

// A file in the test's artifacts folder, which is made when missing.
inline std::filesystem::path WardrobeArtifact(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder / name;
}

inline int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The library's next frame in its window over `panel`, once the window server has one to give.
inline QImage NextLibraryFrame(QWidget& panel, std::uint64_t window)
{
    QImage frame;
    (void)tests::support::PumpUntil([&] {
        panel.raise();
        (void)LibraryCommand(4000);  // a command without a case: one frame
        QGuiApplication::sync();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        frame = panel.screen()->grabWindow(static_cast<WId>(window)).toImage();
        return !frame.isNull();
    });
    return frame;
}

// The library's 3D window (CreateD3dNew) over a 640 x 480 panel on the X server, on a program
// folder with the sample media and models, the bundled cabinet templates and sections.
class WardrobeX11Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(Quva3d().Complete());
        ASSERT_TRUE(tests::support::FillCabinetProgramFolder(folder));
        panel = std::make_unique<QWidget>();
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {640, 480}));
        window = Quva3d().CreateD3dNew(platform::win::HandleOf(panel.get()), folder.Path().c_str(), 0);
        ASSERT_NE(window, 0u);
    }

    [[nodiscard]] QWidget* View() const { return QWidget::find(static_cast<WId>(window)); }

    // The library's next frame in its window, once the window server has one to give; saved as
    // the artifact when one is named.
    QImage Frame(const std::string& artifact = {})
    {
        const QImage frame = NextLibraryFrame(*panel, window);
        if (!artifact.empty()) {
            EXPECT_TRUE(frame.save(QString::fromStdString(WardrobeArtifact(artifact).string())));
        }
        return frame;
    }

    // A mouse event on the library's window.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* view = View();
        ASSERT_NE(view, nullptr);
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(view, &event);
    }

    // The mouse moved to the point, pressed and let go there.
    void Click(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, modifiers);
        Send(QEvent::MouseButtonPress, at, button, button, modifiers);
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }

    // The node of that name picked in the library's name picker (scene command 4210), as a user
    // does; the picker pictured first when a file is named.
    void SelectByName(const char* name, const std::filesystem::path& picture = {})
    {
        bool shown = false;
        tests::support::LibraryDialogAnswerer library;
        library.Once([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>("1007");
            if (dialog.objectName() != QLatin1String("CSelectByNameDlg") || !list)
                return false;
            shown = true;
            if (!picture.empty())
                (void)dialog.grab().save(QString::fromStdString(picture.string()));
            const QList<QListWidgetItem*> found = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
            EXPECT_FALSE(found.isEmpty()) << name;
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("选定"))
                    button->click();
            return true;
        });
        (void)LibraryCommand(4210);
        EXPECT_TRUE(shown) << name;
    }

    tests::support::TempProgramFolder folder;
    std::unique_ptr<QWidget> panel;
    std::uint64_t window = 0;
};

}  // namespace lib3d::test
