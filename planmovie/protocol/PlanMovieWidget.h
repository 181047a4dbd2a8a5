// The plan editor as the host embeds it: the host sets variables, reads variables and receives
// commands, exactly as with the plan movie. Every SetVariable is queued and handled in order from
// the event loop (a repeated value reacts again); GetVariable answers from the current state
// without running queued work; commands leave queued too, so none is raised inside a host call.
#pragma once

#include "planmovie/model/ObjectReport.h"
#include "planmovie/model/PlanDocument.h"
#include "planmovie/model/Selection.h"
#include "planmovie/model/UndoStack.h"
#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/ToolHandler.h"
#include "planmovie/view/PlanView.h"

#include <QPagedPaintDevice>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace planmovie {

class PlanMovieWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlanMovieWidget(QWidget* parent = nullptr);
    ~PlanMovieWidget() override;

    void SetVariable(const QString& name, const QString& value);
    // Read variables (`ViewportWidth`, `ViewportHeight`, `saved_str`, `optionnow`, `GridSize`,
    // `GridExtent`, `rotate_value` while a line is drawn; `Object_Now`: the name of the object
    // picked last, "null" for none; `qv2dname`: the element being placed; `CurrentColor` and
    // the `font..._str` of the selected object) from the state; any other the last value set,
    // "" when never set.
    [[nodiscard]] QString GetVariable(const QString& name) const;

    // Drags from outside over the plan, in control pixels (see PlanView).
    void SetDragHook(PlanView::DragHook hook) { view->SetDragHook(std::move(hook)); }
    // Where later tools register.
    [[nodiscard]] ToolRegistry& Tools() { return registry; }
    [[nodiscard]] PlanView& View() { return *view; }
    [[nodiscard]] const PlanDocument& Document() const { return document; }
    [[nodiscard]] const Selection& Selected() const { return selection; }
    [[nodiscard]] const DrawingContext& Drawing() const { return drawing; }
    // The bounds of the object that stands for the selection (the one picked last) in the view's
    // pixels; nothing when none is selected.
    [[nodiscard]] std::optional<QRect> SelectionArea() const;
    // Where prints go: a fresh page device, or nothing when there is no printer. The system's
    // default printer unless set.
    using PrintTarget = std::function<std::unique_ptr<QPagedPaintDevice>()>;
    void SetPrintTarget(PrintTarget target) { printTarget = std::move(target); }

signals:
    void FSCommand(const QString& command, const QString& args);
    // Once from the event loop after the plan changed (an edit, an undo or a redo, what changed
    // in 3D), however many objects the change touched.
    void PlanChanged();

private:
    void HandleNext();
    void Handle(const std::string& name, const std::string& value);
    void Raise(std::string_view command, std::string_view args = {});
    void OnToolEvent(const ToolEvent& event);
    void OnAction(EditorAction action);
    void DocumentChanged();

    // Variable handlers, by concern (PlanMovieDocument.cpp, PlanMovieView.cpp).
    void ClearPlan();
    void ImportPlan(const std::string& text);
    void MergePlan(const std::string& text);
    void ReportObjectPosition();
    void SetObjectPosition(const std::string& text);
    void ResetView();
    void SetScale(const std::string& value);
    void ChooseTool(const std::string& name);
    [[nodiscard]] const PlanObject* SelectedBoxObject() const;

    // Drawing parameters, snapping and drawing tools (PlanMovieDrawing.cpp); true when handled.
    bool HandleDrawing(const std::string& name, const std::string& value);
    void TypedSegment(const std::string& lineSet);
    void ApplyPaintOptions();
    // Rooms, walls and their dialogs (PlanMovieRooms.cpp); true when handled.
    bool HandleRooms(const std::string& name, const std::string& value);
    void AddWizardRoom(bool lShaped, const std::string& value);
    // Zooms out when the plan with its dimensions does not fit the view.
    void ShowWithDimensions();
    void OpenObject(ObjectId id);
    void FloorAdded(ObjectId id);
    [[nodiscard]] std::string ObjectNow() const;

    // Elements, pictures and blocks (PlanMovieParts.cpp); true when handled.
    bool HandleParts(const std::string& name, const std::string& value);
    void StartPlacing(const std::string& partRecord);
    void ImportUnderlay(const std::string& partRecord);
    void ScaleUnderlays(const std::string& ratio, bool restore);
    void PictureChosen();
    void PlacePicture(const std::string& text);
    void DressObject(const std::string& text);
    void AskForPictures();
    void AskForPicture();
    // What changed in 3D, and printing (PlanMovieUpdates.cpp); true when handled.
    bool HandleUpdates(const std::string& name, const std::string& value);
    void DropMissingFromSelection();
    void PrintAnswered(bool width);
    void Print();
    // Outline edits, sections and ceiling modules (PlanMovieOutlines.cpp); true when handled.
    bool HandleOutlines(const std::string& name, const std::string& value);
    void CeilingAdded(ObjectId id);
    void AskSection(ObjectId id);
    [[nodiscard]] const PlanObject* CurrentModule() const;
    // Object edits and reports (PlanMovieObjects.cpp); true when handled.
    bool HandleObjects(const std::string& name, const std::string& value);
    void SelectionChanged();
    void ShowContextMenu(ObjectId id);
    void EditText(const ToolEvent& event);
    void AskSelectByName();
    [[nodiscard]] const PlanObject* CurrentObject() const;
    [[nodiscard]] std::vector<ObjectId> SelectedIds() const { return selection.Ids(); }
    [[nodiscard]] std::optional<QString> ReadObjectVariable(const std::string& name) const;
    [[nodiscard]] std::optional<double> LastNumber(std::string_view name) const;

    PlanDocument document;
    UndoStack undo;
    Selection selection;
    ToolRegistry registry;
    DrawingContext drawing;
    ToolContext context;
    ToolHandler tools;
    PlanView* view = nullptr;
    std::deque<std::pair<std::string, std::string>> pending;
    std::map<std::string, std::string, std::less<>> lastValues;
    std::optional<ObjectId> wallSizeTarget;  // the wall the host's wall size dialog is about
    std::optional<ObjectId> windoorTarget;   // the opening the door and window dialog is about
    std::optional<ObjectId> pictureTarget;   // the floor or outline a chosen picture dresses
    NameList nameList;                       // the list the select by name dialog was given
    std::map<std::string, std::string, std::less<>> blockRequests;  // answer variable -> block file
    std::optional<ObjectId> sectionTarget;       // the outline the section dialog is about
    std::optional<ObjectId> autoSectionCeiling;  // the ceiling drawn last, until the host answers
    std::optional<std::size_t> vertexIndex;      // the vertex the outline dialog edits
    bool changeQueued = false;                   // PlanChanged is on its way
    bool printAsked = false;                     // Ctrl+P waits for the printer's width and orientation
    bool widthAnswered = false;
    bool orientationAnswered = false;
    PrintTarget printTarget;
};

}  // namespace planmovie
