// The object list "所有区域": one line per object name. A line dragged onto another line asks
// for the two objects to be swapped; the list itself never moves lines on a drop.
#pragma once

#include <QListWidget>

#include <functional>

namespace paving {

class ObjectListBox : public QListWidget {
public:
    explicit ObjectListBox(QWidget* parent);

    // (row of the line under the drop, row of the dragged line)
    std::function<void(int, int)> OnSwap;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace paving
