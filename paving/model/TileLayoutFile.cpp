// The laying design file (.pa): scene size and scale, the background block and the object
// records, little-endian. The reader checks every count against the bytes left, accepts only
// known type names and a scale and size that give a canvas, and replaces the scene only when
// the whole file has been read. The objects' product records follow the objects, after a tag,
// only when one has a record: a design without products keeps the older form, and a file of
// the older form reads as objects without products.
#include "paving/model/TMyCanvas.h"

#include "paving/model/DesignRecord.h"
#include "paving/tools/TManagerWD.h"

#include "platform/fs/Files.h"

#include "protocol/Units.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace paving {

using protocol::MmToPixels;
using protocol::PixelsToMm;

namespace {

// A design is its pictures and a few records; anything larger is not read at all.
constexpr std::uintmax_t MaxDesignFileBytes = std::uintmax_t{256} << 20;

// Past this a canvas bitmap would take gigabytes; no surface of a room comes near it.
constexpr int MaxCanvasSide = 10000;

constexpr char ProductRecordsTag[] = "ProductRecords";

struct Background {
    int mapWidth = 100, mapHeight = 100, angle = 0, offsetX = 0, offsetY = 0, fillMode = FillTile, hasMap = 0;
    PictureBlock bytes;
    QImage picture;
};

}  // namespace

bool CanvasSizeFits(int widthMm, int heightMm, float mmPerPixel)
{
    if (!std::isfinite(mmPerPixel) || !(mmPerPixel > 0.0f))
        return false;
    const double w = std::floor(MmToPixels(widthMm, double(mmPerPixel)));
    const double h = std::floor(MmToPixels(heightMm, double(mmPerPixel)));
    return w >= 1 && h >= 1 && w <= MaxCanvasSide && h <= MaxCanvasSide;
}

void TMyCanvas::SaveBackground(RecordWriter& file) const
{
    for (int value : {BackgroundMapWidth, BackgroundMapHeight, BackgroundAngle, BackgroundOffsetX, BackgroundOffsetY,
                      BackgroundFillMode, HasBackgroundMap})
        file.WriteInt(value);
    const int count = BackgroundBytes ? int(BackgroundBytes->size()) : 0;
    file.WriteInt(count);
    if (count > 0)
        file.WriteBytes(*BackgroundBytes);
}

std::string TMyCanvas::DesignFileBytes() const
{
    RecordWriter file;
    file.WriteInt(static_cast<std::int32_t>(PixelsToMm(float(CanvasBitmap.width()), MmPerPixel)));
    file.WriteInt(static_cast<std::int32_t>(PixelsToMm(float(CanvasBitmap.height()), MmPerPixel)));
    file.WriteInt(std::bit_cast<std::int32_t>(MmPerPixel));
    SaveBackground(file);
    file.WriteInt(static_cast<std::int32_t>(Objects.size()));
    for (const auto& object : Objects)
        object->Save(file);
    if (std::any_of(Objects.begin(), Objects.end(), [](const auto& object) { return !object->ProductRecord.empty(); })) {
        file.WriteString(ProductRecordsTag);
        for (const auto& object : Objects)
            file.WriteString(object->ProductRecord);
    }
    return file.Bytes();
}

bool TMyCanvas::SaveDesignFile(const std::string& path) const
{
    return platform::fs::WriteFile(path, DesignFileBytes());
}

bool TMyCanvas::LoadDesignFile(const std::string& path)
{
    const std::optional<std::uintmax_t> size = platform::fs::FileSize(path);
    if (!size || *size > MaxDesignFileBytes)
        return false;
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    return bytes && LoadDesignBytes(*bytes);
}

bool TMyCanvas::LoadDesignBytes(std::string_view bytes)
{
    RecordReader file(bytes);
    const std::optional<std::int32_t> widthMm = file.ReadInt();
    const std::optional<std::int32_t> heightMm = file.ReadInt();
    const std::optional<std::int32_t> scaleBits = file.ReadInt();
    if (!widthMm || !heightMm || !scaleBits)
        return false;
    const float mmPerPixel = std::bit_cast<float>(*scaleBits);
    if (!CanvasSizeFits(*widthMm, *heightMm, mmPerPixel))
        return false;

    Background background;
    int* const fields[] = {&background.mapWidth, &background.mapHeight, &background.angle,  &background.offsetX,
                           &background.offsetY,  &background.fillMode,  &background.hasMap};
    for (int* field : fields) {
        const std::optional<std::int32_t> value = file.ReadInt();
        if (!value)
            return false;
        *field = *value;
    }
    const std::optional<std::int32_t> byteCount = file.ReadInt();
    std::optional<QByteArray> picture = byteCount ? file.ReadBytes(*byteCount) : std::nullopt;
    if (!picture)
        return false;
    if (*byteCount > 0)
        background.bytes = std::make_shared<const QByteArray>(std::move(*picture));
    if (background.hasMap == 1) {
        background.picture = background.bytes ? QImage::fromData(*background.bytes) : QImage();
        if (background.picture.isNull())
            return false;
    }

    const std::optional<std::int32_t> count = file.ReadInt();
    if (!count || *count < 0)
        return false;
    ObjectList objects;
    for (std::int32_t i = 0; i < *count; ++i) {
        const std::optional<std::string> type = file.ReadString();
        if (!type)
            return false;
        const auto tool = std::find_if(Tools.begin(), Tools.end(), [&](const auto& t) { return t->TypeName == *type; });
        if (tool == Tools.end())
            return false;
        std::shared_ptr<TObjectWD> object = (*tool)->CreateObject(*this);
        if (!object->Load(file))
            return false;
        objects.push_back(std::move(object));
    }
    if (!file.AtEnd()) {
        if (file.ReadString() != std::optional<std::string>(ProductRecordsTag))
            return false;
        for (auto& object : objects) {
            std::optional<std::string> record = file.ReadString();
            if (!record)
                return false;
            object->ProductRecord = std::move(*record);
        }
    }
    if (!file.AtEnd())
        return false;

    // Whole: the scene is replaced.
    SelectedObjects.clear();
    TempObjects.clear();
    Objects.clear();
    for (int line = int(host.ListLines().size()) - 1; line >= 0; --line)
        host.DeleteListLine(line);
    MmPerPixel = mmPerPixel;
    MakeBitmaps(int(MmToPixels(*widthMm, mmPerPixel)), int(MmToPixels(*heightMm, mmPerPixel)));
    BackgroundColor = qRgba(255, 255, 255, 255);
    BackgroundMapWidth = background.mapWidth;
    BackgroundMapHeight = background.mapHeight;
    BackgroundAngle = background.angle;
    BackgroundOffsetX = background.offsetX;
    BackgroundOffsetY = background.offsetY;
    BackgroundFillMode = background.fillMode;
    HasBackgroundMap = background.hasMap;
    BackgroundBytes = std::move(background.bytes);
    BackgroundByteCount = BackgroundBytes ? int(BackgroundBytes->size()) : 0;
    BackgroundPicture = std::move(background.picture);
    for (auto& object : objects)
        AddObject(std::move(object));
    TakeLaidMaterial();
    ReleaseTool();
    return true;
}

}  // namespace paving
