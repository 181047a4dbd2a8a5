/*
 * Lets the user pick one material from the library, by category and thumbnail, and gives back that
 * material's record text. ChooseLibraryMaterial reads the library, runs the dialog modally and
 * asks for the record after OK. Inside the dialog a category change rebuilds the grid, and the
 * rebuilt grid or a new current item refreshes the info line and the OK button. Grid items carry
 * indexes into materials, so that list must keep its order while the dialog lives.
 */
#include "designer/MaterialChooser.h"

#include "designer/FormParts.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/fs/HostPaths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "protocol/ProductKeys.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {
namespace {

constexpr int ThumbnailSide = 96;
constexpr char AllMaterials[] = "全部材料";

QIcon ThumbnailIcon(const std::string& path)
{
    QImage picture(QString::fromStdString(path));
    // A file that is missing or cannot be decoded gives a null image; the grey square keeps such a
    // material visible and selectable.
    if (picture.isNull()) {
        picture = QImage(ThumbnailSide, ThumbnailSide, QImage::Format_RGB32);
        picture.fill(Qt::lightGray);
    }
    // The longer side becomes 96 and the other follows: a 400 × 200 picture is scaled to 96 × 48.
    return QIcon(QPixmap::fromImage(
        picture.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

MaterialChooser::MaterialChooser(std::vector<LibraryMaterial> list, const std::string& category, QWidget* parent)
    : QDialog(parent), materials(std::move(list))
{
    setObjectName(QStringLiteral("MaterialChooser"));
    setWindowTitle(QStringLiteral("选择材料"));

    ListCategory = Named(new QListWidget(this), "ListCategory");
    ListCategory->setFixedWidth(110);
    // Must stay the first row: ShowCategory takes row 0 as no category, and the known category at
    // index i sits at row i + 1.
    ListCategory->addItem(QString::fromUtf8(AllMaterials));
    for (const std::string& name : MaterialLibraryCategories())
        ListCategory->addItem(QString::fromStdString(name));

    ListMaterials = Named(new QListWidget(this), "ListMaterials");
    ListMaterials->setViewMode(QListView::IconMode);
    ListMaterials->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    ListMaterials->setGridSize(QSize(ThumbnailSide + 24, ThumbnailSide + 40));
    ListMaterials->setResizeMode(QListView::Adjust);
    ListMaterials->setMovement(QListView::Static);
    ListMaterials->setWordWrap(true);

    LabelInfo = Named(new QLabel(this), "LabelInfo");
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListCategory);
    lists->addWidget(ListMaterials, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(LabelInfo);
    layout->addWidget(Buttons);
    // A fixed frame like the program's other dialogs: a resizable one gets the window manager's
    // resize handle along its foot.
    setFixedSize(QSize(760, 540).expandedTo(minimumSizeHint()));

    const auto& known = MaterialLibraryCategories();
    const auto found = std::find(known.begin(), known.end(), category);
    // The category at index 2 selects row 3; a name not in the list falls back to row 0, all
    // materials.
    ListCategory->setCurrentRow(found == known.end() ? 0 : static_cast<int>(found - known.begin()) + 1);

    // Connected after the starting row is set, so that setting it does not fill the grid; the call
    // at the end does the first fill, once.
    connect(ListCategory, &QListWidget::currentRowChanged, this, [this] { ShowCategory(); });
    connect(ListMaterials, &QListWidget::currentRowChanged, this, [this] { ShowSelection(); });
    // ChosenRecord reads the current item, which the double-clicked one has become by its first
    // press.
    connect(ListMaterials, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowCategory();
}

void MaterialChooser::ShowCategory()
{
    ListMaterials->clear();
    const int row = ListCategory->currentRow();
    // Row 0 and -1 (no current row) both leave the category empty, so the caption of the first row
    // is never taken for a category name.
    const std::string category = row > 0 ? ListCategory->item(row)->text().toStdString() : std::string();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!InMaterialCategory(materials[i], category))
            continue;
        // Giving the list as parent appends the item and hands it over; clear() deletes it at the
        // next category change.
        auto* item = new QListWidgetItem(ThumbnailIcon(materials[i].thumbnail), QString::fromStdString(materials[i].name),
                                         ListMaterials);
        // The index in materials, not the grid row: when the first six are filtered out, grid row
        // 0 carries 6.
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setToolTip(QString::fromStdString(GetKeyValue(protocol::keys::PartsTypeName, materials[i].record)));
    }
    // Called directly because filling a grid that has no current item need not change the current
    // row, and then no signal would refresh the caption and the button.
    ShowSelection();
}

void MaterialChooser::ShowSelection()
{
    const QListWidgetItem* item = ListMaterials->currentItem();
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(item != nullptr);
    if (!item) {
        LabelInfo->setText(QStringLiteral("请选择材料。"));
        return;
    }
    const std::string& record = materials[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].record;
    LabelInfo->setText(QString::fromStdString(GetKeyValue(protocol::keys::PartsName, record) + "  规格：" +
                                              GetKeyValue(protocol::keys::PartsSpecs, record) + " mm  价格：" +
                                              GetKeyValue(protocol::keys::PartsPrice, record) + " 元/" +
                                              GetKeyValue(protocol::keys::UnitName, record)));
}

// Goes by the current item, the same one that ShowSelection describes and enables OK for. The
// record is returned as a copy, so it outlives the dialog.
std::optional<std::string> MaterialChooser::ChosenRecord() const
{
    const QListWidgetItem* item = ListMaterials->currentItem();
    if (!item)
        return std::nullopt;
    return materials[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].record;
}

std::optional<std::string> ChooseLibraryMaterial(const std::string& programFolder, const std::string& category)
{
    std::vector<LibraryMaterial> materials = ReadMaterialLibrary(programFolder);
    // An empty library is reported here and no dialog opens; the caller gets the same nullopt as
    // for a cancelled choice.
    if (materials.empty()) {
        platform::ui::ShowMessage("材料库没有找到：" + platform::fs::DisplayPath(programFolder + "\\newpartsbase\\partsbasem.txt"));
        return std::nullopt;
    }
    MaterialChooser chooser(std::move(materials), category);
    if (platform::ui::ShowModal(chooser) != platform::ui::ModalResult::Ok)
        return std::nullopt;
    return chooser.ChosenRecord();
}

}  // namespace designer
