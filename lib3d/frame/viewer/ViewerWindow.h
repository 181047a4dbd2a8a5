// The stand-alone viewer's own top-level window: the engine toolbar (20 buttons with their
// pictures and captions), the small status controls beside it, and the area the 3D window
// covers. The viewer's loop runs while the window is open.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace lib3d {

// One toolbar button: picture name (ModuleFolder + "\media\ui/" + name + ".jpg"), scene
// command id, caption.
struct ViewerButton {
    std::string_view picture;
    int id;
    std::string_view caption;
};

// The buttons in the toolbar's order.
extern const std::array<ViewerButton, 20> ViewerButtons;

// The window caption.
inline constexpr std::string_view ViewerCaption = "软件虚拟现实系统";

// The caption for a scene text: "<file name> - " and the caption when the text names the file it
// comes from ("qv3dfilepath" in any record, as the design program and quva3dview name it), else
// the caption alone.
[[nodiscard]] std::string ViewerTitle(std::string_view sceneText);

// Set while a stand-alone viewer is open: a second one is refused.
[[nodiscard]] bool ViewerWindowExists();

class ViewerWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window in the middle of the screen whose view area starts at width x height
    // pixels, widened to the whole toolbar as far as the screen allows, and then fills what the
    // toolbar leaves of the window. Counts as the open viewer until it is destroyed.
    ViewerWindow(int width, int height);
    ~ViewerWindow() override;
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    // The area below the toolbar that the 3D window covers.
    [[nodiscard]] QWidget& ViewArea() const { return *viewArea; }
    [[nodiscard]] QToolBar& ToolBar() const { return *toolBar; }
    // `viewerStatic`, `viewerLock` (id 1111), `viewerEdit` (id 1112), `labelWindow`.
    [[nodiscard]] QLabel& StaticText() const { return *viewerStatic; }
    [[nodiscard]] QCheckBox& LockBox() const { return *viewerLock; }
    [[nodiscard]] QLineEdit& EditBox() const { return *viewerEdit; }
    [[nodiscard]] QLabel& LabelWindow() const { return *labelWindow; }

    // Loads the button pictures from the program folder; a missing picture leaves the caption.
    void LoadButtonPictures();

    // Runs with a button's command id when the user clicks it.
    void SetCommandHandler(std::function<void(int id)> handler);
    // Runs with the view area's new size whenever the window lays it out again.
    void SetViewResizeHandler(std::function<void(int width, int height)> handler);

    // The user closed the window. It stays shown until the viewer has let go of its device: the
    // engine must not draw into a window that is gone.
    [[nodiscard]] bool CloseRequested() const { return closeRequested; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closeRequested = false;
    QToolBar* toolBar = nullptr;
    QLabel* viewerStatic = nullptr;
    QCheckBox* viewerLock = nullptr;
    QLineEdit* viewerEdit = nullptr;
    QLabel* labelWindow = nullptr;
    QWidget* viewArea = nullptr;
    std::function<void(int)> commandHandler;
    std::function<void(int, int)> viewResizeHandler;
};

}  // namespace lib3d
