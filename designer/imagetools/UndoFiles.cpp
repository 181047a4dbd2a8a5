// The image tool's undo files.
#include "designer/imagetools/UndoFiles.h"

#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"

#include <QBuffer>

namespace designer::imagetools {

// Keeps pictures as BMP files in one folder and hands them back newest first. The path list is the
// stack. An entry joins it only after its file is written and leaves it before its file is read,
// so a failed read still uses the entry up.
bool UndoFiles::Push(const QImage& picture)
{
    if (picture.isNull())
        return false;
    if (!platform::fs::Exists(folder) && !platform::fs::CreateFolder(folder))
        return false;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        return false;
    // Depth plus one names the file: with two entries held the next is 3.bmp.
    std::string path = folder + "\\" + std::to_string(paths.size() + 1) + ".bmp";
    if (!platform::fs::WriteFile(path, std::string_view(bmp.constData(), std::size_t(bmp.size()))))
        return false;
    paths.push_back(std::move(path));
    return true;
}

std::optional<QImage> UndoFiles::Pop()
{
    if (paths.empty())
        return std::nullopt;
    const std::string path = std::move(paths.back());
    paths.pop_back();
    const auto bytes = platform::fs::ReadFile(path);
    QImage picture;
    if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), int(bytes->size()), "BMP"))
        return std::nullopt;
    return picture;
}

void UndoFiles::Clear()
{
    (void)DeleteFilesByMask(folder, "*.*");
    paths.clear();
}

}  // namespace designer::imagetools
