// The select-by-name dialog "选择物体": the plan's objects listed by name, filtered by type or
// shown as a parent-child tree; the number of the entry chosen.
#pragma once

#include "designer/PlanObjectValues.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace designer {

class TFormSelByName : public QDialog {
public:
    explicit TFormSelByName(QWidget* parent = nullptr);

    // The main window's object records, one per plan object; read, never changed.
    const StringList* PlanObjectList = nullptr;
    int SelectedIndex = -1;  // -1: none chosen

    QTreeWidget* ListViewNodePic;
    // In the order of ObjectCategory.
    std::array<QCheckBox*, ObjectCategoryCount> FilterBoxes{};
    QCheckBox* CheckBoxTree;
    QPushButton* BitBtnOk;
    QPushButton* BitBtnCancel;

    void CheckBoxRoomClick();  // rebuilds the list
    void BitBtnOkClick();
    void ListViewNodePicDblClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace designer
