// The editor's main window "材料铺贴设计": the drawing panel with the picture control, the status
// bar, the object list, the shape buttons, the material group and the menus. It owns the one
// laying canvas and routes every menu command, button, mouse and key event to it.
#pragma once

#include "paving/model/CanvasHost.h"
#include "platform/fs/FolderWrite.h"

#include <QMainWindow>

#include <functional>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace paving {

class DrawingPanel;
class ObjectListBox;
class PictureControl;
class TMyCanvas;
class TNewScene;
class MaterialThumbnail;

class TMainForm : public QMainWindow, public CanvasHost {
public:
    // `arguments`: the command line's words after the program's name.
    explicit TMainForm(const std::vector<std::string>& arguments = {});
    ~TMainForm() override;

    [[nodiscard]] TMyCanvas& Canvas() const { return *canvas; }

    // Controls, by their names in the form (tests find them here and by objectName).
    DrawingPanel* Panel3 = nullptr;
    PictureControl* Image1 = nullptr;
    ObjectListBox* objslist = nullptr;
    std::array<QLabel*, 5> statusPanels{};
    std::array<QToolButton*, 6> ShapeButtons{};  // btnregion .. btnplineregion
    QLineEdit* fillwidth = nullptr;
    QLineEdit* fillheight = nullptr;
    QLineEdit* fillangle = nullptr;
    QRadioButton* radiobtnpingpu = nullptr;
    QAction* NSavePic = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QPushButton* btnword = nullptr;
    QAction* N6 = nullptr;
    QAction* NSaveFile = nullptr;
    QAction* NMenuClip = nullptr;
    QPushButton* inputbtn = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;
    QPushButton* Btnselectimg = nullptr;
    QPushButton* btnproduct = nullptr;  // "产品库": the local product database
    MaterialThumbnail* Image2 = nullptr;
    QPushButton* btnpaint = nullptr;
    QAction* N3 = nullptr;
    QAction* N10 = nullptr;
    TNewScene* NewScene = nullptr;  // the one "新建" keeps, so its texts stay between uses

    // The main program that started the editor (0: on its own), the surface's outline file and
    // the customer; read from the command line.
    std::uint64_t MainWindowHandle = 0;
    std::string BoundaryXmlPath;
    std::string CustomerId;
    void ReadCommandLine(const std::vector<std::string>& words);

    // Why a folder takes no file, asked after a failed save for the message (tests put in a full
    // disk, which a test cannot make).
    std::function<platform::fs::WriteProblem(const std::string& folder, platform::fs::ProbeDepth depth)>
        FolderWriteProblem = platform::fs::ProbeFolderWrite;

    // The online catalogue's product picker (the web product window, a fake in tests): `Show`
    // shows a page modally and answers the chosen product's record, nothing unless confirmed;
    // `Post` navigates the picker with an empty form POST. Without one "材料产品" stays off.
    struct WebProductPicker {
        std::function<std::optional<std::string>(const std::string& url)> Show;
        std::function<void(const std::string& url)> Post;
    };
    // `catalogueUrl`: the catalogue page "/newpartsbase/partsbasem.html" on the product site.
    void SetWebProductPicker(WebProductPicker picker, std::string catalogueUrl);
    // A product chosen in the catalogue, its picture downloaded into "\WebBase\" (once): its
    // record, "" when cancelled, refused or not downloaded.
    [[nodiscard]] std::string ChooseWebProduct(const std::string& typeId);
    // Fetches `url` into `target` (a program-folder path): true only for a whole 2xx answer that
    // decodes as a picture; a failed download leaves no file. Progress on status panel 4.
    bool DownloadFile(const std::string& url, const std::string& target);

    // Handlers of the menu items and controls.
    // "打开" and "保存": the design file (and its picture beside it).
    void N6Click();
    void NSaveFileClick();
    // "材料产品" (and a click on "无贴图"): a product of the online catalogue becomes the current
    // material; without a catalogue, one of the bundled material library.
    void BtnselectimgClick();
    // "产品库": a product of the local product database becomes the current material.
    void btnproductClick();
    // A picture file as the current material of the given size in mm; false, the user told,
    // when it is missing or no picture.
    bool TakeMaterialFile(const std::string& path, int widthMm, int heightMm, std::string productRecord);
    // The picture an object was just given (by its property dialog) as the current material.
    void TakeObjectMaterial(const TObjectWD& object);
    // The canvas's current material in the thumbnail and the fill edits, as a design read back
    // left it.
    void ShowCurrentMaterial();
    // The material of a catalogue record, its picture taken from "\WebBase\"; false when the
    // record names no safe picture that is there and decodes.
    bool TakeWebProduct(const std::string& record);
    // "铺贴": the current material to every selected shape.
    void btnpaintClick();
    // The material edits taken into the canvas; false, the user told, at the first bad one.
    bool ReadFillSettings();
    void Image2MouseDown();
    // The dragged material over the view and dropped on it, at view points.
    void MaterialDragOver(QPoint view);
    void MaterialDrop(QPoint view);
    // "新建": the scene settings dialog of the start-up, a new empty scene of its size.
    void N3Click();
    // "画布设置": a scene settings dialog filled with the scene's size, the scene rescaled.
    void N10Click();
    // "应用到场景": the picture and the design to the main program, then the editor ends.
    void inputbtnClick();
    void NSavePicClick();
    // "阵列": the array dialog on the picked object.
    void N12Click();
    void N13Click();
    // "插入文字": the text tool asks for a text, which the next click places.
    void btnwordClick();
    void N15Click();
    void N16Click();
    void objslistClick();
    void ShapeButtonPressed(int index);
    // Every shape button up, the tool released and its unfinished shape gone from the view.
    void StopDrawing();

    // The picture control's mouse, in its own coordinates (buttons as Qt reports them).
    void Image1MouseDown(Qt::MouseButton button, Qt::MouseButtons held, QPoint point);
    void Image1MouseMove(Qt::MouseButtons held, Qt::KeyboardModifiers keys, QPoint point);
    void Image1MouseUp(Qt::MouseButton button, QPoint point);
    // Wheel notches at a global pointer position: up (notches > 0) grows the picture control,
    // down shrinks it; only over the picture (true then).
    bool FormMouseWheel(int notches, QPoint globalPointer);

    // CanvasHost.
    [[nodiscard]] std::vector<std::string> ListLines() const override;
    void AppendListLine(const std::string& text) override;
    void DeleteListLine(int index) override;
    void SetListLine(int index, const std::string& text) override;
    void SelectListLine(int index) override;
    [[nodiscard]] QRect PanelRect() const override;
    [[nodiscard]] int PanelBorder() const override;
    [[nodiscard]] QRect ViewRect() const override;
    void SetViewRect(const QRect& rect) override;
    void ShowViewPicture(const QImage& picture) override;
    void FocusAngleBox() override;
    void PopupBackgroundMenu(QPoint view) override;
    void PopupObjectMenu(TManagerWD& tool, QPoint view) override;
    bool ShowTextDialog(TText& text) override;
    void ShowPropertyDialog(TObjectWD& object) override;
    void ShowHint(const std::string& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // "退出" and the window's close box: a changed design is offered for saving first.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    QWidget* CreateRightPanel();
    void CreateCanvasAndTools();
    void ShowSceneSize();
    // A canvas length as the status bar and the settings dialog show it: whole millimetres.
    [[nodiscard]] QString WholeMmText(int canvasPixels) const;
    // The design as it is now counts as saved (opened, saved, new or applied).
    void MarkSaved();
    // "保存" with its dialog; false when cancelled or not written.
    bool SaveDesignAs();
    void Panel3MouseDown(QMouseEvent& event);
    // Key preview: the window sees every key first.
    bool FormKeyDown(int key, bool autoRepeat);
    bool FormKeyUp(int key, bool autoRepeat);
    void ShiftChanged();
    [[nodiscard]] static int ButtonNumber(Qt::MouseButton button);

    std::unique_ptr<TMyCanvas> canvas;
    bool panning = false;
    QPoint PanAnchor;
    QPoint PressPoint;
    bool shown = false;
    WebProductPicker webPicker;
    std::string catalogueUrl;
    std::string savedDesign;  // the design file's bytes when last marked saved
};

}  // namespace paving
