// Decoded pictures and plain fills by content, dropped once no object holds them.
#include "paving/model/PictureCache.h"

#include "paving/model/TObjectWD.h"

#include <QByteArrayView>
#include <QColor>
#include <QHashFunctions>

#include <algorithm>

namespace paving {

// Finds pictures by the bytes of their file, not by pointer, and keeps one image for each opacity
// asked of it. Picture and Held both go through File, which adds an entry when none matches, while
// Plain keeps its fills in a second map. A new entry in either map first runs DropUnused.
std::size_t PictureCache::ContentHash::operator()(const PictureBlock& bytes) const
{
    return qHash(QByteArrayView(*bytes));
}

PictureCache::Files::value_type& PictureCache::File(const PictureBlock& bytes)
{
    if (last && (last->first == bytes || *last->first == *bytes))
        return *last;
    auto found = files.find(bytes);
    if (found == files.end()) {
        DropUnused();
        found = files.emplace(bytes, Decoded{}).first;
    }
    // Map elements keep their address when the table grows, so this pointer holds until an erase,
    // after which DropUnused clears it.
    last = &*found;
    return *found;
}

PictureBlock PictureCache::Held(const PictureBlock& bytes)
{
    return File(bytes).first;
}

QImage PictureCache::Picture(const PictureBlock& bytes, int alpha)
{
    auto& [block, decoded] = File(bytes);
    if (!decoded.read) {
        decoded.picture = QImage::fromData(*block);
        // Set even when decoding failed, so that a bad file is not tried again on each request.
        decoded.read = true;
        ++decodes;
    }
    if (decoded.picture.isNull())
        return {};
    const auto made = std::find_if(decoded.byAlpha.begin(), decoded.byAlpha.end(),
                                   [alpha](const auto& entry) { return entry.first == alpha; });
    if (made != decoded.byAlpha.end())
        return made->second;
    return decoded.byAlpha.emplace_back(alpha, ApplyAlpha(decoded.picture, alpha)).second;
}

QImage PictureCache::Plain(QRgb color)
{
    auto found = plain.find(color);
    if (found == plain.end()) {
        // Must come before the insertion: a fresh fill is shared with nobody yet and would be
        // erased at once.
        DropUnused();
        QImage fill(300, 300, QImage::Format_ARGB32);
        fill.fill(QColor::fromRgba(color));
        found = plain.emplace(color, std::move(fill)).first;
    }
    return found->second;
}

void PictureCache::DropUnused()
{
    if (files.size() + plain.size() < dropAt)
        return;
    // Held only here: the block by this map alone, each picture by its entry alone.
    std::erase_if(files, [](const auto& file) {
        return file.first.use_count() == 1
               && std::all_of(file.second.byAlpha.begin(), file.second.byAlpha.end(),
                              [](const auto& entry) { return entry.second.isDetached(); });
    });
    std::erase_if(plain, [](const auto& fill) { return fill.second.isDetached(); });
    last = nullptr;
    // With 20 entries left the next sweep waits for 40; with fewer than 8 left the floor of 16
    // applies.
    dropAt = std::max<std::size_t>(16, 2 * (files.size() + plain.size()));
}

}  // namespace paving
