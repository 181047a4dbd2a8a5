// The material chooser's database steps and controls.
#include "paving/view/Usqlform.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace paving {

namespace {

// Used for both the drawn square and the list's icon size, which keeps the thumbnails unscaled.
constexpr int ThumbnailSide = 100;
constexpr int IdRole = Qt::UserRole;
// Tells a master type from a sub type. Both keep their number under IdRole, so the number alone
// would not say which kind of list to load.
constexpr int MasterRole = Qt::UserRole + 1;

QString TrimmedText(const std::string& text)
{
    return QString::fromStdString(text).trimmed();
}

// A 100 x 100 thumbnail: the picture's top-left part, empty (white) without one.
QIcon Thumbnail(const QImage& picture)
{
    QImage square(ThumbnailSide, ThumbnailSide, QImage::Format_RGB32);
    // A QImage made from a size alone starts with undefined pixels, so the fill is needed even
    // when a picture is drawn over it.
    square.fill(Qt::white);
    if (!picture.isNull()) {
        // The painter lives only in this block, so it has finished with the image before the
        // pixmap is made. Nothing is scaled: of a 300 x 200 picture the top-left 100 x 100 shows,
        // and a 60 x 40 one leaves white around it.
        QPainter painter(&square);
        painter.drawImage(0, 0, picture);
    }
    return QIcon(QPixmap::fromImage(square));
}

// Folder "maps", number "A12" and ".jpg" give "\product\maps\A12.jpg" under the program's folder.
// The number goes into the path as it stands, so callers test it with IsSafeProductNumber first.
std::string ProductPath(const char* folder, const std::string& number, const char* extension)
{
    return platform::fs::ProgramPath(std::string("\\product\\") + folder + "\\" + number + extension);
}

}  // namespace

TSQLForm::TSQLForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SQLForm"));
    setWindowTitle(QStringLiteral("材料选择"));
    resize(558, 437);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* types = new QGroupBox(QStringLiteral("材质分类"));
    types->setFixedWidth(153);
    auto* typesLayout = new QVBoxLayout(types);
    treeview = new QTreeWidget;
    treeview->setObjectName(QStringLiteral("treeview"));
    treeview->setHeaderHidden(true);
    treeview->setIndentation(19);
    typesLayout->addWidget(treeview);
    top->addWidget(types);
    ListViewProduct = new QListWidget;
    ListViewProduct->setObjectName(QStringLiteral("ListViewProduct"));
    ListViewProduct->setViewMode(QListView::IconMode);
    ListViewProduct->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    ListViewProduct->setResizeMode(QListView::Adjust);
    ListViewProduct->setMovement(QListView::Static);
    top->addWidget(ListViewProduct, 1);
    layout->addLayout(top, 1);
    auto* details = new QGroupBox(QStringLiteral("详细信息"));
    auto* detailsLayout = new QHBoxLayout(details);
    width = new QLineEdit;
    width->setObjectName(QStringLiteral("width"));
    height = new QLineEdit;
    height->setObjectName(QStringLiteral("height"));
    detailsLayout->addWidget(new QLabel(QStringLiteral("宽")));
    detailsLayout->addWidget(width);
    detailsLayout->addWidget(new QLabel(QStringLiteral("高")));
    detailsLayout->addWidget(height);
    Button1 = new QPushButton(QStringLiteral("确定"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // Keeps Enter in one of the edits from pressing the button and closing the dialog.
    Button1->setAutoDefault(false);
    detailsLayout->addWidget(Button1);
    layout->addWidget(details);

    // Also fires when code sets the current item, which is how OpenDatabase gets the first
    // category listed. The item can be null, for instance when the tree is cleared.
    connect(treeview, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { TreeChanged(item); });
    connect(ListViewProduct, &QListWidget::itemSelectionChanged, this, [this] { ProductSelected(); });
    connect(ListViewProduct, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TSQLForm::~TSQLForm() = default;

// The database is opened when the dialog is shown, so a failure can be reported over a visible
// window.
void TSQLForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OpenDatabase();
}

void TSQLForm::OpenDatabase()
{
    std::string error;
    // On failure Database is null and the dialog stays open without categories. TreeChanged and
    // ProductSelected test for this before they use it.
    Database = ProductDatabase::Open(platform::fs::ProgramPath("\\db\\product.cdb"), error);
    if (!Database) {
        (void)platform::ui::MessageBox(error, "材料选择", platform::ui::Buttons::Ok, platform::ui::Icon::Warning,
                                       winId());
        return;
    }
    // The tree must be filled before a current item can be chosen; choosing it then lists the
    // products through TreeChanged.
    FillTypeTree();
    // An empty tree has no first category to list.
    if (treeview->topLevelItemCount() > 0)
        treeview->setCurrentItem(treeview->topLevelItem(0));
}

void TSQLForm::FillTypeTree()
{
    treeview->clear();
    for (const ProductCategory& master : Database->MasterTypes()) {
        auto* item = new QTreeWidgetItem(treeview, {TrimmedText(master.name)});
        item->setData(0, IdRole, master.id);
        item->setData(0, MasterRole, true);
    }
    // The master rows have to exist by now, as each sub type is hung under the one whose number
    // equals its masterId. A sub type that matches none is left out of the tree.
    for (const ProductCategory& sub : Database->TopSubTypes()) {
        for (int i = 0; i < treeview->topLevelItemCount(); ++i) {
            QTreeWidgetItem* master = treeview->topLevelItem(i);
            if (master->data(0, IdRole).toInt() != sub.masterId)
                continue;
            auto* item = new QTreeWidgetItem(master, {TrimmedText(sub.name)});
            item->setData(0, IdRole, sub.id);
            item->setData(0, MasterRole, false);
            break;
        }
    }
}

void TSQLForm::TreeChanged(QTreeWidgetItem* item)
{
    if (item && Database)
        ListProducts(item->data(0, IdRole).toInt(), item->data(0, MasterRole).toBool());
}

void TSQLForm::ListProducts(int id, bool master)
{
    ListViewProduct->clear();
    // Products are fetched by sub type, so a master type is first turned into the list of its sub
    // types, while a sub type is a list of one.
    const std::vector<int> subTypes = master ? Database->SubTypesOfMaster(id) : std::vector<int>{id};
    for (const int subType : subTypes) {
        // The kind decides the thumbnail's extension, 1 for PNG and 2 for JPEG, and is the same
        // for the whole sub type, so it is asked once. Products of other kinds are listed with a
        // white square.
        const int kind = Database->SubTypeKind(subType);
        for (const ProductRecord& product : Database->ProductsOf(subType)) {
            QImage thumbnail;
            // A missing thumbnail leaves an empty one; the listing goes on.
            if ((kind == 1 || kind == 2) && IsSafeProductNumber(product.number)) {
                if (const auto bytes = platform::fs::ReadFile(ProductPath("xjpg", product.number, kind == 1 ? ".png" : ".jpg")))
                    thumbnail = QImage::fromData(QByteArray::fromStdString(*bytes));
            }
            auto* item = new QListWidgetItem(Thumbnail(thumbnail), TrimmedText(product.name), ListViewProduct);
            // The row keeps just the number; ProductSelected reads the full record again from the
            // database.
            item->setData(IdRole, product.id);
        }
    }
}

// For kind 1 the path is returned without a look at the disk, so a result that is not empty does
// not prove that the file exists; the reader of the file must cope with a missing one.
std::string TSQLForm::PictureOf(const ProductRecord& product, int kind)
{
    if (!IsSafeProductNumber(product.number))
        return {};
    if (kind == 1)
        return ProductPath("maps", product.number, ".png");
    if (kind != 2)
        return {};
    const std::string picture = ProductPath("maps", product.number, ".jpg");
    // A JPEG already on disk wins, including one written by an earlier call, so the packed file is
    // decoded once.
    if (platform::fs::Exists(picture))
        return picture;
    const std::string packed = ProductPath("maps", product.number, ".h2d");
    const std::optional<std::string> bytes = platform::fs::ReadFile(packed);
    // With neither file there, the JPEG's path is still returned and the failure shows when the
    // caller reads it.
    if (!bytes)
        return picture;
    const QImage decoded = DecodeH2dPicture(*bytes);
    // The JPEG is built in memory first, so a picture that cannot be decoded or encoded leaves no
    // file behind that the next call would take for a good one.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The order matters: decoding is checked, then the encoding fills the buffer, and only then is
    // the buffer written out.
    if (decoded.isNull() || !decoded.save(&buffer, "JPG", 100)
        || !platform::fs::WriteFile(picture, std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size())))) {
        (void)platform::ui::MessageBox("产品图片无法读取：" + platform::fs::DisplayPath(packed), "材料选择", platform::ui::Buttons::Ok,
                                       platform::ui::Icon::Warning, winId());
        return {};
    }
    return picture;
}

void TSQLForm::ProductSelected()
{
    const QList<QListWidgetItem*> chosen = ListViewProduct->selectedItems();
    if (chosen.isEmpty() || !Database)
        return;
    const std::optional<ProductRecord> product = Database->Product(chosen.front()->data(IdRole).toInt());
    if (!product)
        return;
    const std::string picture = PictureOf(*product, Database->SubTypeKind(product->subTypeId));
    if (picture.empty())
        return;
    // Path, sizes and record are taken from the same product in one go, after its picture path is
    // known. The sizes stay texts, just as the specs give them.
    ImageFile = picture;
    const auto [w, h] = SizesOfSpecs(product->specs);
    width->setText(QString::fromStdString(w));
    height->setText(QString::fromStdString(h));
    ImageWidth = w;
    ImageHeight = h;
    ImageRecord = Database->CatalogueRecord(*product);
}

void TSQLForm::Button1Click()
{
    // Closing with OK needs a selected row and a picture path that ProductSelected has stored;
    // otherwise the message appears and the dialog stays open.
    if (ListViewProduct->selectedItems().isEmpty() || ImageFile.empty()) {
        platform::ui::ShowMessage("请选择产品。");
        return;
    }
    accept();
}

}  // namespace paving
