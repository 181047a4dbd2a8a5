// The editor's reactions to the host's elements, pictures and blocks: palette and catalogue
// elements placed with the placing tool, the floor-plan underlay and its scale, pictures that
// dress floors and outlines, and the data of drawing blocks.
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanPicking.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "planmovie/tools/PlacePartTool.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <cmath>
#include <set>
#include <utility>

namespace planmovie {

namespace {

constexpr double DefaultTile = 600;  // mm

// A bitmap named ".jpg" alone is asked for too, which HasExtension would not take for a JPEG.
bool IsJpeg(std::string_view path)
{
    return platform::fs::EqualsNoCase(platform::fs::ExtensionOf(path), ".jpg");
}

bool Dressable(const PlanObject& object)
{
    return object.kind == PlanKind::Room
           || (object.kind == PlanKind::Polyline && !object.shape.outline.empty() && !object.shape.open);
}

// The name the host gives the answer to a block request: the path without "\", "." and ":".
std::string BlockAnswerName(std::string_view path)
{
    // "C:\blocks\sofa.dwg" gives "Cblockssofadwg". Other characters, "/" included, stay.
    // AskForPictures files its request under this name, and HandleParts recognises the answer by
    // it.
    std::string name;
    for (const char c : path)
        if (c != '\\' && c != '.' && c != ':')
            name += c;
    return name;
}

// Reads a size that has to be above 0 and at most 1e6; text that does not parse gives nullopt too.
// "0" and "-5" are refused, "600" gives 600.
std::optional<double> PositiveNumber(std::string_view text)
{
    double value = 0;
    if (!platform::text::TryParseDouble(text, value) || value <= 0 || value > 1e6)
        return std::nullopt;
    return value;
}

}  // namespace

// Reads the host's part record and hands it to the placing tool through drawing, the state passed
// to RegisterDrawingTools, before that tool is chosen. A record that cannot be read only raises
// its message and leaves the part and the active tool as they were.
void PlanMovieWidget::StartPlacing(const std::string& partRecord)
{
    std::string message;
    auto element = ReadPartRecord(partRecord, message);
    if (!element) {
        Raise(protocol::movie::ShowMessage, message);
        return;
    }
    drawing.part = std::move(*element);
    ChooseTool(std::string(PlacePartTool::ToolName));
}

void PlanMovieWidget::ImportUnderlay(const std::string& partRecord)
{
    std::string message;
    auto element = ReadPartRecord(partRecord, message);
    if (!element) {
        Raise(protocol::movie::ShowMessage, message);
        return;
    }
    PlanObject& object = element->object;
    protocol::PlanRecord& record = object.record;
    record.Set("name", NameSource(document).Next(element->kind));
    // Its top left corner at the plan's origin; its size kept to come back to.
    const double width = record.Number("width"), length = record.Number("length");
    // xpos and ypos are the middle of the object, so half the size puts the corner at 0,0: a width
    // of 400 and a length of 300 give xpos 200, ypos 150 and hxsize "400*300".
    record.SetNumber("xpos", width / 2);
    record.SetNumber("ypos", length / 2);
    record.Set("hxsize", platform::text::FormatGeneral(width) + "*" + platform::text::FormatGeneral(length));
    std::string error;
    (void)object.Refresh(error);
    PlanEdit edit(document, undo);
    (void)edit.Add(std::move(object));
    (void)edit.Commit();
    view->ZoomAll();
}

// Resizes underlays around their top left corner. With restore false the current size is
// multiplied by ratio, so calls build on each other: 400 at 0.5 becomes 200, and 0.5 again gives
// 100. With restore true the size comes from the hxsize that ImportUnderlay stored.
void PlanMovieWidget::ScaleUnderlays(const std::string& ratio, bool restore)
{
    double factor = 1;
    // With restore set the ratio is not read and factor stays 1. Otherwise it must parse and lie
    // above 0 and up to 1e4, which is checked before an object is touched.
    if (!restore && (!platform::text::TryParseDouble(ratio, factor) || factor <= 0 || factor > 1e4)) {
        Raise(protocol::movie::ShowMessage, "底图比例不合法：" + ratio.substr(0, 40));
        return;
    }
    PlanEdit edit(document, undo);
    std::vector<PlanObject> scaled;
    for (const PlanObject& object : document.Objects()) {
        if (!IsUnderlay(object))
            continue;
        PlanObject changed = object;
        protocol::PlanRecord& r = changed.record;
        double width = r.Number("width") * factor, length = r.Number("length") * factor;
        if (restore) {
            // "400*300" splits at the star into 400 and 300. Without a star the length is nullopt,
            // and an underlay whose stored size cannot be read is skipped and keeps its present
            // size.
            const std::string_view size = r.Value("hxsize");
            const std::size_t star = size.find('*');
            const auto w = PositiveNumber(size.substr(0, star));
            const auto l = star == std::string_view::npos ? std::nullopt : PositiveNumber(size.substr(star + 1));
            if (!w || !l)
                continue;
            width = *w;
            length = *l;
        }
        // The top left corner stays where it is.
        const PlanPoint corner = object.shape.box.Corners().front();
        // The stored position is the centre, so half the new size is turned by the rotation and
        // added to the corner. At 0 degrees a 200 by 100 underlay has its centre at corner + (100,
        // 50); at 90 degrees c is 0 and s is 1, which gives corner + (-50, 100).
        const double radians = object.shape.box.rotation * 3.14159265358979323846 / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        r.SetNumber("width", width);
        r.SetNumber("length", length);
        r.SetNumber("xpos", corner.x + (width / 2) * c - (length / 2) * s);
        r.SetNumber("ypos", corner.y + (width / 2) * s + (length / 2) * c);
        r.SetNumber("bmpw", std::round(protocol::PlanUnitsToMm(width)));
        r.SetNumber("bmpl", std::round(protocol::PlanUnitsToMm(length)));
        std::string error;
        (void)changed.Refresh(error);
        scaled.push_back(std::move(changed));
    }
    if (scaled.empty()) {
        Raise(protocol::movie::ShowMessage, "平面图中没有户型底图。");
        return;
    }
    for (const PlanObject& object : scaled)
        edit.Replace(object);
    (void)edit.Commit();
}

void PlanMovieWidget::AskForPicture()
{
    const PlanObject* object = CurrentObject();
    if (object && Dressable(*object)) {
        // The id is kept, not the pointer, because the host answers later through PictureChosen
        // and the object may be gone by then.
        pictureTarget = object->id;
        Raise(protocol::movie::GetJpg);
    } else {
        Raise(protocol::movie::CreateHximage);
    }
}

// Runs when BmpFileTime arrives and reads the path and picture size from lastValues, so the host
// has to send BmpFileNow, BmpFileWidth and BmpFileHeight before it.
void PlanMovieWidget::PictureChosen()
{
    // Taking the target clears it, so one choice dresses one object once; a further BmpFileTime
    // without a new AskForPicture does nothing.
    const auto target = std::exchange(pictureTarget, std::nullopt);
    const PlanObject* object = target ? document.Find(*target) : nullptr;
    const auto path = lastValues.find(protocol::movie::BmpFileNow);
    if (!object || path == lastValues.end() || path->second.empty())
        return;
    // The path goes into a record whose text separates fields with "&", so such a path would break
    // the record apart.
    if (path->second.find_first_of("&!") != std::string::npos) {
        Raise(protocol::movie::ShowMessage, "图片路径中不能有“&”或“!”。");
        return;
    }
    PlanObject dressed = *object;
    protocol::PlanRecord& r = dressed.record;
    r.Set("bitmap", path->second);
    // An object that already has both tile sizes keeps them. Otherwise an 800 by 400 picture gives
    // bmpw 600 and bmpl 600 * 400 / 800 = 300, and a picture of unknown size gives 600 by 600.
    if (r.Number("bmpw") <= 0 || r.Number("bmpl") <= 0) {
        // A picture without a tile size covers 600 mm, its shape kept.
        const auto w = LastNumber(protocol::movie::BmpFileWidth), h = LastNumber(protocol::movie::BmpFileHeight);
        r.SetNumber("bmpw", DefaultTile);
        r.SetNumber("bmpl", w && h && *w > 0 && *h > 0 ? std::round(DefaultTile * *h / *w) : DefaultTile);
    }
    PlanEdit edit(document, undo);
    edit.Replace(dressed);
    (void)edit.Commit();
    if (IsJpeg(path->second))
        Raise(protocol::movie::NormalImage, path->second);
}

// Lays a material on the object that target names, by its name or its plan name. The checks come
// before the copy is made, so a refused record changes nothing. width and length are the tile size
// in millimetres and go straight into bmpw and bmpl.
void PlanMovieWidget::DressObject(const std::string& text)
{
    const protocol::PlanRecord answer = protocol::PlanRecord::Parse(text);
    const std::string_view target = answer.Value("target");
    const PlanObject* object = nullptr;
    // The loop does not stop at a match, so with duplicate names the last object wins. An empty
    // target matches nothing.
    for (const PlanObject& candidate : document.Objects())
        if (!target.empty() && (candidate.Name() == target || candidate.PlanName() == target))
            object = &candidate;
    const auto width = PositiveNumber(answer.Value("width")), length = PositiveNumber(answer.Value("length"));
    if (!object || !Dressable(*object) || answer.Value("bitmap").empty() || !width || !length) {
        Raise(protocol::movie::ShowMessage, "没有可以铺贴材料的地面。");
        return;
    }
    PlanObject dressed = *object;
    protocol::PlanRecord& r = dressed.record;
    r.Set("bitmap", answer.Value("bitmap"));
    r.SetNumber("bmpw", *width);
    r.SetNumber("bmpl", *length);
    if (answer.Has("info"))
        r.Set("info", answer.Value("info"));
    PlanEdit edit(document, undo);
    edit.Replace(dressed);
    (void)edit.Commit();
    if (IsJpeg(answer.Value("bitmap")))
        Raise(protocol::movie::NormalImage, std::string(answer.Value("bitmap")));
}

// Handles a material dropped at a stage position. Unlike the sizes, xpos and ypos may be 0 or
// negative; they only have to parse. A picture that becomes an object of its own is selected once
// it is in the document.
void PlanMovieWidget::PlacePicture(const std::string& text)
{
    const protocol::PlanRecord answer = protocol::PlanRecord::Parse(text);
    double x = 0, y = 0;
    const auto width = PositiveNumber(answer.Value("width")), length = PositiveNumber(answer.Value("length"));
    if (answer.Value("bitmap").empty() || !platform::text::TryParseDouble(answer.Value("xpos"), x)
        || !platform::text::TryParseDouble(answer.Value("ypos"), y) || !width || !length) {
        Raise(protocol::movie::ShowMessage, "材料图片的位置或尺寸不合法。");
        return;
    }
    const PlanPoint at = view->Viewport().StageToPlan(x, y);
    // Dropped on a floor or outline it dresses that; elsewhere it lies on the plan as a picture.
    if (const auto picked = PickObject(document, at, 0)) {
        const PlanObject* object = document.Find(*picked);
        if (Dressable(*object)) {
            DressObject("target=" + std::string(object->Name()) + "&" + text);
            return;
        }
    }
    PlanObject picture;
    protocol::PlanRecord& r = picture.record;
    r.Set("name", NameSource(document).Next("充填矩形"));
    // Rounded to hundredths: 12.3456 becomes 12.35. The size below is converted to plan units
    // while bmpw and bmpl keep millimetres, so one tile is as large as the rectangle.
    r.SetNumber("xpos", std::round(at.x * 100) / 100);
    r.SetNumber("ypos", std::round(at.y * 100) / 100);
    r.SetNumber("width", *width / protocol::kMmPerPlanUnit);
    r.SetNumber("length", *length / protocol::kMmPerPlanUnit);
    r.Set("rot", "0");
    r.Set("bitmap", answer.Value("bitmap"));
    r.SetNumber("bmpw", *width);
    r.SetNumber("bmpl", *length);
    if (answer.Has("info"))
        r.Set("info", answer.Value("info"));
    std::string error;
    (void)picture.Refresh(error);
    PlanEdit edit(document, undo);
    const ObjectId id = edit.Add(std::move(picture));
    (void)edit.Commit();
    selection.Set({id});
    SelectionChanged();
}

void PlanMovieWidget::AskForPictures()
{
    // Floor pictures are drawn from the host's thumbnails; blocks read from files want their data.
    std::set<std::string, std::less<>> asked;
    bool thumbnails = false;
    // asked holds bitmap and file paths together, so a picture used by twenty floors is requested
    // once per call.
    for (const PlanObject& object : document.Objects()) {
        const std::string_view bitmap = object.record.Value("bitmap");
        if (Dressable(object) && IsJpeg(bitmap) && asked.emplace(bitmap).second) {
            view->Pictures().ForgetThumbnail(bitmap);
            Raise(protocol::movie::NormalImage, std::string(bitmap));
            thumbnails = true;
        }
        const std::string_view file = object.record.Value("file");
        if (KindName(object.Name()) == "DWG图块" && object.record.Value("data").empty() && !file.empty()
            && asked.emplace(file).second) {
            // The answer arrives as a variable named after the path, so the request is filed under
            // that name together with the full path, which HandleParts compares with each object's
            // file.
            blockRequests[BlockAnswerName(file)] = std::string(file);
            Raise(protocol::movie::GetDwgData, std::string(file));
        }
    }
    // The host writes the thumbnails when it takes the requests, often after the plan was
    // painted without them: paint again once it has.
    if (thumbnails)
        QMetaObject::invokeMethod(view, [shown = view] { shown->update(); }, Qt::QueuedConnection);
}

bool PlanMovieWidget::HandleParts(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    if (name == CreateParts || name == PeiJian) {
        StartPlacing(value);
    } else if (name == DragMove || name == DragDrop) {
        auto* placing = dynamic_cast<PlacePartTool*>(&tools.Active());
        if (!placing)
            return true;
        if (name == DragDrop) {
            placing->Drop();
            return true;
        }
        const protocol::PlanRecord at = protocol::PlanRecord::Parse(value);
        double x = 0, y = 0;
        if (platform::text::TryParseDouble(at.Value("xpos"), x) && platform::text::TryParseDouble(at.Value("ypos"), y))
            placing->FollowTo(view->Viewport().StageToPlan(x, y));
    } else if (name == HxImport) {
        ImportUnderlay(value);
    } else if (name == HxScale || name == ReloadHxImage) {
        ScaleUnderlays(value, name == ReloadHxImage);
    } else if (name == BmpFileTime) {
        PictureChosen();
    } else if (name == BitmapPos) {
        PlacePicture(value);
    } else if (name == BitmapObject) {
        DressObject(value);
    } else if (name == CurrentDir) {
        view->Pictures().SetProgramFolder(value);
    } else if (const auto block = blockRequests.find(name); block != blockRequests.end()) {
        // The host's answer to a block request: the block's data for every block of that file.
        if (value.empty() || value.find_first_of("&!") != std::string::npos)
            return true;
        // Copies are filled first and replaced after the loop, so the object list does not change
        // while it is walked. Blocks that already have data are left alone.
        std::vector<PlanObject> filled;
        for (const PlanObject& object : document.Objects())
            if (object.record.Value("file") == block->second && object.record.Value("data").empty()) {
                filled.push_back(object);
                filled.back().record.Set("data", value);
            }
        // The data came from the file: no edit of the user's to undo.
        for (const PlanObject& object : filled)
            document.Replace(object);
        // Erased last, since block->second is read in the loop above. An empty or malformed answer
        // returned earlier and so keeps the request open.
        blockRequests.erase(block);
    } else {
        return false;
    }
    return true;
}

}  // namespace planmovie
