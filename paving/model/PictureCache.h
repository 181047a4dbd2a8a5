// The fill pictures of a canvas's objects, shared: a picture file is decoded once however many
// objects lay it, and a plain colour's fill is made once. QImage shares its pixels between
// copies and copies them on the first write, so an object that changes its own picture changes
// nothing of the others.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace paving {

// The encoded picture file of a product, exactly as received. Immutable once made, shared by
// every object, copy and canvas field that lays it.
using PictureBlock = std::shared_ptr<const QByteArray>;

class PictureCache {
public:
    // The picture of `bytes` (not null) with every pixel's opacity set to `alpha` (ApplyAlpha);
    // null when the bytes do not decode.
    [[nodiscard]] QImage Picture(const PictureBlock& bytes, int alpha);
    // The block held with the same bytes, `bytes` itself when none is: a reader
    // gives it to the object it reads, so that the objects of a design keep one copy of a picture
    // file between them. Elsewhere an object keeps the block it was given, as the window tells a
    // new material from the current one by its block.
    [[nodiscard]] PictureBlock Held(const PictureBlock& bytes);
    // 300 x 300 of `color`.
    [[nodiscard]] QImage Plain(QRgb color);

    // Picture files decoded so far.
    [[nodiscard]] int Decodes() const { return decodes; }

private:
    struct ContentHash {
        std::size_t operator()(const PictureBlock& bytes) const;
    };
    struct SameContent {
        bool operator()(const PictureBlock& a, const PictureBlock& b) const { return a == b || *a == *b; }
    };
    struct Decoded {
        bool read = false;  // decoded on the first picture asked of it
        QImage picture;     // as read; null when the bytes do not decode
        std::vector<std::pair<int, QImage>> byAlpha;
    };
    using Files = std::unordered_map<PictureBlock, Decoded, ContentHash, SameContent>;

    [[nodiscard]] Files::value_type& File(const PictureBlock& bytes);
    // Drops the files and colours no object holds any more, once their number has doubled since
    // the last time: a design's few pictures stay, a long session's old ones go.
    void DropUnused();

    Files files;
    std::unordered_map<QRgb, QImage> plain;
    // The file of the last look-up: the tiles of a design or of an array mostly lay one picture
    // in a row, and their bytes compare faster than they hash.
    Files::value_type* last = nullptr;
    std::size_t dropAt = 16;
    int decodes = 0;
};

}  // namespace paving
