// The laying canvas's scene set-up, tools, objects, list, selection, event routing and material.
#include "paving/model/TMyCanvas.h"

#include "paving/tools/TManagerWD.h"

#include "protocol/Units.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace paving {

using protocol::MmToPixels;
using protocol::PixelsToMm;

namespace {

// The base of the generated names by object type.
std::string NameBase(const std::string& typeName)
{
    static const std::pair<const char*, const char*> bases[] = {
        {"region", "矩形区域"},          {"circleregion", "圆形区域"},     {"diamondregion", "菱形区域"},
        {"rectringregion", "矩形环区域"}, {"circleringregion", "圆形环区域"}, {"plineregion", "多边形区域"},
        {"text", "文字"},
    };
    for (const auto& [type, base] : bases) {
        if (typeName == type)
            return base;
    }
    // A type without an entry has an empty base, so its generated names are bare numbers.
    return {};
}

// The list's names, read once, from which new objects take theirs: each the type's base and the
// first number no line has. Numbers below the last one given are all taken, so a type's search
// goes on from there: an array of thousands of copies names each in one step.
class NewObjectNames {
public:
    // The names are copied here, so lines added to the list afterwards by other means are not
    // seen; an instance should serve one batch only.
    explicit NewObjectNames(const std::vector<std::string>& lines) : taken(lines.begin(), lines.end()) {}

    // With lines 文字1 and 文字3, the first call for "text" gives 文字2 and the second 文字4.
    std::string Next(const std::string& typeName)
    {
        const std::string base = NameBase(typeName);
        // A reference into the map, so each increment below is remembered for the next call.
        int& n = nextNumber.try_emplace(base, 1).first->second;
        std::string candidate = base + std::to_string(n);
        while (taken.contains(candidate))
            candidate = base + std::to_string(++n);
        ++n;
        taken.insert(candidate);
        return candidate;
    }

private:
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, int> nextNumber;  // by base
};

}  // namespace

TMyCanvas::TMyCanvas(CanvasHost& host) : host(host) {}

// Defined here, where TManagerWD is a complete type, as destroying the owned tools requires.
TMyCanvas::~TMyCanvas() = default;

// The canvas owns the tool from here on. Tools are looked up by TypeName, and the first one added
// under a name wins.
void TMyCanvas::AddTool(std::unique_ptr<TManagerWD> tool)
{
    Tools.push_back(std::move(tool));
}

// Everything is checked before anything changes, so a refusal leaves the scene as it was. The
// negated comparison also refuses a scale that is not a number. The list's lines are not touched
// here: LoadBoundaryXml deletes them itself.
bool TMyCanvas::InitScene(int materialHeight, int materialWidth, int widthMm, int heightMm, float mmPerPixel)
{
    // A scale or size that leaves no canvas pixel would divide by zero in every view conversion.
    if (!(mmPerPixel >= 1.0f) || int(MmToPixels(widthMm, mmPerPixel)) < 1 || int(MmToPixels(heightMm, mmPerPixel)) < 1)
        return false;
    MaterialHeight = materialHeight;
    MaterialWidth = materialWidth;
    MmPerPixel = mmPerPixel;
    MakeBitmaps(int(MmToPixels(widthMm, mmPerPixel)), int(MmToPixels(heightMm, mmPerPixel)));
    BackgroundPicture = QImage();
    HasBackgroundMap = 0;
    BackgroundFillMode = FillTile;
    BackgroundBytes = nullptr;
    BackgroundByteCount = 0;
    BackgroundMapHeight = 100;
    BackgroundMapWidth = 100;
    BackgroundAngle = 0;
    BackgroundOffsetX = 0;
    BackgroundOffsetY = 0;
    Objects.clear();
    return true;
}

bool TMyCanvas::RescaleScene(int widthMm, int heightMm, float mmPerPixel)
{
    if (!(mmPerPixel >= 1.0f) || int(MmToPixels(widthMm, mmPerPixel)) < 1 || int(MmToPixels(heightMm, mmPerPixel)) < 1)
        return false;
    // The old pixel size has to be read before MakeBitmaps sets up the new one.
    const int oldWidth = CanvasBitmap.width();
    const int oldHeight = CanvasBitmap.height();
    // The factor is the new size over the old pixels measured at the new scale. A canvas 500
    // pixels wide, rescaled to 2000 mm at 2 mm per pixel, gives 2000/1000, so x = 100 becomes 200
    // on a canvas now 1000 pixels wide.
    for (const auto& object : Objects)
        object->Scale(widthMm, int(PixelsToMm(oldWidth, mmPerPixel)), heightMm, int(PixelsToMm(oldHeight, mmPerPixel)));
    MmPerPixel = mmPerPixel;
    MakeBitmaps(int(MmToPixels(widthMm, mmPerPixel)), int(MmToPixels(heightMm, mmPerPixel)));
    return true;
}

// An unknown name leaves the current tool in place. Asking for the tool already in use does not
// release it, so repeated calls during a drag do not break off its gesture.
void TMyCanvas::ToolForTypeName(const std::string& name)
{
    const auto found =
        std::find_if(Tools.begin(), Tools.end(), [&name](const auto& tool) { return tool->TypeName == name; });
    if (found == Tools.end())
        return;
    // The tool left behind stops: armed or half-way through a shape, it would start or show one later.
    if (CurrentTool && CurrentTool != found->get())
        CurrentTool->Release();
    // A plain pointer to a tool owned by Tools; it is valid only while that tool stays there.
    CurrentTool = found->get();
}

void TMyCanvas::ReleaseTool()
{
    if (CurrentTool) {
        CurrentTool->Release();
        DrawingMode = 0;
    }
    // Cleared before the hint is refreshed, so that an empty hint is sent.
    CurrentTool = nullptr;
    ShowToolHint();
}

// Does not set DrawingMode itself: the tool's hint appears only if the mode is already 1.
void TMyCanvas::ArmTool()
{
    if (CurrentTool)
        CurrentTool->State = ToolReady;
    ShowToolHint();
}

void TMyCanvas::ShowToolHint()
{
    host.ShowHint(CurrentTool && DrawingMode == 1 ? CurrentTool->Hint() : std::string());
}

// A name already set is kept without a check for duplicates. Line and object are both added at the
// end, which keeps line i belonging to object i, as SwapObjects expects.
void TMyCanvas::AddObject(std::shared_ptr<TObjectWD> object)
{
    if (object->Name.empty())
        object->Name = MakeUniqueName(object->TypeName);
    host.AppendListLine(object->Name);
    Objects.push_back(std::move(object));
}

// The pointer passed in must not be an element of Objects itself, because the name is read through
// it after the erase. The list line is found by name, so with equal names the first such line
// goes.
void TMyCanvas::RemoveObject(const std::shared_ptr<TObjectWD>& object)
{
    std::erase(Objects, object);
    const int line = FindListLine(object->Name);
    if (line >= 0)
        host.DeleteListLine(line);
}

void TMyCanvas::AddTempObject(std::shared_ptr<TObjectWD> object)
{
    TempObjects.push_back(std::move(object));
}

void TMyCanvas::ClearTempObjects()
{
    TempObjects.clear();
}

// Exchanges two objects in the stacking order that HitTestTopmost searches, together with their
// lines. An index out of range does nothing, so moving past either end is harmless.
void TMyCanvas::SwapObjects(int i, int j)
{
    const int count = static_cast<int>(Objects.size());
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    std::swap(Objects[std::size_t(i)], Objects[std::size_t(j)]);
    // A copy of the lines, so the second write still has the old text of line i.
    const std::vector<std::string> lines = host.ListLines();
    if (i < int(lines.size()) && j < int(lines.size())) {
        host.SetListLine(i, lines[std::size_t(j)]);
        host.SetListLine(j, lines[std::size_t(i)]);
    }
}

// Removes the objects flagged Selected together with those already in SelectedObjects; a hit test
// puts an object there without setting its flag.
void TMyCanvas::DeleteSelected()
{
    for (const auto& object : Objects) {
        if (object->Selected)
            SelectedObjects.push_back(object);
    }
    for (const auto& object : ObjectList(SelectedObjects))
        RemoveObject(object);
    Render();
    SelectedObjects.clear();
}

// Reads the whole list on each call; CommitArrayPreview holds one NewObjectNames for its batch
// instead.
std::string TMyCanvas::MakeUniqueName(const std::string& typeName) const
{
    return NewObjectNames(host.ListLines()).Next(typeName);
}

int TMyCanvas::FindListLine(const std::string& text) const
{
    const std::vector<std::string> lines = host.ListLines();
    const auto found = std::find(lines.begin(), lines.end(), text);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

void TMyCanvas::ClearSelection()
{
    if (Objects.empty())
        return;
    for (const auto& object : Objects)
        object->Selected = 0;
    SelectedObjects.clear();
}

// Not a mere query: it drops the previous selection, even on a miss, and puts the hit into
// SelectedObjects. The Selected flag stays 0 until the caller sets it, as MouseDown and Drag do.
std::shared_ptr<TObjectWD> TMyCanvas::HitTestTopmost(int x, int y)
{
    if (Objects.empty())
        return nullptr;
    ClearSelection();
    // Searched from the end, so the later object wins where two overlap.
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
        if ((*it)->HitTest(x, y)) {
            SelectedObjects.push_back(*it);
            return *it;
        }
    }
    return nullptr;
}

// Selects every object bearing the name; if none does, the selection ends up empty.
void TMyCanvas::SelectObjectByName(const std::string& name)
{
    for (const auto& object : Objects)
        object->Selected = object->Name == name ? 1 : 0;
    // One selection for the list and the canvas: "铺贴", "删除" and "阵列" take this object alone.
    SelectedObjects.clear();
    for (const auto& object : Objects)
        if (object->Selected)
            SelectedObjects.push_back(object);
}

void TMyCanvas::SelectListItemByName(const std::string& name)
{
    const int line = FindListLine(name);
    if (line >= 0)
        host.SelectListLine(line);
}

// Outside drawing mode a press on an object also picks its list line and its tool, and that tool
// then receives the same press. In drawing mode the tool stays, whatever lies under the pointer.
void TMyCanvas::MouseDown(int button, int vx, int vy)
{
    // A live frame reuses only a layer laid since the gesture began.
    layerValid = false;
    if (button == ButtonMiddle)
        return;
    const int x = ViewToCanvasX(vx);
    const int y = ViewToCanvasY(vy);
    const std::shared_ptr<TObjectWD> hit = HitTestTopmost(x, y);
    if (button == ButtonRight) {
        RightPressFlag = 1;
        if (hit && DrawingMode == 0) {
            // The object menu acts on this object: the list shows it.
            SelectListItemByName(hit->Name);
            ToolForTypeName(hit->TypeName);
        }
        if (CurrentTool)
            CurrentTool->MouseDown(ButtonRight, x, y);
        return;
    }
    if (hit && DrawingMode == 0) {
        hit->Selected = 1;
        SelectListItemByName(hit->Name);
        ToolForTypeName(hit->TypeName);
    } else if (!hit && DrawingMode == 0) {
        // Nothing picked: the list shows nothing picked either.
        host.SelectListLine(-1);
    }
    if (CurrentTool) {
        CurrentTool->MouseDown(ButtonLeft, x, y);
        ShowToolHint();
    } else if (!hit) {
        ClearSelection();
        // No tool is current in this branch, so the call only sends the empty hint.
        ReleaseTool();
    }
}

void TMyCanvas::MouseMove(TShiftState shift, int vx, int vy)
{
    if (CurrentTool)
        CurrentTool->MouseMove(shift, ViewToCanvasX(vx), ViewToCanvasY(vy));
}

// In drawing mode the release goes to the tool that is drawing. Otherwise the object under the
// pointer is looked up anew, so its type decides the tool, not the object that was pressed.
void TMyCanvas::MouseUp(int button, int vx, int vy)
{
    if (DrawingMode == 1) {
        if (CurrentTool) {
            CurrentTool->DrawingMouseUp(button, ViewToCanvasX(vx), ViewToCanvasY(vy));
            ShowToolHint();
        }
        return;
    }
    const std::shared_ptr<TObjectWD> hit = HitTestTopmost(ViewToCanvasX(vx), ViewToCanvasY(vy));
    if (hit) {
        ToolForTypeName(hit->TypeName);
        if (CurrentTool)
            CurrentTool->MouseUp(button, vx, vy);
    } else if (button == ButtonRight) {
        host.PopupBackgroundMenu(QPoint(vx, vy));
    }
}

// The position is converted to canvas pixels, but dx and dy are handed on as they came. Once a
// tool is current it keeps receiving the drag even when the pointer is no longer over an object.
void TMyCanvas::Drag(int vx, int vy, int dx, int dy)
{
    const int x = ViewToCanvasX(vx);
    const int y = ViewToCanvasY(vy);
    const std::shared_ptr<TObjectWD> hit = HitTestTopmost(x, y);
    if (hit && DrawingMode == 0) {
        hit->Selected = 1;
        SelectListItemByName(hit->Name);
        ToolForTypeName(hit->TypeName);
    }
    if (CurrentTool)
        CurrentTool->Drag(x, y, dx, dy);
}

// Fills the temporary objects with copies of the first selected object, which itself stands for
// row 1, column 1: 3 columns and 2 rows make 5 copies. An earlier preview is dropped first, even
// when nothing is selected.
void TMyCanvas::BuildArrayPreview(int columns, int rows, int columnSpacing, int rowSpacing)
{
    ClearTempObjects();
    if (SelectedObjects.empty())
        return;
    const std::shared_ptr<TObjectWD> source = SelectedObjects.front();
    ToolForTypeName(source->TypeName);
    if (columns == 1 && rows == 1)
        return;
    // The spacings are millimetres, as the dialog labels them.
    const double m = MmPerPixel;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            if (i == 1 && j == 1)
                continue;
            std::shared_ptr<TObjectWD> copy = source->Clone();
            if (!copy)
                continue;
            // Each shift is measured from the source, so cut fractions do not add up: at 25 mm
            // spacing and 2 mm per pixel the columns lie 12 and then 25 pixels away, not 24.
            copy->Move(0, 0, static_cast<int>(MmToPixels((j - 1) * double(columnSpacing), m)),
                       static_cast<int>(MmToPixels((i - 1) * double(rowSpacing), m)));
            AddTempObject(std::move(copy));
        }
    }
}

void TMyCanvas::CommitArrayPreview()
{
    // The list read once for all the copies, not once for each.
    NewObjectNames names(host.ListLines());
    // The objects are shared with TempObjects, which is not emptied here.
    for (const auto& object : ObjectList(TempObjects)) {
        // Naming the copy here spares AddObject its own reading of the list.
        if (object->Name.empty())
            object->Name = names.Next(object->TypeName);
        AddObject(object);
    }
}

// Bytes, count and decoded picture are set together so that they agree; null bytes give a count of
// 0 and a null picture. Size and angle are separate and remain for the caller to set, as
// TakeLaidMaterial does.
void TMyCanvas::SetMaterialBytes(PictureBlock bytes, std::string productRecord)
{
    MaterialRecord = std::move(productRecord);
    MaterialBytes = std::move(bytes);
    MaterialByteCount = MaterialBytes ? static_cast<int>(MaterialBytes->size()) : 0;
    MaterialPicture = MaterialBytes ? QImage::fromData(*MaterialBytes) : QImage();
}

// Makes the material of the last object that has a picture with its bytes the current one. Without
// such an object the current material stays. The fill mode is not taken over.
void TMyCanvas::TakeLaidMaterial()
{
    const auto laid = std::find_if(Objects.rbegin(), Objects.rend(),
                                   [](const auto& object) { return object->HasPicture == 1 && object->PictureBytes; });
    if (laid == Objects.rend())
        return;
    const TObjectWD& object = **laid;
    SetMaterialBytes(object.PictureBytes, object.ProductRecord);
    MaterialWidth = object.MaterialWidth;
    MaterialHeight = object.MaterialHeight;
    MaterialAngle = object.MaterialAngle;
}

// The current tool has first claim on the drop, then the tool of the object under the pointer;
// only a drop on bare canvas with no tool lays the material as the background.
void TMyCanvas::DropMaterial(int vx, int vy)
{
    const int x = ViewToCanvasX(vx);
    const int y = ViewToCanvasY(vy);
    if (CurrentTool) {
        CurrentTool->DropMaterial(x, y);
        return;
    }
    if (const std::shared_ptr<TObjectWD> hit = HitTestTopmost(x, y)) {
        ToolForTypeName(hit->TypeName);
        if (CurrentTool)
            CurrentTool->DropMaterial(x, y);
        return;
    }
    BackgroundBytes = MaterialBytes;
    BackgroundByteCount = MaterialByteCount;
    BackgroundPicture = BackgroundBytes ? QImage::fromData(*BackgroundBytes) : QImage();
    HasBackgroundMap = 1;
    BackgroundMapHeight = MaterialHeight;
    BackgroundMapWidth = MaterialWidth;
    BackgroundAngle = MaterialAngle;
    BackgroundFillMode = CurrentFillMode;
    Render();
}

void TMyCanvas::SetDragPoint(int vx, int vy)
{
    // Kept in canvas pixels, not view pixels.
    DragPoint = QPoint(ViewToCanvasX(vx), ViewToCanvasY(vy));
}

void TMyCanvas::PlaceDraggedMaterial()
{
    // Switching to the region tool releases a different tool that was in use.
    ToolForTypeName("region");
    if (CurrentTool)
        CurrentTool->PlaceMaterialAsObject(*this);
    Render();
}

// Text objects are passed over. This method does not call Render itself.
void TMyCanvas::ApplyMaterialToSelection()
{
    for (const auto& object : SelectedObjects) {
        if (object->TypeName != "text")
            object->TakeMaterial(MaterialBytes, MaterialWidth, MaterialHeight, MaterialAngle, CurrentFillMode,
                                 MaterialRecord);
    }
}

}  // namespace paving
