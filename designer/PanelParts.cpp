// Up-down controls and the digit key filter.
#include "designer/PanelParts.h"

#include "platform/text/Numbers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace designer {

// The edit may be null; the buttons then only call back. Two 16 x 11 buttons without margins or
// spacing fill the fixed 16 x 22 exactly.
UpDown::UpDown(QWidget* parent, const char* name, QLineEdit* associate, std::function<void()> clicked)
    : QWidget(parent), associate(associate), clicked(std::move(clicked))
{
    setObjectName(QString::fromLatin1(name));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const int step : {1, -1}) {
        auto* button = new QToolButton(this);
        button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(16, 11);
        connect(button, &QToolButton::clicked, this, [this, step] { Click(step); });
        rows->addWidget(button);
    }
    setFixedSize(16, 22);
}

void UpDown::Click(int step)
{
    if (associate) {
        // The limits hold after the step, so up at 32767 stays at 32767.
        const int value = std::clamp(platform::text::ParseInt(associate->text().toStdString()) + step, -32767, 32767);
        // Written before the callback below, so that the callback reads the new value from the
        // edit.
        associate->setText(QString::number(value));
    }
    if (clicked)
        clicked();
}

DigitKeyFilter::DigitKeyFilter(QLineEdit* edit, std::function<void()> enter, std::function<void()> exit)
    : QObject(edit), enter(std::move(enter)), exit(std::move(exit))
{
    // As a child of the edit the filter is destroyed with it, so the creator need not keep it.
    edit->installEventFilter(this);
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && exit) {
        // Focus that goes to another window or a menu has not left the edit for another control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            exit();
        // Not consumed, so the edit still handles its own loss of focus.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (enter)
            enter();
        // Enter is swallowed even without a callback, so the edit does not report it and a
        // dialog's default button is not pressed.
        return true;
    }
    // Backspace carries a control character as text and needs naming; arrows and similar keys have
    // no text and pass.
    if (key->key() == Qt::Key_Backspace || key->text().isEmpty())
        return false;
    const QChar c = key->text().front();
    // True swallows the key: "5" passes, "-" and "." do not. Text set from code, as by the up-down
    // control, bypasses this filter.
    return !(key->text().size() == 1 && c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

}  // namespace designer
