// The model preview window: one product model turning slowly in a window of its own, drawn by
// the model viewer library (libquva3dm.so in the program folder), not by the main 3D library.
#pragma once

#include "designer/Quva3dLibrary.h"

#include <QDialog>

#include <string>

class QTimer;
class QToolButton;

namespace designer {

// The viewer library's exports: texts are UTF-8, the window handle a platform window handle.
using CreateD3devFunction = int (*)(std::uint64_t hostWindow);
using Show3dModelFunction = int (*)(const char* modelPath);
using PreviewCommandFunction = int (*)(int id, const char* text);  // 4106: turn by the step

class TFormModel3d : public QDialog {
public:
    // FormCreate (loading the viewer library from `programFolder` and letting it make its view)
    // runs at the first showing or the first turn, not here: most runs never show a preview.
    explicit TFormModel3d(const std::string& programFolder, QWidget* parent = nullptr);

    std::string ModelPath;  // set by the caller before showing
    int TurnDirection = 0;  // -1 or 1 after a turn button
    Quva3dLibrary Viewer;   // not loaded: every call is skipped

    QWidget* Panel3D;
    QToolButton* SButtonRotL;
    QToolButton* SButtonRotR;
    QTimer* TimerView;

    // Handlers.
    void SButtonRotRClick(int direction);
    void TimerViewTimer();
    void Panel3DMouseMove();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    std::string programFolder;
    bool created = false;
    bool timerEnabled = true;  // the timer's switch; it runs only while the window shows
};

}  // namespace designer
