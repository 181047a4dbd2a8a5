/*
 * Provides a pair of arrow buttons that turn clicks into steps of +1 or -1 for a handler. Both
 * arrows go through Step, which keeps the position inside the range and calls the handler only
 * when the position really moved.
 */
#include "lib3d/dialogs/CSpinButtonCtrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lib3d {

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    up->setObjectName("up");
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(this);
    down->setObjectName("down");
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setFixedSize(16, 11);
        // A held arrow keeps emitting clicked, so every repeat is a full step with its own range
        // check and handler call.
        arrow->setAutoRepeat(true);
        layout->addWidget(arrow);
    }
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetRange(int newLower, int newUpper)
{
    // Bounds given in reverse are put in order, since std::clamp needs lower <= upper: SetRange(5,
    // -5) gives -5 to 5. The position may be pulled in here without the handler being told.
    lower = std::min(newLower, newUpper);
    upper = std::max(newLower, newUpper);
    position = std::clamp(position, lower, upper);
}

void CSpinButtonCtrl::SetPos(int newPosition)
{
    position = std::clamp(newPosition, lower, upper);
}

void CSpinButtonCtrl::Step(int delta)
{
    const int next = position + delta;
    if (next < lower || next > upper)
        return;
    // Moved before the handler runs, so GetPos() inside the handler already gives the new
    // position.
    position = next;
    if (onDelta)
        onDelta(delta);
}

CSpinButtonCtrl* AttachSpin(QLineEdit& edit, const char* id, int lower, int upper, std::function<void(int)> onDelta)
{
    auto* spin = new CSpinButtonCtrl(edit.parentWidget());
    spin->setObjectName(id);
    spin->SetBuddy(&edit);
    spin->SetRange(lower, upper);
    // Starting in the middle leaves room for steps both ways: a range of 0 to 100 starts at 50.
    spin->SetPos((lower + upper) / 2);
    spin->onDelta = std::move(onDelta);
    return spin;
}

}  // namespace lib3d
