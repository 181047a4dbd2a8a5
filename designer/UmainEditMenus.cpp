// Plan menu commands that show a dialog or act on the 3D view: object edits, moves and copies,
// ceiling modules, wall offset, the plan picture's scale, the line size and the wall settings.
#include "designer/Umain.h"
#include "designer/TextParts.h"

#include "designer/PlanCommandRules.h"
#include "designer/Uformarraycopy.h"
#include "designer/Uformdistence.h"
#include "designer/Uformwallset.h"
#include "designer/Uhxresize.h"
#include "designer/Uoffsetcopy.h"

#include "platform/text/Numbers.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace designer {

namespace {

using platform::ui::ModalResult;

// Each command ends in a movie variable for the plan or, for copy, mirror, delete and rotate in
// the 3D view, in a Send3dCommand. Dialog commands show a shared form modally, send nothing unless
// it closes with Ok, and join the typed texts into one "name=value&name=value" string.
// ShowRightMenu prepares the context menu and stores the module that RMenuItemTopClick later uses
// as its target.
std::string TextOf(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

// View mode 2 addresses the plan's movie and any other mode the 3D library. Cancel1 is set before
// the copy command, as the delete and rotate commands also do.
void TFormMain::CopySelectedObject()
{
    ResetDrawTools();
    if (GetViewMode() == 2) {
        SetMovieVariable(protocol::movie::Cancel1, "1");
        SetMovieVariable(protocol::movie::CopyObject, "1");
    } else {
        Send3dCommand(protocol::CommandCopyInPlace, "");
    }
}

// The two views differ in the command: the movie gets its own door command, while the 3D view gets
// the general mirror command.
void TFormMain::RotateDoor()
{
    ResetDrawTools();
    if (GetViewMode() == 2) {
        SetMovieVariable(protocol::movie::Cancel, "1");
        SetMovieVariable(protocol::movie::RotateDoor, "1");
    } else {
        Send3dCommand(protocol::CommandMirror, "");
    }
}

void TFormMain::DeleteSelectedObject()
{
    ResetDrawTools();
    if (GetViewMode() == 2) {
        SetMovieVariable(protocol::movie::Cancel1, "1");
        SetMovieVariable(protocol::movie::Delete, "1");
    } else {
        Send3dCommand(protocol::CommandDeleteSelection, "");
    }
}

void TFormMain::RotateSelectedObject()
{
    // Unlike copy and delete, this tests for mode 3 and leaves before ResetDrawTools, so rotating
    // in 3D does not touch the plan's drawing tools.
    if (GetViewMode() == 3) {
        Send3dCommand(protocol::CommandRotate, "");
        return;
    }
    ResetDrawTools();
    SetMovieVariable(protocol::movie::Cancel1, "1");
    SetMovieVariable(protocol::movie::RotateCommand, "1");
}

void TFormMain::NHideTopClick()
{
    // The check mark is flipped by hand first, since the value sent below is read back from it.
    NHideTop->setChecked(!NHideTop->isChecked());
    SetMovieVariable(protocol::movie::Cancel, "1");
    SetMovieVariable(protocol::movie::HideModules, NHideTop->isChecked() ? "1" : "0");
}

void TFormMain::RMenuItemMoveClick()
{
    const std::string object = GetMovieVariable(protocol::movie::ObjectNow);
    // "null" means that nothing is selected; room objects, floors (地面) and walls (墙) are not moved
    // by this command.
    if (object == "null" || Contains(object, "roomobj") || Contains(object, "地面") || Contains(object, "墙"))
        return;
    TFormDistence& dialog = *FormDistence;
    dialog.setWindowTitle(QStringLiteral("移动物体"));
    // NFillClick uses the same form and may have left these fields disabled and Edit1 visible, so
    // both are set on each call. The casts give labels and edits the one pointer type that the
    // braced list needs.
    for (QWidget* control : {static_cast<QWidget*>(dialog.LabelX), static_cast<QWidget*>(dialog.EditX),
                             static_cast<QWidget*>(dialog.LabelY), static_cast<QWidget*>(dialog.EditY)})
        control->setEnabled(true);
    dialog.Label1->hide();
    dialog.Edit1->hide();
    if (platform::ui::ShowModal(dialog) != ModalResult::Ok)
        return;
    SetMovieVariable(protocol::movie::Cancel, "1");
    SetMovieVariable(protocol::movie::MoveObject, "&offsetx=" + TextOf(dialog.EditX) + "&offsety=" + TextOf(dialog.EditY));
}

void TFormMain::RMenuItemArrayClick()
{
    // Goes out before the selection is read, and so also when there is nothing to copy.
    SetMovieVariable(protocol::movie::Cancel, "1");
    const std::string object = GetMovieVariable(protocol::movie::ObjectNow);
    if (object == "null" || object.empty())
        return;
    TFormArrayCopy& dialog = *FormArrayCopy;
    if (platform::ui::ShowModal(dialog) != ModalResult::Ok)
        return;
    SetMovieVariable(protocol::movie::ArrayObject, "CountX=" + TextOf(dialog.EditCountX) + "&CountY=" + TextOf(dialog.EditCountY)
                                             + "&DisX=" + TextOf(dialog.EditDisX) + "&DisY=" + TextOf(dialog.EditDisY));
}

// One handler serves six menu items, looked up by name in the table. "NFillXLeft" finds a row copy
// of type "1" without a free axis: both offset fields are disabled, and a distance of 50 goes to
// ModuleRow as "dis=50", the two offsets and "type=1". An unknown name does nothing.
void TFormMain::NFillClick(std::string_view item)
{
    struct Fill {
        std::string_view item;
        bool row;       // a row copy, else a column copy
        bool freeAxis;  // the copy's own offset can be typed
        const char* type;
    };
    static constexpr Fill fills[] = {
        {"NFillX", true, true, "0"},     {"NFillXLeft", true, false, "1"}, {"NFillXRight", true, false, "2"},
        {"NFillY", false, true, "0"},    {"NFillYUp", false, false, "1"},  {"NFillYDown", false, false, "2"},
    };
    const Fill* fill = nullptr;
    for (const Fill& f : fills) {
        if (f.item == item)
            fill = &f;
    }
    if (fill == nullptr)
        return;
    TFormDistence& dialog = *FormDistence;
    dialog.setWindowTitle(QStringLiteral("复制物体"));
    dialog.Label1->show();
    dialog.Edit1->show();
    // At most one offset can be typed: X for "NFillX", Y for "NFillY", and neither for the four
    // directed copies.
    dialog.LabelX->setEnabled(fill->row && fill->freeAxis);
    dialog.EditX->setEnabled(fill->row && fill->freeAxis);
    dialog.LabelY->setEnabled(!fill->row && fill->freeAxis);
    dialog.EditY->setEnabled(!fill->row && fill->freeAxis);
    if (platform::ui::ShowModal(dialog) != ModalResult::Ok)
        return;
    // The text of a disabled offset field is still sent, so the form's old contents can appear in
    // the value.
    const std::string value = "dis=" + TextOf(dialog.Edit1) + "&offsetx=" + TextOf(dialog.EditX)
                              + "&offsety=" + TextOf(dialog.EditY) + "&type=" + fill->type;
    SetMovieVariable(fill->row ? protocol::movie::ModuleRow : protocol::movie::ModuleColumn, value);
}

// The target is the module noted when ShowRightMenu last ran for the object menu, not one asked
// from the movie now.
void TFormMain::RMenuItemTopClick(std::string_view type)
{
    SetMovieVariable(protocol::movie::AlignModules, "target=" + PlanSide.VombObject + "&type=" + std::string(type));
}

void TFormMain::NOffsetWallClick()
{
    SetMovieVariable(protocol::movie::Cancel, "1");
    // Only a free wall (自由墙) can be offset; for another selection the dialog does not open.
    if (!Contains(GetMovieVariable(protocol::movie::ObjectNow), "自由墙"))
        return;
    if (platform::ui::ShowModal(*FormOffset) == ModalResult::Ok)
        SetMovieVariable(protocol::movie::OffsetWallAnswer, TextOf(FormOffset->Edit1));
}

void TFormMain::RMenuItemHxresizeClick()
{
    if (platform::ui::ShowModal(*FormHxresize) == ModalResult::Ok)
        SetMovieVariable(protocol::movie::HxScale, platform::text::FormatGeneral(FormHxresize->Ratio));
}

void TFormMain::MenuItemLinesetClick()
{
    TFormWallSet& dialog = *FormWallSet;
    dialog.move(QCursor::pos());
    if (platform::ui::ShowModal(dialog) != ModalResult::Ok)
        return;
    // The rotation is not typed but read from the movie once the dialog has closed.
    SetMovieVariable(protocol::movie::LineSet, "Length=" + TextOf(dialog.EditLength) + "&Thickness="
                                            + TextOf(dialog.EditThickness) + "&Rotation=" + GetMovieVariable(protocol::movie::RotateValue));
}

// With "0" the wall menu opens and the stored module stays as it was. Otherwise the visibility of
// the object menu's actions is collected by name, adjusted by SetRightMenuVisibility and written
// back before the menu opens.
void TFormMain::ShowRightMenu(const std::string& args)
{
    if (args == "0") {
        platform::ui::PopupMenu(*PopupMenuWall);
        return;
    }
    std::map<std::string, bool> visible;
    // Starts from the current state, so an action that the rules do not touch keeps the visibility
    // of the previous opening.
    for (QAction* action : RightMenu->findChildren<QAction*>())
        visible[action->objectName().toStdString()] = action->isVisible();
    const std::string objectNow = GetMovieVariable(protocol::movie::ObjectNow);
    // Has to be stored before the menu opens, because the alignment items in it read this member
    // when clicked.
    PlanSide.VombObject = GetMovieVariable(protocol::movie::ModuleObject);
    SetRightMenuVisibility(args, objectNow, PlanSide.VombObject, visible);
    for (QAction* action : RightMenu->findChildren<QAction*>()) {
        const auto found = visible.find(action->objectName().toStdString());
        if (found != visible.end())
            action->setVisible(found->second);
    }
    platform::ui::PopupMenu(*RightMenu);
}

}  // namespace designer
