// The editor's protocol: queued variables, read variables and raised commands.
#include "planmovie/protocol/PlanMovieWidget.h"

#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/PlanRooms.h"
#include "planmovie/model/ProductCount.h"
#include "protocol/MovieNames.h"
#include "planmovie/tools/PlacePartTool.h"
#include "planmovie/tools/RectangleTools.h"
#include "planmovie/view/StageFit.h"
#include "platform/text/Numbers.h"

#include <QDebug>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace planmovie {

namespace {

// ZoomIn multiplies by this and ZoomOut by its inverse, so the two steps are each other's
// opposite.
constexpr double ZoomStep = 2.0;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

// Wires the shared document, undo, selection and tool context together. Tools are registered
// before the view is built on them, and the change listener is set after view exists because
// DocumentChanged uses it.
PlanMovieWidget::PlanMovieWidget(QWidget* parent)
    : QWidget(parent),
      context{document, undo, selection, 0.5, [this](const ToolEvent& event) { OnToolEvent(event); }},
      tools(context, registry)
{
    RegisterDrawingTools(registry, drawing);
    view = new PlanView(document, selection, tools, context, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->SetActionHandler([this](EditorAction action) { OnAction(action); });
    view->Options().grid = true;  // the host's "显示网格" starts checked
    document.SetChangeListener([this] { DocumentChanged(); });
    // Focus given to the widget lands on the view.
    setFocusProxy(view);
}

PlanMovieWidget::~PlanMovieWidget()
{
    // The listener holds this; taking it off first keeps a change made during teardown from
    // reaching a half-destroyed widget.
    document.SetChangeListener(nullptr);
}

void PlanMovieWidget::DocumentChanged()
{
    view->update();
    // exchange returns the old flag: the first change queues a signal and later ones join it until
    // it is sent, so ten changes in one handler emit PlanChanged once. The repaint is asked for
    // each time.
    if (std::exchange(changeQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a change made by a receiver queues another one.
            changeQueued = false;
            emit PlanChanged();
        },
        Qt::QueuedConnection);
}

// Stores and queues a value but does not act on it; HandleNext does so from the event loop.
// lastValues is written at once, so for names that are merely stored GetVariable returns the new
// text even before it is handled.
void PlanMovieWidget::SetVariable(const QString& name, const QString& value)
{
    std::string key = Utf8(name);
    std::string text = Utf8(value);
    lastValues[key] = text;
    pending.emplace_back(std::move(key), std::move(text));
    // One queued call per value: each is handled in order, also when a handler runs an event loop.
    QMetaObject::invokeMethod(this, &PlanMovieWidget::HandleNext, Qt::QueuedConnection);
}

// Values the editor knows itself are answered live and take precedence over what the host last
// sent under the same name. Other names fall back to lastValues, and a name that was not sent
// gives an empty string.
QString PlanMovieWidget::GetVariable(const QString& name) const
{
    const std::string key = Utf8(name);
    if (key == protocol::movie::ViewportWidth)
        return QString::number(StageWidth);
    if (key == protocol::movie::ViewportHeight)
        return QString::number(StageHeight);
    if (key == protocol::movie::Saved)
        return document.Saved() ? QStringLiteral("1") : QStringLiteral("0");
    if (key == protocol::movie::OptionNow)
        return QString::fromStdString(std::string(tools.ActiveName()));
    if (const auto read = ReadObjectVariable(key))
        return *read;
    if (key == protocol::movie::GridSize)
        return QString::number(std::lround(drawing.snapper.Settings().gridSize));
    if (key == protocol::movie::GridExtent)
        return QString::number(std::lround(drawing.snapper.Settings().gridExtent));
    // Without a segment angle this falls through to the last value sent. An angle of 45.678 reads
    // as "45.68".
    if (key == protocol::movie::RotateValue)
        if (const auto angle = tools.Active().SegmentAngle())
            return QString::fromStdString(platform::text::FormatGeneral(std::round(*angle * 100) / 100));
    const auto found = lastValues.find(key);
    return found == lastValues.end() ? QString() : QString::fromStdString(found->second);
}

void PlanMovieWidget::HandleNext()
{
    if (pending.empty())
        return;
    // Taken off the queue before it is handled: if the handler runs an event loop, the nested
    // HandleNext gets the next value and not this one again.
    const auto [name, value] = std::move(pending.front());
    pending.pop_front();
    // No exception leaves an event handler: the plan stays usable and the host is told.
    try {
        Handle(name, value);
    } catch (const std::exception& error) {
        qWarning() << "plan editor:" << QString::fromStdString(name) << error.what();
        Raise(protocol::movie::ShowMessage, std::string("操作失败：") + error.what());
    }
    view->update();
}

// Emits from the event loop, so the host's reaction does not run inside the code that raises the
// command. The text is copied into QString now because the views may point to strings that are
// gone by then.
void PlanMovieWidget::Raise(std::string_view command, std::string_view args)
{
    const QString c = QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()));
    const QString a = QString::fromUtf8(args.data(), static_cast<qsizetype>(args.size()));
    QMetaObject::invokeMethod(this, [this, c, a] { emit FSCommand(c, a); }, Qt::QueuedConnection);
}

// Sends one value to the first branch that knows the name. The handler groups run in the order
// written and stop at the first that returns true, so a name claimed by one group does not reach a
// later group or the branches below. True therefore means taken, not successful.
void PlanMovieWidget::Handle(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    if (name == SaveData)
        Raise(SendData, document.Text());  // every request is answered, also mid-drawing or empty
    else if (name == All3d) {
        // The host counts the rooms for the scene it builds from the text that follows.
        Raise(RoomList, RoomListText(document));
        Raise(ToQv3d, document.Text());
    } else if (HandleUpdates(name, value) || HandleOutlines(name, value) || HandleDrawing(name, value)
               || HandleParts(name, value) || HandleObjects(name, value) || HandleRooms(name, value)) {
    }
    else if (name == SaleStat)
        Raise(SendQvhb, ProductReportData(document));
    else if (name == Saved)
        document.SetSaved(value != "0");
    else if (name == ClearData)
        ClearPlan();
    else if (name == ImportQvd)
        ImportPlan(value);
    else if (name == MergeQvd)
        MergePlan(value);
    else if (name == GetObjPos)
        ReportObjectPosition();
    else if (name == SetObjPos)
        SetObjectPosition(value);
    else if (name == Undo)
        (void)undo.Undo(document);
    else if (name == Redo)
        (void)undo.Redo(document);
    else if (name == Cancel)
        tools.Cancel();
    else if (name == Cancel1) {
        // Cancel1 also releases the tool, where Cancel stops after this first call.
        tools.Cancel();
        tools.ReleaseTool();
    } else if (name == OptionNow)
        ChooseTool(value);
    else if (name == ResetQuva2d)
        ResetView();
    else if (name == ScaleValue)
        SetScale(value);
    else if (name == Shadow)
        view->Options().shadow = value == "1";
    else if (name == ShowHelp)
        view->SetHint(QString::fromStdString(value));
    else if (name == ZoomIn)
        view->ZoomBy(ZoomStep);
    else if (name == ZoomOut)
        view->ZoomBy(1 / ZoomStep);
    else if (name == ZoomWin)
        ChooseTool(std::string(ZoomWindowTool::ToolName));
    else if (name == ZoomAll)
        view->ZoomAll();
    // Every other variable (`author_bool`, `CurrentDir`, `download_command`, ...) is only kept
    // for reading back. `hideface_command` is among them: the host sends it seconds after any
    // drawing command, and the floors a designer just made keep their fill.
}

// Turns what the tools report into commands for the host or changes to the view and selection, and
// repaints after each event.
void PlanMovieWidget::OnToolEvent(const ToolEvent& event)
{
    switch (event.kind) {
    case ToolEventKind::LineEnded: Raise(protocol::movie::EndLine); break;
    case ToolEventKind::ToolReleased: Raise(protocol::movie::ResetButtons); break;
    case ToolEventKind::ZoomTo: view->Viewport().ShowRect(event.rect); break;
    case ToolEventKind::Message: Raise(protocol::movie::ShowMessage, event.text); break;
    case ToolEventKind::FloorAdded: FloorAdded(event.id); break;
    case ToolEventKind::AskSide: Raise(protocol::movie::AutoWallBz, platform::text::FormatInt(event.code)); break;
    case ToolEventKind::LineMenu: Raise(protocol::movie::RightMenu, "0"); break;
    case ToolEventKind::ObjectOpened: OpenObject(event.id); break;
    case ToolEventKind::SelectionChanged: SelectionChanged(); break;
    case ToolEventKind::ContextMenu: ShowContextMenu(event.id); break;
    case ToolEventKind::EditText: EditText(event); break;
    case ToolEventKind::CeilingAdded: CeilingAdded(event.id); break;
    case ToolEventKind::PartPlaced:
        // Queued: the placing tool is still at work when it tells.
        QMetaObject::invokeMethod(
            this,
            [this, id = event.id] {
                // By the time this runs another tool may have been chosen, or the part may be gone
                // from the document, so both are checked. The id is captured by value because
                // event may not outlive the call.
                if (dynamic_cast<PlacePartTool*>(&tools.Active()))
                    tools.ReleaseTool();
                if (document.Find(id)) {
                    selection.Set({id});
                    SelectionChanged();
                }
                view->update();
            },
            Qt::QueuedConnection);
        break;
    }
    view->update();
}

void PlanMovieWidget::OnAction(EditorAction action)
{
    switch (action) {
    case EditorAction::Save: Raise(protocol::movie::SaveFile, document.Text()); break;
    case EditorAction::New: Raise(protocol::movie::NewFile); break;
    case EditorAction::Merge: Raise(protocol::movie::MergeFile); break;
    case EditorAction::Undo: (void)undo.Undo(document); break;
    case EditorAction::Redo: (void)undo.Redo(document); break;
    case EditorAction::LineSize:
        // LineSetCommand is raised only while the active tool has a segment angle.
        if (tools.Active().SegmentAngle())
            Raise(protocol::movie::LineSetCommand);
        break;
    case EditorAction::Picture: AskForPicture(); break;
    case EditorAction::SelectByName: AskSelectByName(); break;
    case EditorAction::Print:
        // The host answers with the printer's page width and orientation; then the plan prints.
        printAsked = true;
        // Answers from an earlier print no longer count: PrintAnswered waits until both have come
        // again.
        widthAnswered = orientationAnswered = false;
        Raise(protocol::movie::PrintDoc);
        break;
    case EditorAction::OffsetWall:
        if (ObjectNow().find("自由墙") != std::string::npos)
            Raise(protocol::movie::OffsetWall);
        break;
    case EditorAction::Delete:
        if (!SelectedIds().empty()) {
            // The ids are needed for deleting, so the selection is cleared afterwards.
            DeleteObjects(document, undo, SelectedIds());
            selection.Clear();
            SelectionChanged();
        }
        break;
    }
}

}  // namespace planmovie
