// The Qt backend is in charge when a QApplication runs, and builds its boxes and dialogs as the
// request says. Nothing here is executed modally but one dialog that closes itself: the others
// are built and inspected only.
#include "platform/ui/ChineseLanguage.h"
#include "platform/ui/QtFontChooser.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QAbstractProxyModel>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>

namespace platform::ui {
namespace {

TEST(QtUi, IsTheBackendUnlessAScriptIsInstalled)
{
    EXPECT_EQ(&CurrentBackend(), &QtUiBackend());
    {
        ScriptedUi ui;
        EXPECT_EQ(&CurrentBackend(), static_cast<UiBackend*>(&ui));
    }
    EXPECT_EQ(&CurrentBackend(), &QtUiBackend());
}

// A script that reaches the process is what a copy of this layer without one of its own (the 3D
// library's) finds too; it goes with the script.
TEST(QtUi, AScriptReachingTheProcessServesEveryCopy)
{
    {
        ScriptedUi ui(ScriptedUi::Reach::Process);
        UiBackend* own = InstallBackend(nullptr);  // this copy as the library's sees itself
        EXPECT_EQ(&CurrentBackend(), static_cast<UiBackend*>(&ui));
        static_cast<void>(InstallBackend(own));
    }
    UiBackend* own = InstallBackend(nullptr);
    EXPECT_EQ(&CurrentBackend(), &QtUiBackend());
    static_cast<void>(InstallBackend(own));
}

TEST(QtUi, MessageBoxButtonsTextsAndDefaults)
{
    const auto box = CreateMessageBox(
        {"你确定要删除物体吗 ?", "操作提示：", Icon::Question, Buttons::YesNoCancel, DefaultButton::Second, 0}, nullptr);
    EXPECT_EQ(box->windowTitle(), "操作提示：");
    EXPECT_EQ(box->text(), "你确定要删除物体吗 ?");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "是(&Y)");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "否(&N)");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "取消");
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));

    box->button(QMessageBox::No)->click();
    EXPECT_EQ(AnswerOf(*box, Buttons::YesNoCancel), Answer::No);

    const auto notice = CreateMessageBox({"数据文件没有找到。", "", Icon::Information, Buttons::Ok,
                                          DefaultButton::Third, 0},
                                         nullptr);
    EXPECT_EQ(notice->windowTitle(), QGuiApplication::applicationDisplayName());
    // A short text does not make the box too narrow for its title.
    const auto shortText = CreateMessageBox(
        {"好", "Rolvenk智能家居设计——软件提示——操作提示", Icon::Information, Buttons::Ok, DefaultButton::First, 0},
        nullptr);
    shortText->show();
    EXPECT_GT(shortText->width(), shortText->fontMetrics().horizontalAdvance(shortText->windowTitle()) + 100);
    shortText->hide();
    // A box asked without an icon (ShowMessage) shows the notice's.
    EXPECT_EQ(CreateMessageBox({"已保存。", "", Icon::None, Buttons::Ok, DefaultButton::First, 0}, nullptr)->icon(),
              QMessageBox::Information);
    EXPECT_EQ(notice->button(QMessageBox::Ok)->text(), "确定");
    EXPECT_EQ(AnswerOf(*notice, Buttons::Ok), Answer::Ok);  // closed without a click

    // A default button beyond the last falls back to the first, as on Windows.
    const auto question = CreateMessageBox({"是否继续？", "软件提示", Icon::Question, Buttons::YesNo,
                                            DefaultButton::Third, 0},
                                           nullptr);
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
    EXPECT_EQ(question->escapeButton(), question->button(QMessageBox::No));
}

TEST(QtUi, DialogParentIsTheOwnersWindow)
{
    QWidget form;
    QWidget panel(&form);
    EXPECT_EQ(DialogParent(platform::win::HandleOf(&panel)), &form);
    EXPECT_EQ(DialogParent(0), QApplication::activeWindow());
}

TEST(QtUi, FileDialogFromVclRequest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("images"));
    const std::string windowsStyle = folder.path().toStdString() + "\\images";

    QFileDialog dialog;
    ConfigureFileDialog(dialog, {FileDialogKind::Save, "", "bmp|*.bmp|png|*.png|tga|*.tga", 2, windowsStyle,
                                 "客厅.png", "bmp", 0});
    EXPECT_EQ(dialog.windowTitle(), "另存为");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(dialog.nameFilters().size(), 3);
    EXPECT_EQ(dialog.nameFilters().value(1), "png (*.[pP][nN][gG])");
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(folder.path() + "/images").absolutePath());

    const FileDialogResult result = FileDialogResultOf(dialog);
    EXPECT_EQ(result.filterIndex, 2);
    EXPECT_EQ(QFileInfo(QString::fromStdString(result.fileName)).fileName(), "客厅.png");

    QFileDialog open;
    ConfigureFileDialog(open, {FileDialogKind::OpenPicture, "选择贴图", "图像文件 (*.jpg)|*.jpg", 7, "", "", "", 0});
    EXPECT_EQ(open.windowTitle(), "选择贴图");
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(FileDialogResultOf(open).filterIndex, 1);  // out of range: the first filter
}

// The environment here names no language (LANG=C): the dialog still speaks Chinese, its sizes
// and modified dates included, which Qt's file model would write in the environment's locale,
// and its columns are wide enough for them.
TEST(QtUi, FileDialogSpeaksChineseWhateverTheEnvironment)
{
    UseChineseLanguage(*QCoreApplication::instance());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
    const struct {
        const char* name;
        qint64 bytes;
        const char* size;
    } files[] = {{"plan.qvd", 975, "975 字节"}, {"room.cfd", 65000, "63.5 KB"}, {"big.qv3d", 1500000, "1.4 MB"}};
    for (const auto& f : files) {
        QFile file(folder.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(f.bytes));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QFileDialog dialog;
    ConfigureFileDialog(dialog, {FileDialogKind::Open, "", "", 1, folder.path().toStdString(), "", "", 0});
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    const QTreeView* tree = dialog.findChild<QTreeView*>("treeView");
    const QAbstractItemModel* view = tree->model();
    ASSERT_NE(view, nullptr);
    // The model reads the folder in the background; the deadline only ends a hung run.
    const QDeadlineTimer deadline(10000);
    const auto entryOf = [&](const char* name) {
        const QModelIndex root = tree->rootIndex();
        for (int row = 0; row < view->rowCount(root); ++row)
            if (view->index(row, 0, root).data().toString() == name)
                return view->index(row, 0, root);
        return QModelIndex();
    };
    while (view->rowCount(tree->rootIndex()) < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QModelIndex entry = entryOf("plan.qvd");
    ASSERT_TRUE(entry.isValid());
    EXPECT_EQ(entry.siblingAtColumn(2).data().toString(), "QVD 文件");
    EXPECT_EQ(entry.siblingAtColumn(3).data().toString(), "2024/3/5 14:07");
    EXPECT_EQ(view->headerData(3, Qt::Horizontal).toString(), "修改日期");
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);

    // Each size and date fits its column beside the item's margins: nothing is cut to "…".
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QModelIndex file = entryOf(f.name);
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(file.siblingAtColumn(1).data().toString(), QString::fromUtf8(f.size));
        for (const int column : {1, 2, 3}) {
            const QString text = file.siblingAtColumn(column).data().toString();
            EXPECT_GE(tree->header()->sectionSize(column), tree->fontMetrics().horizontalAdvance(text) + margins)
                << text.toStdString();
        }
    }
}

TEST(QtUi, FontChooserKeepsTheRequestAndTakesChanges)
{
    // "黑体" is drawn with a substitute here; the name stays unless the user picks a family.
    const FontSpec initial{"黑体", 14, true, true, false, true, Rgb{10, 20, 30}};
    FontChooser chooser(initial, nullptr);
    EXPECT_EQ(chooser.Font(), initial);

    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    chooser.familyBox->setCurrentFont(QFont(families.last()));
    chooser.styleBox->setCurrentIndex(0);  // 常规
    chooser.sizeBox->setCurrentText("9");
    chooser.underlineBox->setChecked(true);
    chooser.SetColor(Rgb{255, 0, 0});
    const FontSpec chosen = chooser.Font();
    EXPECT_EQ(chosen.name, chooser.familyBox->currentFont().family().toStdString());
    EXPECT_NE(chosen.name, "黑体");
    EXPECT_EQ(chosen.size, 9);
    EXPECT_FALSE(chosen.bold);
    EXPECT_FALSE(chosen.italic);
    EXPECT_TRUE(chosen.underline);
    EXPECT_TRUE(chosen.strikeOut);
    EXPECT_EQ(chosen.color, (Rgb{255, 0, 0}));
}

// A form shown while the program waits (a notice in the middle of building a scene) takes the
// arrow; the wait cursor comes back after it, and without one nothing changes.
TEST(QtUi, AFormShownWhileTheProgramWaitsHasTheArrow)
{
    const auto pointerDuring = [] {
        QDialog form;
        std::optional<Qt::CursorShape> seen;
        QTimer::singleShot(0, &form, [&] {
            const QCursor* shown = QGuiApplication::overrideCursor();
            seen = shown ? shown->shape() : Qt::BitmapCursor;  // Bitmap: none set
            form.accept();
        });
        EXPECT_EQ(QtUiBackend().ShowModal(form), ModalResult::Ok);
        return seen.value_or(Qt::BlankCursor);
    };
    EXPECT_EQ(pointerDuring(), Qt::BitmapCursor);
    {
        const WaitCursor wait;
        EXPECT_EQ(pointerDuring(), Qt::ArrowCursor);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace platform::ui
