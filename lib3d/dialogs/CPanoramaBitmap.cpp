/*
 * Fills a QImage and its width, height and file size from the built-in placeholder, a path or a
 * file the user picks. Both loaders drop the old bitmap and zero the numbers before trying
 * anything, so a failed load never leaves the previous picture behind. Browsing only obtains a
 * path and then goes through the same file loader.
 */
#include "lib3d/dialogs/CPanoramaBitmap.h"

#include "lib3d/dialogs/PicturePreview.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include <filesystem>
#include <optional>

namespace lib3d {

namespace {

constexpr std::string_view ErrorCaption = "CPanoramaBitmap Error";

// Every picture type Qt or the engine reads; the JFIF entry lists its three extensions.
constexpr std::string_view BrowseFilter =
    "图像文件|*.jpg;*.jif;*.jpeg;*.gif;*.bmp;*.dib;|JPG - JFIF Compliant (*.jpg,*.jif,*.jpeg)|*.jpg;*.jif;*.jpeg|"
    "CompuServe Graphics Interchange (*.gif)|*.gif|Windows or OS/2 Bitmap (*.bmp)|*.bmp|Windows or OS/2 DIB "
    "(*.dib)|*.dib|TGA (*.tga)|*.tga|";

void ShowError(const std::string& text)
{
    static_cast<void>(platform::ui::MessageBox(text, ErrorCaption, platform::ui::Buttons::Ok, platform::ui::Icon::Error));
}

}  // namespace

bool CPanoramaBitmap::LoadFromResource(int id, std::string_view type)
{
    bitmap = QImage();
    ReleasePicture();
    // The old picture is already gone at this point, so a refused id or type leaves a null bitmap
    // and zero sizes.
    if (id != PlaceholderBitmapId || type != "BMP")
        return false;
    bitmap = PlaceholderPicture();
    width = bitmap.width();
    height = bitmap.height();
    return true;
}

bool CPanoramaBitmap::LoadFromFile(const std::string& path)
{
    bitmap = QImage();
    ReleasePicture();
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    // A path that does not resolve and a file that cannot be read both end as nullopt, so one
    // message covers both.
    const std::optional<std::string> bytes = file ? platform::fs::ReadRegularFile(*file) : std::nullopt;
    if (!bytes) {
        ShowError("无法打开文件 " + platform::fs::DisplayPath(path) + "。");
        return false;
    }
    byteSize = static_cast<int>(bytes->size());
    // The decoder gets the resolved path, not the bytes read above; those serve the readability
    // check and the byte count.
    bitmap = LoadPreviewPicture(file->string(), driver);
    if (bitmap.isNull())
        return false;
    width = bitmap.width();
    height = bitmap.height();
    return true;
}

bool CPanoramaBitmap::BrowseAndLoad()
{
    platform::ui::OpenPictureDialog dialog;
    dialog.DefaultExt = "jpg";
    dialog.FileName = filePath;
    dialog.Filter = std::string(BrowseFilter);
    if (!dialog.Execute())
        return false;
    // Stored before the load, so the next browse starts at this path even when the file fails to
    // load.
    filePath = dialog.FileName;
    return LoadFromFile(filePath);
}

// Resets the numbers only. The bitmap is left alone, which is why both loaders null it themselves.
void CPanoramaBitmap::ReleasePicture()
{
    width = 0;
    byteSize = 0;
    height = 0;
}

}  // namespace lib3d
