// The moulding picker "选择装饰线样式": a section profile chosen from the pictures of a folder of
// profile files, with the profile's width and height in mm and, on the plan page, a light band.
// Created at start and kept. OK ends it with 1; "取消" with No (7), on which the plan's callers
// remove the section; the close box with Cancel.
#pragma once

#include "designer/PlanDialogHost.h"

#include "platform/ui/UiTypes.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace designer {

class TFormZsline : public QDialog {
    Q_OBJECT

public:
    explicit TFormZsline(QWidget* parent = nullptr);

    std::string SectionFolder;  // set by the caller before showing
    std::string SectionFile;    // the chosen profile's XML path; empty at every showing

    QListWidget* ListViewEdge;
    QLineEdit* EditEdgeWidth;   // mm
    QLineEdit* EditEdgeHeight;  // mm
    QLineEdit* EditSect;        // the chosen style's name, read-only
    QCheckBox* CheckBoxLight;   // "灯带", shown on the plan page only
    QPushButton* ButtonOk;      // "确定"
    QPushButton* ButtonDel;     // "取消"

    // The page the main window shows (CheckBoxLight).
    PlanDialogHost Host;

    // Fills `view` with a thumbnail for each profile of `folder` matching `mask`, sorted by
    // caption; the thumbnails take the view's icon size.
    static void FillProfileList(QListWidget* view, std::string_view folder, std::string_view mask);
    // Puts the profile's width and height into the edits; other files leave them.
    void ReadProfileSize(std::string_view path);

    // What the plan's section lines are sent (`setzsline_command`) for a result: OK the chosen
    // section and its size and light band, No "sectfile=" (the section removed), else nothing.
    [[nodiscard]] std::optional<std::string> PlanSectionText(platform::ui::ModalResult result) const;

    // Handlers.
    void FormShow();
    void ListViewEdgeSelectItem();
    void ButtonOkClick();
    void ButtonDelClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace designer
