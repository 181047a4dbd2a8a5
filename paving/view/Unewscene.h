// The scene settings dialog "场景设置": the scene's width and height in millimetres and its scale
// in millimetres per canvas pixel, the ratio of width to height kept while typing when ticked.
// It only collects the three numbers; the caller builds or rescales the scene.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace paving {

class TNewScene : public QDialog {
public:
    explicit TNewScene(QWidget* parent = nullptr);

    QLineEdit* sceneWidth = nullptr;
    QLineEdit* sceneHeight = nullptr;
    QLineEdit* sceneScale = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* createOK = nullptr;

    // Set by "确认".
    int SceneWidth = 0;
    int SceneHeight = 0;
    int SceneScale = 0;
    float AspectRatio = 1.0f;  // width / height

    void sceneWidthChange();
    void sceneHeightChange();
    void CheckBox1Click();
    // Closes with OK only when all three read as numbers of at least 1 (decimals truncated);
    // else a message, and the dialog stays with the values as they were.
    void createOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Width / height of the current texts; the ratio stays when either is no positive number.
    void TakeAspectRatio();
    // The other size from this one through the ratio, written without starting its own handler.
    void KeepRatio(const QLineEdit& changed, QLineEdit& other, bool fromWidth);

    bool shown = false;        // the handlers act only once the dialog was shown
    bool programEdit = false;  // an edit's text is being written by the other edit's handler
};

}  // namespace paving
