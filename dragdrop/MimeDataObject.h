// What a Qt drag offers, as the format entries a dragged data object has: text/plain as CF_TEXT
// (GBK) and CF_UNICODETEXT; a link (text/uri-list that is no file, text/x-moz-url,
// _NETSCAPE_URL) as "UniformResourceLocator"; files as CF_HDROP; text/html as "HTML Format" (as
// sent, no clipboard header); a picture as CF_DIB.
#pragma once

#include "dragdrop/DropData.h"

#include <QImage>

#include <memory>

class QMimeData;

namespace dropkit {

// An object without entries when the drag offers none of these (the palette's own drags).
[[nodiscard]] std::unique_ptr<EntryDataObject> MimeDataObject(const QMimeData& data);

// A 32-bit bottom-up packed DIB of the picture.
[[nodiscard]] std::string PackedDib(const QImage& image);

}  // namespace dropkit
