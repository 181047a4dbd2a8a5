// The stand-alone viewer's own top-level window: the engine toolbar (20 buttons with their
// pictures and captions), the small status controls beside it, and the area the 3D window
// covers. The viewer's loop runs while the window is open.
#pragma once

#include <QWidget>

#include <array>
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

// Set while a stand-alone viewer is open: a second one is refused.
[[nodiscard]] bool ViewerWindowExists();

class ViewerWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window whose view area is width x height pixels. Counts as the open viewer
    // until it is destroyed.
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

    // The user closed the window. It stays shown until the viewer has let go of its device: the
    // engine must not draw into a window that is gone.
    [[nodiscard]] bool CloseRequested() const { return closeRequested; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closeRequested = false;
    QToolBar* toolBar = nullptr;
    QLabel* viewerStatic = nullptr;
    QCheckBox* viewerLock = nullptr;
    QLineEdit* viewerEdit = nullptr;
    QLabel* labelWindow = nullptr;
    QWidget* viewArea = nullptr;
};

}  // namespace lib3d
