// The sample rooms chooser.
#include "designer/Usamples.h"

#include "designer/FormParts.h"
#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/ui/ModalForm.h"

#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

// Lists the sample rooms found on disk as pictures with names, and hands the chosen room's design
// path to the caller. ShowModal drives it: it clears the earlier results, refuses a page other
// than 1, has FillSamples scan the folder anew, runs the dialog and on Ok copies the path kept in
// the current item to ChosenFilePath. SetPage therefore has to come before ShowModal. AppDir is a
// reference to the caller's string, which must outlive the dialog.
TFormSamples::TFormSamples(const std::string& appDir, QWidget* parent) : QDialog(parent), AppDir(appDir)
{
    setObjectName(QStringLiteral("FormSamples"));
    setWindowTitle(QStringLiteral("样板房"));
    resize(560, 420);
    auto* rows = new QVBoxLayout(this);
    ListViewSamples = Named(new QListWidget(this), "ListViewSamples");
    ListViewSamples->setViewMode(QListView::IconMode);
    ListViewSamples->setIconSize(QSize(240, 180));
    ListViewSamples->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag the pictures about.
    ListViewSamples->setMovement(QListView::Static);
    ListViewSamples->setSpacing(8);
    rows->addWidget(ListViewSamples, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOpen = Named(new QPushButton(QStringLiteral("打开"), this), "ButtonOpen");
    SButtonClose = Named(new QPushButton(QStringLiteral("关闭"), this), "SButtonClose");
    buttons->addWidget(ButtonOpen);
    buttons->addWidget(SButtonClose);
    rows->addLayout(buttons);
    connect(ButtonOpen, &QPushButton::clicked, this, [this] {
        // With no current item, as in an empty list, the button does nothing. A double click needs
        // no such test because it comes from an item.
        if (ListViewSamples->currentItem())
            accept();
    });
    connect(ListViewSamples, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(SButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSamples::SetCloseCaption(std::string_view caption)
{
    SButtonClose->setText(QString::fromStdString(Trim(caption)));
}

void TFormSamples::FillSamples()
{
    // Filling happens at each showing, so the old items must go first or the rooms would be listed
    // twice.
    ListViewSamples->clear();
    const std::string samples = AppDir + "\\elements\\samples";
    for (const platform::fs::FolderEntry& room : platform::fs::ListFolder(samples)) {
        if (!room.isFolder)
            continue;
        const std::string folder = samples + "\\" + room.name;
        const std::string design = FindFirstFileMatching(folder, "*.cfd");
        // A folder without a design has nothing to open and is left out.
        if (design.empty())
            continue;
        QImage picture;
        // A picture that is absent or cannot be decoded leaves the image null; the room is still
        // listed, by name alone.
        if (const auto bytes = platform::fs::ReadFile(folder + "\\" + room.name + ".jpg"))
            (void)picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "JPG");
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString::fromStdString(room.name));
        item->setData(Qt::UserRole, QString::fromStdString(design));
        ListViewSamples->addItem(item);
    }
    // Preselecting the first room lets the open button work at once.
    if (ListViewSamples->count() > 0)
        ListViewSamples->setCurrentRow(0);
}

platform::ui::ModalResult TFormSamples::ShowModal()
{
    // The results are cleared before the page test, so a cancelled call cannot hand back the
    // choice of an earlier one.
    TemplatePlanText.clear();
    ChosenFilePath.clear();
    ChoiceKind = 0;
    DownloadRequested = false;
    if (Page != 1)
        return platform::ui::ModalResult::Cancel;
    FillSamples();
    const platform::ui::ModalResult result = platform::ui::ShowModal(*this);
    if (result == platform::ui::ModalResult::Ok && ListViewSamples->currentItem())
        ChosenFilePath = ListViewSamples->currentItem()->data(Qt::UserRole).toString().toStdString();
    return result;
}

}  // namespace designer
