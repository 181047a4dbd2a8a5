// The design program's main form on the X server with the built 3D library and the assembled
// program folder, driven as a user drives it: a plan shown in 3D, clicks and picks on the view,
// palette drops, pictures of the view, and a design opened again in a fresh process.
#pragma once

#include "designer/CabinetSizeDialog.h"
#include "designer/PaletteDrag.h"
#include "designer/ReportWindow.h"
#include "designer/Umain.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Upasswordnew.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include "tests/support/Artifact.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TempRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace designer::test {

class DesignerX11Fixture : public testing::Test {
public:
    // The design the automatic backup writes (WriteAutoBackup).
    [[nodiscard]] static std::string BackupDesign()
    {
        return std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd";
    }

    static std::string ReadText(const std::string& path)
    {
        return platform::fs::ReadFile(path).value_or(std::string());
    }

    static int Occurrences(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    // The "ComposeGroup" records of a saved scene text, each up to its wall (whose handle is the
    // saving run's), and the files they name.
    struct SavedCompositions {
        std::vector<std::string> records;
        std::vector<std::string> files;
    };
    static SavedCompositions CompositionsOf(const std::string& sceneText)
    {
        SavedCompositions found;
        for (std::size_t at = sceneText.find("name=ComposeGroup"); at != std::string::npos;
             at = sceneText.find("name=ComposeGroup", at + 1)) {
            const std::string record = sceneText.substr(at, sceneText.find('!', at) - at);
            found.records.push_back(record.substr(0, record.find("&WallNodeID=")));
            found.files.push_back(GetKeyValue("XmlFile", record));
        }
        return found;
    }

    static bool IsLongWall(const std::string& selected)
    {
        return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
    }

    static std::function<bool(const std::string&)> KindIs(std::string kind)
    {
        return [kind](const std::string& selected) { return GetKeyValue("GoodsType", selected) == kind; };
    }

protected:
    void SetUp() override
    {
        UseProgramFolder();
        if (!IsSkipped())
            MakeForm();
    }

    void TearDown() override
    {
        if (form) {
            form->hide();
            form.reset();
        }
        if (previousFolder)
            platform::fs::SetProgramFolder(*previousFolder);
    }

    // Skips the test without an X server; else the assembled program folder as the program's
    // own, for a local member.
    void UseProgramFolder()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        previousFolder = platform::fs::GetProgramFolder();
        platform::fs::SetProgramFolder(PROGRAM_FOLDER);
        CustomerId = "local";
    }

    // The form at the top left of the screen, shown and exposed; `words` as its command line.
    // Its web windows show pages with `browser` when one is given, else with the headless backend;
    // a browser that cannot start (as for root) is never made.
    void MakeForm(StringList words = {}, platform::web::WebViewFactory browser = {}, bool browserCanStart = true)
    {
        form = std::make_unique<TFormMain>(std::move(words));
        if (browser)
            form->UseBrowserEngine(std::move(browser), browserCanStart);
        form->CreateForms();
        form->resize(1200, 820);
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(tests::support::PumpUntilExposed(*form));
    }

    // A plan text imported into the plan editor and shown in 3D, as 三维 does.
    void ShowPlanIn3d(const std::string& plan)
    {
        form->SButtonBuilding->click();
        tests::support::PumpEvents(300);
        form->SetMovieVariable(protocol::movie::ImportQvd, plan);
        tests::support::PumpEvents(300);
        form->SButton3D->click();
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        ASSERT_NE(form->Exchange3d.D3dWindow, 0u);
        tests::support::PumpEvents(500);
    }

    // The bundled sample flat in 3D.
    void ShowFlatIn3d()
    {
        const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        ShowPlanIn3d(*flat);
    }

    // The bundled sample flat in the plan.
    void ShowFlatInThePlan()
    {
        const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        form->SButtonBuilding->click();
        form->SetMovieVariable(protocol::movie::ImportQvd, *flat);
        tests::support::PumpEvents(300);
    }

    [[nodiscard]] QWidget* EngineWindow() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

    // The view's window as the X server shows it now.
    [[nodiscard]] QImage GrabView() const
    {
        tests::support::PumpEvents(200);
        QGuiApplication::sync();
        return form->screen()->grabWindow(static_cast<WId>(form->Exchange3d.D3dWindow)).toImage();
    }

    // The view drawn at its window's size (5100), as the X server shows it.
    [[nodiscard]] QImage View() const
    {
        form->Send3dCommand(protocol::CommandResizeView, "width=" + platform::text::FormatInt(EngineWindow()->width())
                                                          + "&height=" + platform::text::FormatInt(EngineWindow()->height()));
        return GrabView();
    }

    // The view from the initial camera (4213), as the X server shows it.
    [[nodiscard]] QImage InitialView() const
    {
        form->Send3dCommand(protocol::CommandInitialView, "");
        return GrabView();
    }

    // The picture the library saves of its view (5156) at the path, read back; null when none.
    [[nodiscard]] QImage SavedView(const std::string& path) const
    {
        form->Send3dCommand(protocol::CommandViewPictureFile, path);
        return QImage(QString::fromStdString(path));
    }

    // The saved view without the toolbar a pick shows at the cursor, after one more frame,
    // under the program folder's temp folder.
    [[nodiscard]] QImage TempView(const std::string& name) const
    {
        form->FormToolBtn->hide();
        form->Send3dCommand(4000, "");  // a command without a case: one frame
        tests::support::PumpEvents(100);
        return SavedView(TempPath(name));
    }

    // The view as a picture, without the toolbar a pick shows at the cursor; kept as an artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name) const
    {
        const QImage picture = TempView(name + ".png");
        EXPECT_TRUE(picture.save(tests::support::Artifact(QString::fromStdString(name + ".png"))));
        return picture;
    }

    // Where the map inset (162 x 122, top right of the view) shows the wooden floors of the two
    // rooms (plan x 0 to 350, y 0 to 150); empty when it shows none. The inset is kept as the
    // artifact when one is named.
    QRect MapFloors(const char* artifact = nullptr)
    {
        const QImage frame = View();
        const QImage map = frame.copy(frame.width() - 162, 0, 162, 122);
        if (artifact) {
            EXPECT_TRUE(map.save(tests::support::Artifact(QString::fromUtf8(artifact))));
        }
        int left = map.width(), right = -1, top = map.height(), bottom = -1;
        for (int y = 4; y < map.height() - 4; ++y)
            for (int x = 4; x < map.width() - 4; ++x) {
                const QRgb p = map.pixel(x, y);
                if (!(qRed(p) > qBlue(p) + 30 && qRed(p) > qGreen(p) + 10))
                    continue;  // not the floors' wood
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (right < left)
            return {};
        return QRect(QPoint(frame.width() - 162 + left, top), QPoint(frame.width() - 162 + right, bottom));
    }

    // The view point of a plan point (plan units) in the map, from the floors' extent there.
    static QPoint MapPoint(const QRect& floors, double planX, double planY)
    {
        return QPoint(floors.left() + static_cast<int>(planX / 350.0 * floors.width()),
                      floors.top() + static_cast<int>(planY / 150.0 * floors.height()));
    }

    [[nodiscard]] static std::string TempPath(const std::string& name)
    {
        return std::string(PROGRAM_FOLDER) + "/temp/" + name;
    }

    // A click on the view (left Shift or left Ctrl held when asked, by X11's key codes, which the
    // library tells from the right ones); whether it selected a node.
    bool Click(QPoint at, Qt::MouseButton button = Qt::LeftButton, bool leftShift = false, bool leftControl = false)
    {
        QWidget* view = EngineWindow();
        if (!view) {
            ADD_FAILURE() << "no view";
            return false;
        }
        form->FormToolBtn->SelectionText.clear();
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (leftShift)
            modifiers |= Qt::ShiftModifier;
        if (leftControl)
            modifiers |= Qt::ControlModifier;
        const auto key = [view](QEvent::Type type, int key, quint32 code, Qt::KeyboardModifiers held) {
            QKeyEvent event(type, key, held, code, 0, 0);
            QApplication::sendEvent(view, &event);
        };
        if (leftShift)
            key(QEvent::KeyPress, Qt::Key_Shift, 50, modifiers);
        if (leftControl)
            key(QEvent::KeyPress, Qt::Key_Control, 37, modifiers);
        const QPointF point(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), button, button, modifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), button, Qt::NoButton, modifiers);
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
        if (leftControl)
            key(QEvent::KeyRelease, Qt::Key_Control, 37, modifiers & ~Qt::ControlModifier);
        if (leftShift)
            key(QEvent::KeyRelease, Qt::Key_Shift, 50, Qt::NoModifier);
        tests::support::PumpEvents(20);
        return !GetKeyValue("NodeID", form->FormToolBtn->SelectionText).empty();
    }

    // Clicks over the area of the view (by default all but its top and edges), as a user picks,
    // in a grid of the columns and rows asked (finer for a thin target), until the selection is a
    // node the test wants: its selection text and where it was clicked, or an empty text.
    struct Picked {
        std::string text;
        QPoint at;
    };
    Picked PickNode(const std::function<bool(const std::string& selected)>& wanted, QRect area = {},
                    QSize grid = {24, 12})
    {
        QWidget* view = EngineWindow();
        if (!view)
            return {};
        if (area.isEmpty())
            area = QRect(QPoint(20, view->height() / 5), QPoint(view->width() - 20, view->height() * 9 / 10));
        const int stepY = std::max(area.height() / grid.height(), 4);
        const int stepX = std::max(area.width() / grid.width(), 4);
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX) {
                if (!Click({x, y}))
                    continue;
                const std::string selected = form->FormToolBtn->SelectionText;
                if (wanted(selected))
                    return {selected, {x, y}};
            }
        return {};
    }

    // An element of the 定制产品 palette's folder dragged onto the view at a point of it.
    void DropFromPalette(const char* folder, const char* caption, QPoint at)
    {
        form->SButtonCabinet->click();
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findData(QString::fromUtf8(folder)));
        tests::support::PumpEvents(100);
        ASSERT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(caption), Qt::MatchExactly).isEmpty()) << caption;
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(EngineWindow()->mapToGlobal(at)));
        tests::support::PumpEvents(300);
    }

    // "整体衣柜..." from the 定制 menu, answered with the bundled open wardrobe of the width at the
    // picked wall; `more` sets the dialog's other fields first.
    void OrderOpenWardrobe(int width = 2400, const std::function<void(WardrobeDialog&)>& more = {})
    {
        ui.AnswerModal([width, more](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
            dialog.EditWidth->setValue(width);
            dialog.EditDistance->setValue(0);
            dialog.ComboPosType->setCurrentIndex(0);
            if (more)
                more(dialog);
            return platform::ui::ModalResult::Ok;
        });
        Trigger("NCabinetWardrobe");
    }

    // 清单 on a desktop where xdg-open finds no program for web pages: the report shows in the
    // program's own window, which this waits for.
    void ReportWithoutDesktopBrowser()
    {
        tests::support::TempFolder bin;
        const std::filesystem::path xdgOpen = bin.Path() / "xdg-open";
        ASSERT_TRUE(platform::fs::WriteFile(xdgOpen.string(), "#!/bin/sh\nexit 3\n"));
        std::filesystem::permissions(xdgOpen, std::filesystem::perms::owner_all);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(bin.Path().string() + ":") + path);
        form->SButtonReport->click();
        tests::support::PumpUntil([this] { return form->FormReport && form->FormReport->isVisible(); });
        qputenv("PATH", path);
    }

    // A menu item of the form, by its name, chosen.
    void Trigger(const char* name)
    {
        QAction* item = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        tests::support::PumpEvents(300);
    }

    // The answer of "柜体尺寸...": its fields as `fill` leaves them, then 确定 as a user presses it
    // (the dialog sends the sizes and closes, or stays open after a refusal and is cancelled).
    void AnswerCabinetSize(std::function<void(CabinetSizeDialog&)> fill)
    {
        ui.AnswerModal([fill = std::move(fill)](QDialog& shown) {
            auto& dialog = dynamic_cast<CabinetSizeDialog&>(shown);
            fill(dialog);
            dialog.ButtonOk->click();
            return dialog.isVisible() ? platform::ui::ModalResult::Cancel : platform::ui::ModalResult::Ok;
        });
    }

    // What the library told the user (its message boxes, recorded) while the action ran.
    static std::string ToldWhile(const std::function<void()>& action)
    {
        qputenv(platform::ui::RecordUiVariable, "1");
        testing::internal::CaptureStderr();
        action();
        std::string told = testing::internal::GetCapturedStderr();
        qunsetenv(platform::ui::RecordUiVariable);
        return told;
    }

    // Fails the test for each message box the program showed.
    void ExpectNoMessages() const
    {
        for (const std::string& text : ui.MessageTexts())
            ADD_FAILURE() << "unexpected message: " << text;
    }

    // Saves the scene locally as `file`: the save confirms itself with the file's path and says
    // nothing else. Messages shown before it fail the test as ExpectNoMessages would.
    void SaveSceneLocally(const std::string& file)
    {
        ExpectNoMessages();
        ui.ClearRecords();
        ui.AnswerFileDialog(file);
        ASSERT_TRUE(form->SaveLocalData(3));
        const std::vector<std::string> told = ui.MessageTexts();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with("数据文件已保存：")) << told[0];
        EXPECT_TRUE(told[0].ends_with(std::filesystem::path(file).filename().string())) << told[0];
        ui.ClearRecords();
    }

    // Fails the test for each message box, dialog or menu the program showed.
    void ExpectNothingShown() const
    {
        for (const auto& record : ui.Records())
            ADD_FAILURE() << "unexpected message: " << record.message.text;
    }

    // What the fresh process is to write of the design it opens: the scene text (5166) and the
    // view's picture from the design's own camera; the top view's picture when named; with
    // `report` its 清单 (ReportPage). With `switchViews` it first goes to 平面 and back to 三维,
    // and saves the design in place afterwards.
    struct Reopened {
        std::string scene;
        std::string picture;
        std::string topPicture;
        bool report = false;
        bool switchViews = false;
    };
    // The design file opened by this test program again, in a fresh process (ReopenedDesign);
    // fails the test when it does not finish cleanly.
    static void ReopenInFreshProcess(const std::string& design, const Reopened& written)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESIGNER_REOPEN_DESIGN", QString::fromStdString(design));
        environment.insert("DESIGNER_REOPEN_SAVE", QString::fromStdString(written.scene));
        environment.insert("DESIGNER_REOPEN_PICTURE", QString::fromStdString(written.picture));
        environment.insert("DESIGNER_REOPEN_TOP", QString::fromStdString(written.topPicture));
        if (written.report)
            environment.insert("DESIGNER_REOPEN_REPORT", "1");
        if (written.switchViews)
            environment.insert("DESIGNER_REOPEN_SWITCH", "1");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ReopenedDesign.*"});
        ASSERT_TRUE(child.waitForFinished(180000));
        // The error stream carries what a sanitizer found in the child.
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                       << child.readAllStandardError().toStdString();
    }

    // The automatic backup opened in a fresh process, its picture kept as an artifact: the scene
    // text it saves again.
    static std::string ReopenedBackup(const std::string& name)
    {
        const std::string scene = TempPath(name + ".qv3d");
        const std::string picture = TempPath(name + ".png");
        ReopenInFreshProcess(BackupDesign(), {scene, picture, {}});
        const QImage shown(QString::fromStdString(picture));
        EXPECT_FALSE(shown.isNull());
        EXPECT_TRUE(shown.save(tests::support::Artifact(QString::fromStdString(name + ".png"))));
        return ReadText(scene);
    }

    // The product report (清单) written last, UTF-8.
    [[nodiscard]] static std::string ReportPage()
    {
        return platform::text::GbkToUtf8(ReadText(std::string(PROGRAM_FOLDER) + "/report/report.htm")).text;
    }

    // 清单 pressed, the report written without a window or browser to show it in: its page.
    [[nodiscard]] std::string QuietReport()
    {
        (void)platform::fs::DeleteFile(std::string(PROGRAM_FOLDER) + "/report/report.htm");
        form->OpenDocument = [](const std::string&) { return true; };
        form->SButtonReport->click();
        tests::support::PumpEvents(300);
        return ReportPage();
    }

    // The rows of a report page: the cells of each "<tr>" (the product rows have nine, the
    // total's two).
    static std::vector<std::vector<std::string>> ReportRows(const std::string& page)
    {
        std::vector<std::vector<std::string>> rows;
        constexpr std::string_view cellStart = "<td class='tbox01'>";
        for (std::size_t at = page.find("<tr><td"); at != std::string::npos; at = page.find("<tr><td", at + 1)) {
            std::vector<std::string> cells;
            const std::size_t end = page.find("</tr>", at);
            for (std::size_t cell = page.find(cellStart, at); cell < end; cell = page.find(cellStart, cell + 1)) {
                const std::size_t from = cell + cellStart.size();
                cells.push_back(page.substr(from, page.find("</td>", from) - from));
            }
            rows.push_back(cells);
        }
        return rows;
    }

    tests::support::TempRegistry settings;
    platform::ui::ScriptedUi ui;
    std::optional<std::string> previousFolder;
    std::unique_ptr<TFormMain> form;
};

}  // namespace designer::test
