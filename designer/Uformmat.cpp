// The material panel and the catalogue materials of surfaces.
#include "designer/Uformmat.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/MaterialChooser.h"
#include "designer/ObjectPanelRules.h"
#include "designer/PanelParts.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

namespace designer {

namespace {

// Lists an object's materials and turns each change into a command for the 3D view. FormShow
// splits MaterialListText into Records, and the selected row serves both as the index into Records
// and as the matid that is sent. Edits are sent but not written back to Records, so the list shows
// its old values until it is built again. Catalogue materials take two similar paths,
// SButtonWebmatClick for the selected row and ApplyWebMaterial for a surface: choose a record,
// even out its picture key, get the picture through ProductPicture, then send.
constexpr char DownloadFailed[] = "产品图片下载失败，请咨询在线客服。";

std::string Int(int value)
{
    return platform::text::FormatInt(value);
}

}  // namespace

// Replaces the first match only and leaves the text alone when there is none. Callers include the
// equals sign, so "PartsID=7&ImgPath=a.jpg" becomes "PartsID=7&PicPath=a.jpg" and a value that
// merely contains the word is not touched.
void RenameKeyOnce(std::string& text, std::string_view from, std::string_view to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

// Gives a null picture both for a file that cannot be read and for one that cannot be decoded. Qt
// tells the format from the content, not from the file's extension.
QImage LoadPicture(const std::string& path)
{
    QImage picture;
    if (const auto bytes = platform::fs::ReadFile(path))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    return picture;
}

QImage MaterialThumbnail(const QImage& picture)
{
    QImage opaque = picture;
    // Transparent parts are laid over white, so they do not turn black in a format without alpha.
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    const QSize size = MaterialThumbnailSize(opaque.size());
    // A picture that already has the thumbnail size is returned without resampling.
    if (size == opaque.size())
        return opaque;
    return opaque.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TFormMat::TFormMat(TFormMain& main) : main(main)
{
    setObjectName(QStringLiteral("FormMat"));
    setWindowTitle(QStringLiteral("物体材料"));
    setFixedSize(270, 269);

    auto* list = new QGroupBox(QStringLiteral("子物体列表"), this);
    list->setGeometry(4, 2, 120, 262);
    ListBoxSubMat = Named(new QListWidget(list), "ListBoxSubMat");
    ListBoxSubMat->setGeometry(4, 18, 112, 238);
    Panel1 = new QGroupBox(QStringLiteral("材料贴图"), this);
    Panel1->setGeometry(128, 2, 138, 128);
    ImageMat = Named(new QLabel(Panel1), "ImageMat");
    ImageMat->setGeometry(4, 18, 130, 104);
    ImageMat->setAlignment(Qt::AlignCenter);
    ImageMat->setToolTip(QStringLiteral("点击选择贴图文件"));
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    ImageMat->installEventFilter(this);
    SButtonWebmat = Named(new QToolButton(this), "SButtonWebmat");
    SButtonWebmat->setText(QStringLiteral("选择材料"));
    SButtonWebmat->setGeometry(128, 134, 138, 24);

    auto* sizes = new QGroupBox(QStringLiteral("尺寸"), this);
    sizes->setGeometry(128, 162, 138, 102);
    const std::array<const char*, 3> captions{"宽", "长", "转角"};
    const std::array<const char*, 3> edits{"EditWidth", "EditLength", "EditRotate"};
    const std::array<const char*, 3> upDowns{"UpDownWidth", "UpDownLength", "UpDownRotate"};
    std::array<QLineEdit*, 3> made{};
    std::array<UpDown*, 3> arrows{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows are 26 pixels apart, giving y 18, 44 and 70.
        const int y = 18 + static_cast<int>(i) * 26;
        auto* label = new QLabel(QString::fromUtf8(captions[i]), sizes);
        label->setGeometry(6, y, 30, 20);
        made[i] = Named(new QLineEdit(QStringLiteral("0"), sizes), edits[i]);
        made[i]->setGeometry(38, y, 72, 20);
        // Only the width's arrows step their edit; the others send the values as they stand.
        arrows[i] = new UpDown(sizes, upDowns[i], i == 0 ? made[i] : nullptr, [this] { EditWidthExit(); });
        arrows[i]->move(112, y - 1);
        // Both callbacks send all three values, whichever of the edits was changed.
        new DigitKeyFilter(made[i], [this] { EditWidthExit(); }, [this] { EditWidthExit(); });
    }
    EditWidth = made[0];
    EditLength = made[1];
    EditRotate = made[2];
    UpDownWidth = arrows[0];
    UpDownLength = arrows[1];
    UpDownRotate = arrows[2];

    connect(ListBoxSubMat, &QListWidget::itemClicked, this, [this] { Guarded([this] { ListBoxSubMatClick(); }); });
    connect(SButtonWebmat, &QToolButton::clicked, this, [this] { Guarded([this] { SButtonWebmatClick(); }); });
}

// Splits at the same mark as FormShow, so the count agrees with the rows the list would get.
int TFormMat::CountRecords(std::string_view text)
{
    return static_cast<int>(SplitText(text, "!").size());
}

void TFormMat::FormShow()
{
    ListBoxSubMat->clear();
    Records = SplitText(MaterialListText, "!");
    // The number shown counts from 1 while the row, and with it matid, counts from 0: the caption
    // "1 ..." belongs to matid 0.
    for (std::size_t i = 0; i < Records.size(); ++i)
        ListBoxSubMat->addItem(QString::fromStdString(Int(static_cast<int>(i + 1)) + " " + GetKeyValue("matname", Records[i])));
    if (!Records.empty())
        ListBoxSubMat->setCurrentRow(0);
    // Setting the current row in code does not emit itemClicked, so the fields are filled by this
    // direct call. With no records it returns at once.
    ListBoxSubMatClick();
}

void TFormMat::ListBoxSubMatClick()
{
    const int index = ListBoxSubMat->currentRow();
    // The current row is -1 when nothing is selected.
    if (index < 0 || index >= static_cast<int>(Records.size()))
        return;
    const std::string& record = Records[static_cast<std::size_t>(index)];
    EditWidth->setText(QString::fromStdString(GetKeyValue("width", record)));
    // The record calls this value height, the panel calls it length; EditWidthExit sends it back
    // as height.
    EditLength->setText(QString::fromStdString(GetKeyValue("height", record)));
    EditRotate->setText(QString::fromStdString(GetKeyValue("rotate", record)));
    // A missing or unreadable map file gives a null picture, which empties the frame.
    ShowThumbnail(LoadPicture(GetKeyValue("mapfile", record)));
}

void TFormMat::ShowThumbnail(const QImage& picture)
{
    if (picture.isNull()) {
        ImageMat->clear();
        return;
    }
    // Centred, proportional and stretched into the frame.
    ImageMat->setPixmap(QPixmap::fromImage(MaterialThumbnail(picture))
                            .scaled(ImageMat->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Sends the texts just as they stand in the edits, without converting them to numbers. Without a
// selected row nothing is sent.
void TFormMat::EditWidthExit()
{
    const int index = ListBoxSubMat->currentRow();
    if (index < 0)
        return;
    main.Send3dCommand(protocol::CommandPanelMaterial, "matid=" + Int(index) + "&width=" + EditWidth->text().toStdString() + "&height=" +
                                 EditLength->text().toStdString() + "&rotate=" + EditRotate->text().toStdString());
}

void TFormMat::ImageMatClick()
{
    const int index = ListBoxSubMat->currentRow();
    // The row is tested first, so the file dialog does not open when there is no material to
    // change.
    if (index < 0 || !OpenPictureDialog1.Execute())
        return;
    const QImage picture = LoadPicture(OpenPictureDialog1.FileName);
    ShowThumbnail(picture);
    // An unreadable file has emptied the frame by now, but the 3D view is not told and keeps its
    // material.
    if (picture.isNull())
        return;
    // Only the map file is sent, without the sizes in the edits.
    main.Send3dCommand(protocol::CommandPanelMaterial, "matid=" + Int(index) + "&mapfile=" + OpenPictureDialog1.FileName);
}

std::string TFormMat::CataloguePage() const
{
    return HostUrl(main.Config.ProductHost, "/newpartsbase/partsbasem.html");
}

// Returns the local path of a product's picture, or an empty string that tells both callers to
// stop. The file is named after PartsNumber and kept in WebBase.
std::string TFormMat::ProductPicture(const std::string& product)
{
    const std::string folder = main.AppDir + "\\WebBase";
    (void)platform::fs::CreateFolder(folder);
    const auto joined = platform::fs::Join(folder, GetKeyValue("PartsNumber", product) + ".jpg");
    if (!joined)
        return {};
    const std::string path = joined->string();
    // A file already there is used as it is, so the download runs only the first time a product is
    // chosen.
    if (!platform::fs::Exists(path) &&
        !main.Services.Download(GetKeyValue("UrlPath", product), path, DownloadKind::MaterialPicture)) {
        platform::ui::ShowMessage(DownloadFailed);
        return {};
    }
    return path;
}

// The query matters only to the catalogue page and the category only to the bundled library;
// callers that filter by category have to pass it in both.
std::optional<std::string> TFormMat::ChooseCatalogueMaterial(const std::string& page, const std::string& query,
                                                             const std::string& category) const
{
    // Without a catalogue server the bundled library answers as the catalogue page would.
    if (page.empty())
        return ChooseLibraryMaterial(main.AppDir, category);
    return main.Services.Choose(page + query);
}

void TFormMat::SButtonWebmatClick()
{
    const std::string page = CataloguePage();
    const auto record = ChooseCatalogueMaterial(page, "?customerId=" + CustomerId, {});
    // Covers a chooser left without a choice as well as a record that has no PartsID.
    if (!record || GetKeyValue("PartsID", *record).empty())
        return;
    PartsID = GetKeyValue("PartsID", *record);
    // The callback may be unset, and without a catalogue page there is nowhere to navigate to.
    if (!page.empty() && main.Services.NavigateChooser)
        main.Services.NavigateChooser(page);
    std::string product = *record;
    // Different records name the picture differently. The download uses UrlPath, so this renaming
    // only serves the product text sent along at the end.
    if (GetKeyValue("PicPath", product).empty() && !GetKeyValue("ImgPath", product).empty())
        RenameKeyOnce(product, "ImgPath=", "PicPath=");
    const std::string path = ProductPicture(product);
    if (path.empty())
        return;
    const QImage picture = LoadPicture(path);
    ShowThumbnail(picture);
    // Multiplying dots per metre by 0.0254 gives dots per inch: 11811 becomes about 300. This size
    // from the picture is the fallback for a product without PartsSpecs.
    int width = PixelsToMillimetres(picture.width(), picture.dotsPerMeterX() * 0.0254);
    int length = PixelsToMillimetres(picture.height(), picture.dotsPerMeterY() * 0.0254);
    // A size stated by the product replaces both computed values.
    if (const std::string specs = GetKeyValue("PartsSpecs", product); !specs.empty())
        std::tie(width, length) = ParseSizePair(specs);
    EditWidth->setText(QString::number(width));
    EditLength->setText(QString::number(length));
    // The exclamation mark separates the command's own values from the product record that
    // follows.
    main.Send3dCommand(protocol::CommandPanelMaterial, "matid=" + Int(ListBoxSubMat->currentRow()) + "&mapfile=" + path + "&width=" +
                                 Int(width) + "&height=" + Int(length) + "!" + product);
}

// Returns the chosen product for the caller to use, or an empty string when nothing was chosen or
// its picture could not be obtained. PartsID changes as soon as a record is chosen, even if the
// picture then fails.
std::string TFormMat::ApplyWebMaterial(const std::string& category)
{
    const std::string page = CataloguePage();
    const auto record = ChooseCatalogueMaterial(page, "?typeid=" + category + "&customerId=" + CustomerId, category);
    if (!record || GetKeyValue("PartsID", *record).empty())
        return {};
    PartsID = GetKeyValue("PartsID", *record);
    if (!page.empty() && main.Services.NavigateChooser)
        main.Services.NavigateChooser(page + "?typeid=" + category + "&" + *record);
    std::string product = *record;
    // An existing PicPath wins, then ImgPath, then picUrl; one key at most is renamed.
    if (GetKeyValue("PicPath", product).empty()) {
        if (!GetKeyValue("ImgPath", product).empty())
            RenameKeyOnce(product, "ImgPath=", "PicPath=");
        else if (!GetKeyValue("picUrl", product).empty())
            RenameKeyOnce(product, "picUrl=", "PicPath=");
    }
    const std::string path = ProductPicture(product);
    if (path.empty())
        return {};
    // Here the size comes from PartsSpecs alone; the picture's resolution is not consulted.
    const auto [width, length] = ParseSizePair(GetKeyValue("PartsSpecs", product));
    // The command goes out only in view mode 3 and always names material 0. In other modes the
    // returned product is all the caller gets.
    if (main.GetViewMode() == 3)
        main.Send3dCommand(protocol::CommandPanelMaterial, "matid=0&mapfile=" + path + "&width=" + Int(width) + "&height=" + Int(length) + "!" +
                                     product);
    return product;
}

// The list is rebuilt at every showing, which picks up a MaterialListText set since the last one.
void TFormMat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

// Reacts to the release of any mouse button and does not consume the event, which goes on to
// QDialog.
bool TFormMat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageMat && event->type() == QEvent::MouseButtonRelease)
        Guarded([this] { ImageMatClick(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace designer
