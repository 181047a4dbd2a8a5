// The laying scene: a surface in millimetres mapped onto a bitmap in canvas pixels, its objects
// in drawing order, the objects being drawn, the selection, the edit tools, the current material
// and the background. It takes view coordinates (pixels of the picture control), converts them
// and routes them to the tools, and reaches its window only through CanvasHost.
#pragma once

#include "paving/model/CanvasHost.h"
#include "paving/model/TObjectWD.h"

#include <QImage>
#include <QPainterPath>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace paving {

class RecordWriter;
class TManagerWD;

using ObjectList = std::vector<std::shared_ptr<TObjectWD>>;

// Fill modes of the material panel beyond the laying patterns: the picture as its own rectangle.
inline constexpr int FillOriginal = 10;

// Mouse buttons as the tools number them.
enum MouseButtons { ButtonLeft = 0, ButtonRight = 1, ButtonMiddle = 2 };

// The shift state of a pointer move: a set of these flags.
enum ShiftFlags : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

// What LoadBoundaryXml made of an outline file.
struct BoundaryLoad {
    bool loaded = false;      // false: the scene is as it was
    bool mapRefused = false;  // a map was named but cannot be laid: the background is plain
    explicit operator bool() const { return loaded; }
};

class TMyCanvas {
public:
    explicit TMyCanvas(CanvasHost& host);
    ~TMyCanvas();
    TMyCanvas(const TMyCanvas&) = delete;
    TMyCanvas& operator=(const TMyCanvas&) = delete;

    float MmPerPixel = 1.0f;
    // RGB, one pixel per canvas pixel; held 32 bits a pixel, the painter's own format (the
    // files written from it are 24-bit).
    QImage CanvasBitmap;
    QImage ViewPicture;   // what the picture control shows: grey surround and the (clipped) canvas
    QImage MaterialPicture;
    QImage BackgroundPicture;  // null: no map
    QRgb BackgroundColor = qRgba(255, 255, 255, 255);
    ObjectList Objects;
    // The objects' fill pictures, one per picture file and opacity and one per plain colour.
    PictureCache Pictures;
    ObjectList TempObjects;
    ObjectList SelectedObjects;
    std::vector<std::unique_ptr<TManagerWD>> Tools;
    TManagerWD* CurrentTool = nullptr;
    PictureBlock MaterialBytes;
    int MaterialByteCount = 0;
    std::string MaterialRecord;  // the current material's product record
    int MaterialHeight = 0;  // mm
    int MaterialWidth = 0;
    int MaterialAngle = 0;  // degrees
    PictureBlock BackgroundBytes;
    int BackgroundByteCount = 0;
    int BackgroundMapHeight = 100;  // mm one copy of the map covers
    int BackgroundMapWidth = 100;
    int BackgroundAngle = 0;
    int HasBackgroundMap = 0;
    int BackgroundOffsetX = 0;  // canvas px
    int BackgroundOffsetY = 0;
    int CurrentFillMode = FillTile;
    int BackgroundFillMode = FillTile;  // -1 after a plain colour was chosen
    QPoint DragPoint;
    bool DraggingMaterial = false;
    QPainterPath ClipPath;  // odd-even; canvas px
    bool ClipEnabled = false;
    int DrawingMode = 0;
    int ShiftDown = 0;
    // Set by a right press; the polygon tool finishes on it, and clears it when it starts one.
    int RightPressFlag = 0;

    // ---- Set-up.
    void AddTool(std::unique_ptr<TManagerWD> tool);
    // A new empty scene of widthMm x heightMm at mmPerPixel (at least 1 canvas pixel each way):
    // false, and nothing changed, for a scale or size that gives none.
    [[nodiscard]] bool InitScene(int materialHeight, int materialWidth, int widthMm, int heightMm, float mmPerPixel);
    // Stretches every object with the scene to the new size and scale; false as for InitScene.
    [[nodiscard]] bool RescaleScene(int widthMm, int heightMm, float mmPerPixel);

    // ---- Tools.
    void ToolForTypeName(const std::string& name);
    void ReleaseTool();
    void ArmTool();
    // The armed tool's hint for its next click on the status bar (cleared without one).
    void ShowToolHint();

    // ---- Objects and the list.
    void AddObject(std::shared_ptr<TObjectWD> object);
    void RemoveObject(const std::shared_ptr<TObjectWD>& object);
    void AddTempObject(std::shared_ptr<TObjectWD> object);
    void ClearTempObjects();
    // Positions in Objects and list lines; out of range: nothing.
    void SwapObjects(int i, int j);
    void DeleteSelected();
    [[nodiscard]] std::string MakeUniqueName(const std::string& typeName) const;

    // ---- Selection.
    void ClearSelection();
    // The last object of Objects hit at (x, y), put into SelectedObjects (its flag not set).
    std::shared_ptr<TObjectWD> HitTestTopmost(int x, int y);
    // A click on a list line: that object alone is picked, as a click on the canvas picks it.
    void SelectObjectByName(const std::string& name);
    void SelectListItemByName(const std::string& name);

    // ---- Mouse and keys, in view coordinates.
    void MouseDown(int button, int vx, int vy);
    void MouseMove(TShiftState shift, int vx, int vy);
    void MouseUp(int button, int vx, int vy);
    void Drag(int vx, int vy, int dx, int dy);

    // ---- Array copies.
    // Copies of the first selected object in the temporary objects, row by row, each row left to
    // right, the source's own cell left out; spacings in mm, converted to whole canvas pixels.
    void BuildArrayPreview(int columns, int rows, int columnSpacing, int rowSpacing);
    // The temporary objects into the scene, in order, each named.
    void CommitArrayPreview();

    // ---- Material.
    // The current material's picture file: bytes, count and the decoded picture, and the
    // catalogue record of its product (empty for a picture of no product).
    void SetMaterialBytes(PictureBlock bytes, std::string productRecord = {});
    // The picture, product, size and turn of the object laid last (the last with a picture) as
    // the current material: a design read back goes on with what was laid on it. Nothing
    // changes without such an object.
    void TakeLaidMaterial();
    void DropMaterial(int vx, int vy);
    void SetDragPoint(int vx, int vy);
    void PlaceDraggedMaterial();
    void ApplyMaterialToSelection();

    // ---- View geometry.
    [[nodiscard]] int ViewToCanvasX(int x) const;
    [[nodiscard]] int ViewToCanvasY(int y) const;
    [[nodiscard]] int CanvasToViewY(int y) const;
    void FitToWindow();
    void ZoomTo(double factor);
    // The picture control grown (notches > 0) or shrunk by one pixel on each side per notch,
    // never below MinViewSide on either side.
    void WheelZoom(int notches);
    static constexpr int MinViewSide = 16;

    // ---- Drawing (TMyCanvasRender.cpp).
    void Render();
    // A frame of a pointer move: only `moving` (one of Objects, or none), the temporary objects
    // and the drag preview changed since the last Render. The laid layer under them is drawn
    // once and reused, so a frame costs a copy of it instead of every object again.
    void RenderLive(const TObjectWD* moving = nullptr);
    void DrawBackground(QPainter& surface, const QImage& picture) const;
    void DrawDragPreview(QPainter& surface) const;
    // The canvas bitmap written with the encoder of a MIME type ("image/jpeg", "image/bmp") at
    // its default settings; false, and nothing written, when there is no such encoder or the
    // file cannot be written.
    [[nodiscard]] bool SaveCanvasPicture(const std::string& path, const std::string& mimeType) const;

    // ---- The surface from the main program (SurfaceOutlineImport.cpp).
    int NodeId = 0;
    int MatIndex = 0;
    // Size, scale (MmPerPixel on entry; 4 above 8000 mm), clip path, node and slot from the
    // outline file, then the design it names or a new scene with its map (a relative map name
    // is found beside the outline file); not loaded, and the scene kept, for a file that cannot
    // be read or whose canvas would be too large. A map that is missing, larger than
    // MaxPictureBytes or no picture leaves the plain background, and the result says so.
    [[nodiscard]] BoundaryLoad LoadBoundaryXml(const std::string& path);

    // ---- The design file (TileLayoutFile.cpp).
    void SaveBackground(RecordWriter& file) const;
    [[nodiscard]] std::string DesignFileBytes() const;
    // Replaces the file atomically; false when it could not be written.
    [[nodiscard]] bool SaveDesignFile(const std::string& path) const;
    // The scene replaced by the file's, and the list refilled; false, and the scene kept, when
    // the file cannot be read or is not a whole, valid design. The material laid last becomes
    // the current one again (TakeLaidMaterial).
    [[nodiscard]] bool LoadDesignFile(const std::string& path);
    [[nodiscard]] bool LoadDesignBytes(std::string_view bytes);

    [[nodiscard]] CanvasHost& Host() const { return host; }

private:
    [[nodiscard]] int FindListLine(const std::string& text) const;
    // The picture control sized to the canvas, centred in the panel; new bitmaps of that size.
    void MakeBitmaps(int width, int height);
    void PlaceView(QRect& view) const;

    // Background and objects into a surface, leaving out `skipped`.
    void DrawLaid(QPainter& scene, const TObjectWD* skipped);
    void DrawOnTop(QPainter& scene, const TObjectWD* moving);
    // The view picture from the canvas bitmap, through the outline when clipping.
    void ComposeView();

    CanvasHost& host;
    // The laid layer of RenderLive, and the object it leaves out; dropped by every Render.
    QImage laidLayer;
    const TObjectWD* layerLeavesOut = nullptr;
    bool layerValid = false;
};

// A scene of widthMm x heightMm at mmPerPixel gives a canvas of 1 to 10000 pixels a side (the
// scale finite and above 0).
[[nodiscard]] bool CanvasSizeFits(int widthMm, int heightMm, float mmPerPixel);

// The picture written with the encoder of a MIME type, as SaveCanvasPicture does.
[[nodiscard]] bool WritePicture(const QImage& picture, const std::string& path, const std::string& mimeType);
// The bytes of that file; nullopt when no encoder has the type or the encoder failed.
[[nodiscard]] std::optional<std::string> EncodePicture(const QImage& picture, const std::string& mimeType);

// The Qt image format of an encoder's MIME type; "" when no encoder has it.
[[nodiscard]] QByteArray GetEncoderClsid(const std::string& mimeType);

}  // namespace paving
