// `CSpinButtonCtrl`: the up-down arrows beside an edit field (its buddy). Each arrow click is a
// step of +1 (up) or -1 (down) handed to the dialog's handler, which changes the field itself;
// the control keeps a position within its range and gives no step past either end.
#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace lib3d {

class CSpinButtonCtrl : public QWidget {
public:
    // The arrows take the buddy's height and stand right of it in the buddy's parent layout.
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* edit) { buddy = edit; }
    [[nodiscard]] QLineEdit* GetBuddy() const { return buddy; }
    // Inclusive bounds of the position; 0 to 100 until set.
    void SetRange(int lower, int upper);
    // 10 or 16: how a buddy that shows the position would write it (kept for the dialogs' setup).
    void SetBase(int newBase) { base = newBase; }
    [[nodiscard]] int GetBase() const { return base; }
    [[nodiscard]] int GetPos() const { return position; }
    void SetPos(int newPosition);

    // The handler of a step (the delta); set by the dialog.
    std::function<void(int)> onDelta;

    // One step of `delta` (what an arrow click does): nothing past the range, else the position
    // moves and the handler gets the delta.
    void Step(int delta);

private:
    QLineEdit* buddy = nullptr;
    int lower = 0;
    int upper = 100;
    int position = 0;
    int base = 10;
};

// Pairs a new spin control (objectName `id`) with the edit: placed right of it in the edit's
// parent layout row when the caller adds both, ranged and with its step handler. The dialog owns it.
CSpinButtonCtrl* AttachSpin(QLineEdit& edit, const char* id, int lower, int upper, std::function<void(int)> onDelta);

}  // namespace lib3d
