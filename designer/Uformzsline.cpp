// The moulding picker's style list and answers.
#include "designer/Uformzsline.h"

#include "designer/FormParts.h"
#include "designer/ProfileFiles.h"
#include "designer/RoomParaValues.h"
#include "designer/Umain.h"

#include "platform/fs/Files.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace designer {

namespace {

// Shows the profiles of one folder as thumbnails, lets the user pick one with a width and height,
// and turns the dialog's result into a text record. Each showing refills the list and forgets the
// last pick, so SectionFolder has to be set before that. Selecting a thumbnail sets SectionFile
// and the size fields, and OK closes the dialog only while SectionFile names an existing file.
// PlanSectionText then reads the fields, so it belongs after the dialog has closed.
QLineEdit* SizeEdit(QWidget* parent, const char* name, const char* text)
{
    auto* edit = Named(new QLineEdit(QString::fromLatin1(text), parent), name);
    // The validator limits typing only; sizes that ReadProfileSize puts in with setText do not
    // pass through it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), edit));
    edit->setMaximumWidth(70);
    return edit;
}

constexpr char MissingSection[] = "截面文件不存在。";

}  // namespace

TFormZsline::TFormZsline(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormZsline"));
    setWindowTitle(QStringLiteral("选择装饰线样式"));
    auto* styles = Named(new QGroupBox(QStringLiteral("收边条样式"), this), "GroupBoxEdge");
    ListViewEdge = Named(new QListWidget(styles), "ListViewEdge");
    ListViewEdge->setViewMode(QListView::IconMode);
    ListViewEdge->setIconSize(QSize(180, 135));
    ListViewEdge->setResizeMode(QListView::Adjust);
    ListViewEdge->setMovement(QListView::Static);
    ListViewEdge->setSortingEnabled(true);
    ListViewEdge->setToolTip(QStringLiteral("点击选择样式"));
    ListViewEdge->setMinimumSize(620, 330);
    (new QVBoxLayout(styles))->addWidget(ListViewEdge);

    auto* bottom = Named(new QWidget(this), "PanelBottom");
    EditEdgeWidth = SizeEdit(bottom, "EditEdgeWidth", "100");
    EditEdgeHeight = SizeEdit(bottom, "EditEdgeHeight", "100");
    EditSect = Named(new QLineEdit(bottom), "EditSect");
    EditSect->setReadOnly(true);
    CheckBoxLight = Named(new QCheckBox(QStringLiteral("灯带"), bottom), "CheckBoxLight");
    ButtonOk = Named(new QPushButton(QStringLiteral("确定"), bottom), "ButtonOk");
    ButtonDel = Named(new QPushButton(QStringLiteral("取消"), bottom), "ButtonDel");
    auto* row = new QHBoxLayout(bottom);
    row->addWidget(new QLabel(QStringLiteral("宽度："), bottom));
    row->addWidget(EditEdgeWidth);
    row->addWidget(new QLabel(QStringLiteral("高度："), bottom));
    row->addWidget(EditEdgeHeight);
    row->addWidget(new QLabel(QStringLiteral("样式："), bottom));
    row->addWidget(EditSect);
    row->addWidget(CheckBoxLight);
    row->addStretch();
    row->addWidget(ButtonOk);
    row->addWidget(ButtonDel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(styles, 1);
    layout->addWidget(bottom);
    // The signal also comes when a selection is dropped, so the handler has to cope with nothing
    // selected.
    connect(ListViewEdge, &QListWidget::itemSelectionChanged, this, [this] { ListViewEdgeSelectItem(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
}

void TFormZsline::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormZsline::FormShow()
{
    CheckBoxLight->setVisible(Host.ViewMode() == 2);
    {
        // Clearing the list can drop a selection; with the list's signals blocked,
        // ListViewEdgeSelectItem cannot run in the middle of the refill.
        const QSignalBlocker quiet(ListViewEdge);
        FillProfileList(ListViewEdge, SectionFolder, "*.xml");
    }
    // A pick from an earlier showing does not count: OK needs a new selection each time.
    SectionFile.clear();
}

void TFormZsline::FillProfileList(QListWidget* view, std::string_view folder, std::string_view mask)
{
    view->clear();
    const QSize size = view->iconSize();
    for (const ProfileEntry& profile : ListProfiles(folder, mask)) {
        const QImage picture = LoadJpegPicture(profile.jpgPath);
        // A profile whose picture does not load is left out of the list and so cannot be chosen.
        if (picture.isNull())
            continue;
        QImage thumbnail(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and a wide picture leaves bands above and below
        // that nothing else paints.
        thumbnail.fill(Qt::white);
        {
            // The inner block ends the painter before the thumbnail is converted to a pixmap.
            QPainter painter(&thumbnail);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // With 180 x 135 icons, a 360 x 360 picture is drawn 180 high, so 45 rows are cut,
            // shared between top and bottom.
            painter.drawImage(PalettePicturePlace(picture.width(), picture.height(), size.width(), size.height()),
                              picture);
        }
        view->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), QString::fromStdString(profile.title)));
    }
    view->sortItems();
}

void TFormZsline::ReadProfileSize(std::string_view path)
{
    // The qualified name reaches the free function; without it the member would be found instead.
    // When no size can be read, both fields keep their text.
    if (const auto size = designer::ReadProfileSize(path)) {
        EditEdgeWidth->setText(QString::fromStdString(size->width));
        EditEdgeHeight->setText(QString::fromStdString(size->height));
    }
}

void TFormZsline::ListViewEdgeSelectItem()
{
    const QList<QListWidgetItem*> selected = ListViewEdge->selectedItems();
    if (selected.isEmpty())
        return;
    const QString caption = selected.front()->text();
    // The caption doubles as the file name: folder "D:\sect" and caption "A1" give
    // "D:\sect\A1.xml".
    const std::string file = SectionFolder + "\\" + caption.toStdString() + ".xml";
    if (!platform::fs::Exists(file)) {
        platform::ui::MessageBox(MissingSection, "提示");
        return;
    }
    SectionFile = file;
    EditSect->setText(caption);
    ReadProfileSize(file);
}

void TFormZsline::ButtonOkClick()
{
    if (SectionFile.empty()) {
        platform::ui::MessageBox("请选择一个自定义收边条样式!", "提示:", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information);
        return;
    }
    // Checked again because the file may have gone since it was selected.
    if (!platform::fs::Exists(SectionFile)) {
        platform::ui::MessageBox(MissingSection, "提示");
        return;
    }
    accept();
}

void TFormZsline::ButtonDelClick()
{
    // No, rather than a plain reject, lets PlanSectionText tell this button from a dialog that was
    // merely closed.
    done(int(platform::ui::ModalResult::No));
}

std::optional<std::string> TFormZsline::PlanSectionText(platform::ui::ModalResult result) const
{
    // An empty file name is an answer of its own, which takes the moulding away; any result other
    // than No or Ok yields nothing.
    if (result == platform::ui::ModalResult::No)
        return std::string("sectfile=");
    if (result != platform::ui::ModalResult::Ok)
        return std::nullopt;
    // For example "sectfile=D:\sect\A1.xml&sectw=100&secth=50&light=0"; the sizes go in as typed,
    // without conversion.
    return "sectfile=" + SectionFile + "&sectw=" + EditEdgeWidth->text().toStdString()
           + "&secth=" + EditEdgeHeight->text().toStdString() + (CheckBoxLight->isChecked() ? "&light=1" : "&light=0");
}

}  // namespace designer
