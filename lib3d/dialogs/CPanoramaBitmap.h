// `CPanoramaBitmap`: the picture behind a dialog's preview control, filled from the library's
// placeholder, from a picture file or from a file the user chooses. Failures to read a file are
// told in a box captioned "CPanoramaBitmap Error"; a file that does not decode is silent.
#pragma once

#include <QImage>

#include <string>
#include <string_view>

namespace irr::video {
class IVideoDriver;
}

namespace lib3d {

// The library's one bitmap resource: the 48 x 48 placeholder.
inline constexpr int PlaceholderBitmapId = 1010;

class CPanoramaBitmap {
public:
    std::string filePath;  // the path last chosen in BrowseAndLoad
    int height = 0;
    int byteSize = 0;      // bytes of the picture file last read; 0 when none
    int width = 0;
    QImage bitmap;         // the loaded picture; null when none
    // Reads Targa and what Qt cannot; null: Qt alone.
    irr::video::IVideoDriver* driver = nullptr;

    // The bitmap resource `id` ("BMP" the only type): the placeholder for 1010. False, nothing
    // shown, for another id or type; the old bitmap is gone either way.
    bool LoadFromResource(int id, std::string_view type);
    // The picture file, found without regard to case. False when it cannot be opened (after the
    // box) or does not decode (silently): no bitmap and sizes 0 then.
    bool LoadFromFile(const std::string& path);
    // The file-open dialog for pictures starting at the remembered path; on OK the path is
    // remembered and loaded. False on cancel (bitmap and path unchanged) or a failed load.
    bool BrowseAndLoad();
    // Width, height and byte size back to 0.
    void ReleasePicture();
};

}  // namespace lib3d
