// Controls the object panels and the render dialog share: up-down arrow pairs beside an edit and
// the digit key filter of their number edits.
#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace designer {

// An up-down control: two arrow buttons. A click steps the associated edit's number by one
// within [-32767, 32767] (an edit without a number counts 0), unless the control has none, and
// then runs `clicked`.
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, const char* name, QLineEdit* associate, std::function<void()> clicked);

    // 1 up, -1 down.
    void Click(int step);

private:
    QLineEdit* associate;
    std::function<void()> clicked;
};

// Passes the digits 0-9, backspace and keys without text; Enter runs `enter`; every other key
// with text is dropped (no sign, no decimal point). Leaving the edit runs `exit`.
class DigitKeyFilter : public QObject {
public:
    DigitKeyFilter(QLineEdit* edit, std::function<void()> enter, std::function<void()> exit = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> enter;
    std::function<void()> exit;
};

}  // namespace designer
