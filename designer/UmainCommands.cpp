// The plan movie's commands: the dispatcher and the commands that answer with dialogs, variables
// and calls into the 3D library (the picture commands are in UmainPictures).
#include "designer/Umain.h"
#include "designer/DesignDocument.h"
#include "designer/TextParts.h"

#include "designer/PlanCommandRules.h"
#include "designer/RoomNamePlace.h"
#include "designer/Uautowallbz.h"
#include "designer/Uformroomname.h"
#include "designer/Uformwallpos.h"
#include "designer/Uformwallset.h"
#include "designer/Uformpop.h"
#include "designer/Uformwindoor.h"
#include "designer/Uformzsline.h"
#include "designer/Uroompara.h"
#include "designer/Uselbyname.h"
#include "designer/Utemple.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "protocol/PlanKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace designer {

namespace {

using platform::ui::ModalResult;

bool StartsWith(std::string_view text, std::string_view part)
{
    // substr cuts at the end of a shorter text and does not throw, so a text shorter than the part
    // simply compares unequal. An empty part matches every text.
    return text.substr(0, part.size()) == part;
}

std::string LowerCased(std::string text)
{
    // Only A to Z change, as in 'T' (84) to 't' (116). The bytes of a UTF-8 character outside
    // ASCII are all 128 or more and pass unchanged, so Chinese names and paths stay whole, and the
    // result does not depend on the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

void HideTab(QWidget* tab)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent. A page without such a grandparent gives a null pointer and is left alone.
    // Hiding the tab keeps the page and the indexes of the others, where removing it would shift
    // them.
    auto* pages = qobject_cast<QTabWidget*>(tab->parentWidget() ? tab->parentWidget()->parentWidget() : nullptr);
    if (pages)
        pages->setTabVisible(pages->indexOf(tab), false);
}

}  // namespace

// Each command is looked up by name in a table and its action is run with the movie's argument
// text. The actions capture nothing, which lets them be plain function pointers in a constexpr
// table; the form they work on comes in as a parameter. Commands that need an answer send it back
// by setting a movie variable.
void TFormMain::ShockwaveFlash1FSCommand(const std::string& command, const std::string& args)
{
    using Action = void (*)(TFormMain& form, const std::string& args);
    // One command: the exact name the movie sends and the function that carries it out.
    struct Row {
        std::string_view name;
        Action action;
    };
    // Rows whose action belongs to another part of the program keep their place here.
    static constexpr Row rows[] = {
        {"NameMatchData",
         [](TFormMain& f, const std::string& a) {
             // Match data means something only to the 3D library, so it is dropped while another
             // view is shown or when it is empty.
             if (!a.empty() && f.GetViewMode() == 3)
                 f.Send3dCommand(protocol::CommandNameMatch, a);
         }},
        {protocol::movie::GetRoomName,
         [](TFormMain& f, const std::string& a) {
             TFormRoomName& dialog = *f.FormRoomName;
             // Beside its room, clear of the rooms named before; a title bar's room added.
             dialog.adjustSize();
             // The size is taken after adjustSize, so it is the one the dialog will have; a dialog
             // of 200 by 100 asks for a place of 208 by 132. When no place is found the dialog
             // stays where it was.
             if (const auto at = RoomNameDialogPlace(f.ShockwaveFlash1->FloorAreas(Wide(a)),
                                                     dialog.size() + QSize(8, 32), f.screen()->availableGeometry()))
                 dialog.move(*at);
             // The movie's own argument goes back as the target, so that the name reaches the room
             // that asked. Cancelling sends nothing.
             if (platform::ui::ShowModal(dialog) == ModalResult::Ok)
                 f.SetMovieVariable(protocol::movie::RoomName, "target=" + a + "&rname=" + f.FormRoomName->RoomName);
         }},
        {protocol::movie::WallSize,
         [](TFormMain& f, const std::string& a) {
             // The dialog is shared between calls, so length and thickness are overwritten from
             // the record each time. The side is not in the record read here and goes back as the
             // index of the combo box, which makes the order of its entries part of the answer's
             // format.
             TFormWallSet& dialog = *f.FormWallSet;
             dialog.EditLength->setText(Wide(GetKeyValue("length", a)));
             dialog.EditThickness->setText(Wide(GetKeyValue(protocol::keys::Thick, a)));
             dialog.ComboBoxDir->setEnabled(true);
             if (platform::ui::ShowModal(dialog) == ModalResult::Ok)
                 f.SetMovieVariable(protocol::movie::WallSizeAnswer, "length=" + dialog.EditLength->text().toStdString()
                                                            + "&" + std::string(protocol::keys::Thick) + "="
                                                            + dialog.EditThickness->text().toStdString()
                                                            + "&side="
                                                            + platform::text::FormatInt(dialog.ComboBoxDir->currentIndex()));
         }},
        {protocol::movie::OffsetWall, [](TFormMain& f, const std::string&) { f.NOffsetWallClick(); }},
        {protocol::movie::ObjRoomPos,
         [](TFormMain& f, const std::string& a) { f.FormWallPos->ShowPosition(a); }},
        {protocol::movie::MapScale, [](TFormMain& f, const std::string&) { f.RMenuItemHxresizeClick(); }},
        {protocol::movie::LineSetCommand, [](TFormMain& f, const std::string&) { f.MenuItemLinesetClick(); }},
        {protocol::movie::EndLine,
         [](TFormMain& f, const std::string&) {
             f.SetMovieVariable(protocol::movie::Cancel1, "1");
             f.ResetDrawTools();
         }},
        {protocol::movie::WindoorProp,
         [](TFormMain& f, const std::string& a) {
             // WindoorText carries the record both ways: the movie's text goes in, and after Ok
             // the dialog's text goes out.
             f.FormWindoor->WindoorText = a;
             if (platform::ui::ShowModal(*f.FormWindoor) == ModalResult::Ok)
                 f.SetMovieVariable(protocol::movie::WindoorPropAnswer, f.FormWindoor->WindoorText);
         }},
        {protocol::movie::NormalImage, [](TFormMain& f, const std::string& a) { f.NormalImage(a); }},
        {protocol::movie::PartsMessage, [](TFormMain& form, const std::string& args) { form.PartsMessage(args); }},
        {protocol::movie::CloseFormpop, [](TFormMain& form, const std::string&) { form.FormPop->close(); }},
        {protocol::movie::ResetButtons,
         [](TFormMain& f, const std::string&) {
             f.ResetDrawTools();
             f.SetHelpTextColor("点击鼠标左键选择物体", 255);
         }},
        {protocol::movie::HideTopState, [](TFormMain& f, const std::string& a) { f.NHideTop->setChecked(LowerCased(a) == "true"); }},
        {protocol::movie::HideFloorState,
         [](TFormMain& f, const std::string& a) { f.NHideFloor->setChecked(LowerCased(a) == "true"); }},
        {protocol::movie::RoomList, [](TFormMain& f, const std::string& a) { f.FormTemple->RoomList = a; }},
        {protocol::movie::RoomData, [](TFormMain&, const std::string&) {}},
        {protocol::movie::AutoSection, [](TFormMain& f, const std::string&) { f.SetMovieVariable(protocol::movie::AutoSectionAnswer, "1"); }},
        {protocol::movie::RightMenu, [](TFormMain& f, const std::string& a) { f.ShowRightMenu(a); }},
        {protocol::movie::ShowMessage,
         [](TFormMain&, const std::string& a) {
             platform::ui::MessageBox(a, "操作提示：", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
         }},
        {protocol::movie::SendData,
         [](TFormMain& f, const std::string& a) {
             // The flag is raised after the list holds the new text, so code that sees the flag
             // finds the data in place. The list is replaced, not extended: it holds just the
             // latest plan.
             f.PlanSide.PlanDataList = {a};
             f.PlanSide.PlanDataArrived = true;
         }},
        {protocol::movie::ToQv3d, [](TFormMain& f, const std::string& a) { f.ToQv3d(a); }},
        {protocol::movie::SaveFile,
         [](TFormMain& f, const std::string& a) {
             // Here the plan comes with the command itself, so it is stored before the save
             // starts, and PlanDataArrived is not raised.
             f.PlanSide.PlanDataList = {a};
             (void)f.SaveLocalData(2);
         }},
        {protocol::movie::ModuleCount, [](TFormMain&, const std::string&) {}},
        {protocol::movie::NewFile, [](TFormMain& f, const std::string&) { f.NewFile(); }},
        {"OpenStartFile",
         [](TFormMain& f, const std::string&) {
             // The start command was split into words, so a path with spaces is put together
             // again: "C:\My" and "Plan.qvd" become "C:\My Plan.qvd". The space is added only
             // before later words, so a single word stays as it is.
             std::string words;
             for (const std::string& word : f.Launch.CommandWords)
                 words += (words.empty() ? "" : " ") + word;
             (void)f.OpenDesignFile(words);
         }},
        {protocol::movie::MergeFile, [](TFormMain& f, const std::string&) { f.MergeFile(); }},
        {protocol::movie::GetJpg, [](TFormMain& f, const std::string&) { f.GetJpg(); }},
        {protocol::movie::CreateHximage, [](TFormMain& f, const std::string&) { f.CreateHximage(); }},
        {"ImportDwg", [](TFormMain& f, const std::string&) { (void)platform::fs::SetCurrentFolder(f.AppDir); }},
        {protocol::movie::GetDwgData, [](TFormMain& f, const std::string& a) { f.GetDwgData(a); }},
        {protocol::movie::SelectByName,
         [](TFormMain& f, const std::string& a) {
             // The names arrive in one text parted by "!". The answer is only the selected index,
             // so the list must keep the movie's order. Ok with nothing selected leaves a negative
             // index and sends nothing.
             f.PlanSide.ObjectNameList = SplitText(a, "!");
             if (platform::ui::ShowModal(*f.FormSelByName) == ModalResult::Ok && f.FormSelByName->SelectedIndex >= 0)
                 f.SetMovieVariable(protocol::movie::SelByNameAnswer, platform::text::FormatInt(f.FormSelByName->SelectedIndex));
         }},
        {protocol::movie::PrintDoc, [](TFormMain& f, const std::string&) { f.SetPrinterVariables(); }},
        {protocol::movie::Property, [](TFormMain& f, const std::string& a) { f.ObjectProperty(a); }},
        {protocol::movie::SendQvhb,
         [](TFormMain& f, const std::string& a) {
             (void)platform::fs::SetCurrentFolder(f.AppDir);
             f.WriteProductReport(a);
             f.SetMovieVariable(protocol::movie::ShowGrid, f.MenuGridShow->isChecked() ? "1" : "0");
         }},
        {protocol::movie::AutoWallBz, [](TFormMain& f, const std::string& a) { f.AutoWallBz(a); }},
    };
    // The comparison is exact, upper and lower case included, and the first row that matches ends
    // the search. A command without a row falls through and is ignored without a message.
    for (const Row& row : rows) {
        if (row.name == command) {
            row.action(*this, args);
            return;
        }
    }
}

// Takes one of two paths: a scene that stands without its plan is only shown again, while any
// other is built from the plan given. Both then settle whether the design counts as saved.
void TFormMain::ToQv3d(const std::string& plan)
{
    // A scene standing without its plan is shown again as it was: no plan drawn beside it
    // replaces it.
    const bool standing = WhichScene(plan) == DesignScene::WithoutPlan;
    // The structure test is skipped for a standing scene, since nothing is built from the plan in
    // that case.
    if (!standing && !PlanHasStructure(plan)) {
        platform::ui::MessageBox("没有场景信息，无法生成3D场景！请检查是否绘制有墙或地面。", "操作提示：",
                                 platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                 platform::win::WindowHandle(winId()));
        return;
    }
    if (standing) {
        Enter3dLayout();
        // The library's window takes the page's size again and draws the scene.
        Panel3DResize();
    } else {
        (void)platform::fs::SetCurrentFolder(AppDir);
        // Scene type 0 is set before the scene is sent. It also ends the state of type 3, in which
        // Panel3DDragDrop refuses models.
        Design.CurrentSceneType = 0;
        // A scene the library still holds for this description is shown again, and SendSceneTo3d
        // runs only when ShowHeldPlanScene returns false. The held scene is looked up with the
        // package password added, while SendSceneTo3d gets the bare description.
        const std::string description = PlanSceneDescription(plan, Design.Qv3dFilePath);
        if (!ShowHeldPlanScene(WithPackagePassword(description, 0)))
            SendSceneTo3d(description, 0, 1);
    }
    // The scene built from a saved plan is what opening that design shows, and the scene left
    // standing is the one saved with it: nothing to save yet.
    if (GetMovieVariable(protocol::movie::Saved) != "0")
        RememberSavedScene();
    else
        Design.SavedSceneRevision.clear();
    // The room hint is given only for a newly built scene with at least two rooms. The count comes
    // from the list that the movie's RoomList command last stored in FormTemple.
    if (standing)
        After3dSceneShown(1);
    else if (RoomCount(FormTemple->RoomList) > 1)
        SetHelpText("按住鼠标左键移动旋转观看，按住alt键360度环绕观看，点击下方平视按钮进入房间");
}

// Joins three sources: the plan text, the scene options of FormTemple and the two light settings.
// The design file is a parameter, so a description can be made for a file other than the open one,
// and being const this changes nothing in the form.
std::string TFormMain::PlanSceneDescription(const std::string& plan, const std::string& designFile) const
{
    SceneHostRecords host;
    host.qv3dFilePath = designFile;
    // Spaces around the values in the settings are trimmed, so they do not get into the
    // description.
    host.wallLight = Trim(GetListKeyValue("WallLight", IniSettings));
    host.sunLight = Trim(GetListKeyValue("SunLight", IniSettings));
    return SceneDescriptionText(plan, FormTemple->SceneOptionRecords(), host);
}

void TFormMain::NewFile()
{
    // A false result leaves the current design untouched, so this question has to come before
    // anything is cleared.
    if (!SaveBeforeClearing(false, true))
        return;
    // Saved is set after the clearing, so the empty plan ends up marked as having nothing to save,
    // whatever the clearing did to that mark. The path is emptied too, or the next scene
    // description would still name the old design.
    SetMovieVariable(protocol::movie::ClearData, "1");
    SetMovieVariable(protocol::movie::Saved, "1");
    Design.Qv3dFilePath.clear();
}

// Adds the objects of a chosen plan file to the open plan. The text passes a chain of checks
// before the movie sees any of it, and a refusal leaves the movie and its saved mark as they were.
void TFormMain::MergeFile()
{
    platform::ui::OpenDialog dialog;
    dialog.Filter = "数据qvd文件 (*.qvd)|*.qvd";
    dialog.InitialDir = Design.DialogFolder(DesignDialog::Open, AppDir);
    // Exists also turns away a name typed into the dialog for which there is no file.
    if (!dialog.Execute() || !platform::fs::Exists(dialog.FileName))
        return;
    // The folder is remembered even when the file is refused later, so the next dialog can start
    // there.
    Design.RememberFolder(dialog.FileName);
    // The same reading and checks as opening a plan: the plan is merged whole or not at all, and
    // a text of "key=value" pairs alone ("PATH=/usr/bin") holds no object to merge.
    const DocumentLines document = ReadDesignDocument(dialog.FileName, DocumentKind::Plan);
    const std::string stored = JoinDocumentLines(document.lines, true);
    // The order matters: lines[0] may be read only once the list is known not to be empty. The
    // size limit is applied to the stored text, before the paths in it are rewritten.
    const bool plan = document.status == DocumentRead::Read && !document.lines.empty()
                      && HasDesignField(document.lines[0]) && !PlanTextTooLarge(stored);
    // The relocated text is the one checked and merged, so the checks see exactly what the movie
    // will get.
    const std::string text = plan ? RelocatePlanFiles(Folders(), stored) : std::string();
    // When the earlier tests fail, the text is not examined and a default PlanTextCheck stands in.
    // The refusal below relies on that default not claiming both acceptance and objects.
    const PlanTextCheck check = plan ? CheckPlanText(text) : PlanTextCheck{};
    // Both are needed: a text can be well formed and still hold no object.
    if (!check.accepted || !check.hasObjects) {
        platform::ui::MessageBox(DocumentRefusal(document), "操作提示：", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information);
        return;
    }
    // The merge comes first and the mark second, so the plan ends up as changed and closing or
    // clearing it can ask for a save.
    SetMovieVariable(protocol::movie::MergeQvd, text);
    SetMovieVariable(protocol::movie::Saved, "0");
    FocusMovie();
}

void TFormMain::GetDwgData(const std::string& path)
{
    // The extension is compared in lower case, so "DOOR.QVW" is taken like "door.qvw". Any other
    // file is ignored without a message.
    if (!platform::fs::Exists(path) || LowerCased(GetFileExtText(path)) != "qvw")
        return;
    // The variable's name is made from the path, so the movie can tell which block the data
    // belongs to. Empty data is not sent.
    const std::string data = GetBlockDwgData(path);
    if (!data.empty())
        SetMovieVariable(BlockVariableName(path), data);
}

// The object's name picks the dialog: walls, columns, floors and rooms get the room dialog, some
// lines and ceilings the section dialog, and other names none. The movie gets an answer only when
// the user confirms or, for a section, chooses No.
void TFormMain::ObjectProperty(const std::string& record)
{
    PlanSide.ObjectPropertyText = record;
    const std::string name = GetKeyValue("name", record);
    if (Contains(name, "roomobj") || Contains(name, "墙") || Contains(name, "方柱") || Contains(name, "地面")) {
        // This dialog is made anew for each call, so the tabs hidden below cannot stay hidden for
        // the next object.
        TFormRoomPara dialog;
        // The special walls also contain the general word for wall that let them in above, so they
        // are told apart here. A name that matches none of these cases, such as one with only
        // "roomobj", keeps every tab.
        if (Contains(name, "直墙") || Contains(name, "方柱")) {
            for (QWidget* tab : {dialog.TabSheetFloor, dialog.TabSheetTop, dialog.TabSheetWall1})
                HideTab(tab);
        } else if (Contains(name, "自由墙") || Contains(name, "多义墙")) {
            for (QWidget* tab : {dialog.TabSheetFloor, dialog.TabSheetTop})
                HideTab(tab);
        } else if (Contains(name, "地面")) {
            for (QWidget* tab : {dialog.TabSheetWall1, dialog.TabSheetWall})
                HideTab(tab);
        }
        // The dialog works on a copy. The stored record changes only after Ok, and the movie is
        // then sent the stored text.
        dialog.ObjectPropertyText = PlanSide.ObjectPropertyText;
        if (platform::ui::ShowModal(dialog) == ModalResult::Ok) {
            PlanSide.ObjectPropertyText = dialog.ObjectPropertyText;
            SetMovieVariable(protocol::movie::PropertyAnswer, PlanSide.ObjectPropertyText);
        }
    } else {
        // The two tests do not overlap: "实多义线" contains "多义线" but does not start with it. A plain
        // "多义线" must also be of type 8, while outlines are taken whatever their type.
        const bool sectionLine = StartsWith(name, "多义线") && GetKeyValue("type", record) == "8";
        const bool outline = StartsWith(name, "实多义线") || StartsWith(name, "圆形吊顶");
        if (sectionLine || outline) {
            // The movie writes "undefined" for a property never set. With sectw=undefined the
            // width field shows 100, with sectw=250 it shows 250. Only that exact word is
            // replaced; a missing key keeps the text GetKeyValue gives for it.
            const auto value = [&record](const char* key, const char* undefined) {
                const std::string text = GetKeyValue(key, record);
                return text == "undefined" ? std::string(undefined) : text;
            };
            // This dialog is shared, so its fields are filled from the record before each showing,
            // or the values of the last object would appear.
            TFormZsline& dialog = *FormZsline;
            dialog.SectionFile = value("sectfile", "");
            dialog.EditEdgeWidth->setText(Wide(value("sectw", "100")));
            dialog.EditEdgeHeight->setText(Wide(value("secth", "100")));
            dialog.CheckBoxLight->setChecked(GetKeyValue("light", record) == "1");
            if (outline)
                dialog.SectionFolder = AppDir + "\\sects";
            // There are three outcomes: Ok sends the new section, No sends an empty "sectfile=" so
            // that the object has none, and closing the dialog any other way sends nothing.
            const ModalResult result = platform::ui::ShowModal(dialog);
            if (result == ModalResult::Ok) {
                // The answer is built from the dialog alone, so other fields of the movie's record
                // are not in it. The light is written as 0 or 1 explicitly, which lets the movie
                // switch it off as well as on.
                PlanSide.ObjectPropertyText = "sectfile=" + dialog.SectionFile + "&sectw=" + dialog.EditEdgeWidth->text().toStdString()
                                     + "&secth=" + dialog.EditEdgeHeight->text().toStdString()
                                     + (dialog.CheckBoxLight->isChecked() ? "&light=1" : "&light=0");
                SetMovieVariable(protocol::movie::SectionAnswer, PlanSide.ObjectPropertyText);
            } else if (result == ModalResult::No) {
                SetMovieVariable(protocol::movie::SectionAnswer, "sectfile=");
            }
        }
    }
    (void)platform::fs::SetCurrentFolder(AppDir);
}

void TFormMain::AutoWallBz(const std::string& side)
{
    TFormAutoWallBz dialog;
    // The side from the movie is only the starting value; the answer is read from the dialog after
    // Ok.
    dialog.Side = StrToInt(side);
    if (platform::ui::ShowModal(dialog) == ModalResult::Ok) {
        // The answer has no keys, only two numbers in fixed order: side 2 with kind 1 is sent as
        // "2&1". The focus then returns to the movie, which the modal dialog had taken it from.
        SetMovieVariable(protocol::movie::AutoWallBzAnswer,
                         platform::text::FormatInt(dialog.Side) + "&" + platform::text::FormatInt(dialog.DimensionKind));
        FocusMovie();
    }
}

}  // namespace designer
