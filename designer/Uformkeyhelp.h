// The window with the short-cut keys of the 3D view and of the plan, shown non-modally: one
// picture filling it.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;

namespace designer {

struct KeyHelpRow {
    std::string keys;  // as the user types them ("Ctrl+S", "W / ↑")
    std::string text;  // what they do
};

// The 3D view's keys, and the plan's: every key the plan editor acts on, its own actions'
// keys included.
[[nodiscard]] std::vector<KeyHelpRow> View3dKeyRows();
[[nodiscard]] std::vector<KeyHelpRow> PlanKeyRows();

class TFormKeyHelp : public QDialog {
public:
    explicit TFormKeyHelp(QWidget* parent = nullptr);

    QLabel* Image1;  // the picture of the keys, drawn when the window first shows

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace designer
