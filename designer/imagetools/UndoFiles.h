// The image tool's undo stack: one BMP file per entry, named by its depth (1.bmp, 2.bmp ...),
// so a number freed by an undo is written again by the next push.
#pragma once

#include <QImage>

#include <optional>
#include <string>
#include <vector>

namespace designer::imagetools {

class UndoFiles {
public:
    explicit UndoFiles(std::string folder) : folder(std::move(folder)) {}

    // Writes the picture as the next file; an empty picture pushes nothing.
    [[nodiscard]] bool Push(const QImage& picture);
    // Drops the newest entry and reads its picture; none when the list is empty or the file
    // has gone.
    [[nodiscard]] std::optional<QImage> Pop();
    // Deletes every file in the folder and empties the list (a new picture was opened).
    void Clear();

    [[nodiscard]] bool Empty() const { return paths.empty(); }
    [[nodiscard]] const std::vector<std::string>& Paths() const { return paths; }

private:
    std::string folder;
    std::vector<std::string> paths;
};

}  // namespace designer::imagetools
