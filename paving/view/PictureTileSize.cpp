// How big a tile of a picture from disk is.
#include "paving/view/PictureTileSize.h"

#include "designer/MaterialLibrary.h"
#include "designer/UpubfuntionKeys.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ModalForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace paving {
namespace {

// A path in either separator form, as one comparable text.
std::string Comparable(std::string path)
{
    // Done before the path is parsed, because a backslash is an ordinary character to
    // std::filesystem outside Windows.
    std::replace(path.begin(), path.end(), '\\', '/');
    // Resolves "." and ".." in the text alone, without touching the disk, so the file need not
    // exist.
    std::string text = std::filesystem::path(path).lexically_normal().generic_string();
    // The unsigned char parameter matters: tolower is undefined for the negative values that
    // non-ASCII bytes can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

QSpinBox* MillimetreBox(const char* name, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // Set before the value, since a new spin box ends at 99 and would cut 500 down to that. The
    // clamp turns an offered 0 into 1.
    box->setRange(1, 100000);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(std::clamp(value, 1, 100000));
    return box;
}

}  // namespace

std::optional<QSize> LibraryPictureSize(const std::string& programFolder, const std::string& path)
{
    const std::filesystem::path picture(Comparable(path));
    // Compares the direct parent folder, so a picture in a subfolder of WebBase does not count. An
    // empty program folder is refused first, as it would turn the test into one against
    // "/WebBase".
    if (programFolder.empty() || picture.parent_path().generic_string() != Comparable(programFolder + "/WebBase"))
        return std::nullopt;
    // The path is lower case by now: C:\App\WebBase\A12.JPG gives a12, so the record's number is
    // lowered too before they are compared. The first matching record wins.
    const std::string number = picture.stem().string();
    for (const designer::LibraryMaterial& material : designer::ReadMaterialLibrary(programFolder)) {
        std::string own = designer::GetKeyValue("PartsNumber", material.record);
        std::transform(own.begin(), own.end(), own.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (own == number) {
            const auto [width, height] = designer::ParseSizePair(designer::GetKeyValue("PartsSpecs", material.record));
            return QSize(width, height);
        }
    }
    return std::nullopt;
}

// Starts both boxes with the picture's pixel counts read as millimetres; a picture of 600 by 300
// pixels offers 600 mm by 300 mm.
TileSizeDialog::TileSizeDialog(QSize offered, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TileSizeDialog"));
    setWindowTitle(QStringLiteral("贴图尺寸"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("这张图片一块的实际尺寸：")), 0, 0, 1, 2);
    tilewidth = MillimetreBox("tilewidth", offered.width());
    tileheight = MillimetreBox("tileheight", offered.height());
    grid->addWidget(new QLabel(QStringLiteral("宽度")), 1, 0);
    grid->addWidget(tilewidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("高度")), 2, 0);
    grid->addWidget(tileheight, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 3, 0, 1, 2);
}

QSize TileSizeDialog::Size() const
{
    return {tilewidth->value(), tileheight->value()};
}

// A picture found in the library skips the dialog altogether; cancelling the dialog gives nothing,
// which callers take as giving up the picture.
std::optional<QSize> PictureTileSize(const std::string& path, QSize pixels, QWidget& owner)
{
    if (const std::optional<QSize> listed = LibraryPictureSize(platform::fs::GetProgramFolder(), path))
        return listed;
    TileSizeDialog dialog(pixels, &owner);
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
        return std::nullopt;
    return dialog.Size();
}

}  // namespace paving
