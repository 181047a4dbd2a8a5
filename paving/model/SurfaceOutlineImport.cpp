// The outline of a surface from the main program: scene size and scale, the clip path with its
// openings, the surface's node and slot, and the design laid on it before or its map picture.
// The file is read whole before anything changes, so a broken one leaves the scene as it was.
// The map is kept only as a picture: its bytes go into the next design file saved.
#include "paving/model/TMyCanvas.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include "protocol/Units.h"

#include <cmath>
#include <optional>

namespace paving {

using protocol::MmToPixels;

namespace {

// Surfaces larger than this either way are laid at 4 mm per canvas pixel.
constexpr int LargeSurfaceMm = 8000;

std::optional<int> WholeNumber(pugi::xml_node root, const char* name)
{
    int value = 0;
    if (!platform::text::TryParseInt(platform::xml::AttrText(root, name), value))
        return std::nullopt;
    return value;
}

// A decimal number cut to whole mm; nothing for a text that is no number.
std::optional<int> WholeMm(std::string_view text)
{
    double value = 0.0;
    if (!platform::text::TryParseDouble(text, value) || std::abs(value) > 1e9)
        return std::nullopt;
    return static_cast<int>(value);
}

// "x,y,z": x before the first comma, y between the first and the last.
std::optional<QPoint> VertexMm(const std::string& pos)
{
    const std::size_t first = pos.find(',');
    const std::size_t last = pos.rfind(',');
    if (first == std::string::npos || last == first)
        return std::nullopt;
    const std::optional<int> x = WholeMm(std::string_view(pos).substr(0, first));
    const std::optional<int> y = WholeMm(std::string_view(pos).substr(first + 1, last - first - 1));
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

// A relative map name is the outline file's neighbour, wherever the editor was started from.
std::string MapFilePath(std::string_view outlinePath, const std::string& mapfile)
{
    const bool absolute = platform::fs::IsSeparator(mapfile.front()) || (mapfile.size() > 1 && mapfile[1] == ':');
    const std::string_view folder = platform::fs::FolderOf(outlinePath);
    return absolute || folder.empty() ? mapfile : std::string(folder) + "/" + mapfile;
}

// The map file's bytes and their picture; none for a file that is missing, larger than a
// picture the editor lays, or no picture at all (any other file would be stored in the design).
PictureBlock ReadMapPicture(const std::string& path, QImage& picture)
{
    const std::optional<std::filesystem::path> found = platform::fs::Resolve(path);
    const std::optional<std::uintmax_t> size = platform::fs::FileSize(path);
    if (!found || !size || *size > MaxPictureBytes)
        return nullptr;
    const std::optional<std::string> bytes = platform::fs::ReadBoundedFile(*found, MaxPictureBytes);
    if (!bytes)
        return nullptr;
    auto block = std::make_shared<const QByteArray>(bytes->data(), qsizetype(bytes->size()));
    picture = QImage::fromData(*block);
    return picture.isNull() ? nullptr : block;
}

}  // namespace

BoundaryLoad TMyCanvas::LoadBoundaryXml(const std::string& path)
{
    const platform::xml::LoadResult loaded = platform::xml::LoadFile(path);
    if (!loaded.ok())
        return {};
    const pugi::xml_node root = loaded.document->Root();
    const std::optional<int> width = WholeNumber(root, "width");
    const std::optional<int> height = WholeNumber(root, "height");
    const std::optional<int> nodeId = WholeNumber(root, "nodeid");
    if (!width || !height || !nodeId)
        return {};
    const float mmPerPixel = (*width > LargeSurfaceMm || *height > LargeSurfaceMm) ? 4.0f : MmPerPixel;
    if (!CanvasSizeFits(*width, *height, mmPerPixel))
        return {};

    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    for (const pugi::xml_node figure : platform::xml::ChildElements(root)) {
        QPolygon polygon;
        for (const pugi::xml_node vertex : platform::xml::ChildElements(figure)) {
            const std::optional<QPoint> mm = VertexMm(platform::xml::AttrText(vertex, "pos"));
            if (!mm)
                return {};
            polygon << QPoint(int(MmToPixels(float(mm->x()), mmPerPixel)), int(MmToPixels(float(mm->y()), mmPerPixel)));
        }
        if (!polygon.isEmpty())
            clip.addPolygon(QPolygonF(polygon + QPolygon{polygon.front()}));
    }

    const std::string binfile = platform::xml::AttrText(root, "binfile");
    const bool reopened =
        !binfile.empty() && platform::fs::Exists(binfile) && LoadDesignFile(binfile);
    BoundaryLoad result{.loaded = true};
    if (!reopened) {
        if (!InitScene(MaterialHeight, MaterialWidth, *width, *height, mmPerPixel))
            return {};
        for (int line = int(host.ListLines().size()) - 1; line >= 0; --line)
            host.DeleteListLine(line);
        const std::string mapfile = platform::xml::AttrText(root, "mapfile");
        QImage picture;
        PictureBlock bytes = mapfile.empty() ? nullptr : ReadMapPicture(MapFilePath(path, mapfile), picture);
        result.mapRefused = !mapfile.empty() && !bytes;
        if (bytes) {
            BackgroundBytes = std::move(bytes);
            BackgroundByteCount = int(BackgroundBytes->size());
            BackgroundPicture = std::move(picture);
            HasBackgroundMap = 1;
            BackgroundMapWidth = platform::text::ParseInt(platform::xml::AttrText(root, "mapwidth"));
            BackgroundMapHeight = platform::text::ParseInt(platform::xml::AttrText(root, "mapheight"));
            // The library may write a turn with decimals; whole degrees are kept.
            BackgroundAngle = int(platform::text::ParseDouble(platform::xml::AttrText(root, "mapangle")));
            BackgroundFillMode = FillTile;
        }
    }
    ClipPath = clip;
    NodeId = *nodeId;
    int matIndex = 0;
    MatIndex = platform::text::TryParseInt(platform::xml::AttrText(root, "matindex"), matIndex) ? matIndex : 0;
    return result;
}

}  // namespace paving
