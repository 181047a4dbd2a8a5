// The pictures the plan shows: product and block pictures and the floor-plan underlay by the
// paths their records hold, and floor pictures by the thumbnails the host writes into the
// program folder's "\temp" (NormalImage). Paths are the system's path texts (platform/fs);
// only regular files are read. A picture found is kept; one missing is looked for again.
#pragma once

#include <QImage>

#include <map>
#include <string>
#include <string_view>

namespace planmovie {

class PictureCache {
public:
    // The host's program folder (`CurrentDir`): where the thumbnails are, and the root that
    // relative paths ("\elements\...") start from when they are not found as they stand.
    void SetProgramFolder(std::string folder) { programFolder = std::move(folder); }

    // Null when the picture is missing or cannot be read.
    [[nodiscard]] const QImage* Find(std::string_view systemPath);
    // The thumbnail of `picturePath`: "<program folder>\temp\<its file name>".
    [[nodiscard]] const QImage* FindThumbnail(std::string_view picturePath);
    // Drops the kept thumbnail of `picturePath`: the host is writing it again.
    void ForgetThumbnail(std::string_view picturePath);

private:
    std::string programFolder;
    std::map<std::string, QImage, std::less<>> loaded;
};

// The file name of a path text: after its last "\" or "/".
[[nodiscard]] std::string_view PathFileName(std::string_view systemPath);

}  // namespace planmovie
