// The text tool's steps: the new text following the pointer, then placed.
#include "paving/tools/TTextOP.h"

namespace paving {

// Gets a text from the dialog in Reset and holds it as Current and as a temporary object while it
// follows the pointer. One press moves it into the document and releases the tool. Without a held
// text the tool only picks and drags.
TTextOP::TTextOP(TMyCanvas& canvas) : TManagerWD(canvas, "text") {}

void TTextOP::Reset()
{
    auto text = std::make_shared<TText>(Canvas);
    Current = text;
    if (!Canvas.Host().ShowTextDialog(*text)) {
        Current = nullptr;
        Canvas.ReleaseTool();
        return;
    }
    State = ToolReady;
    Canvas.AddTempObject(text);
}

TManagerWD::Phase TTextOP::CurrentPhase() const
{
    return State == ToolReady && Current ? Phase::Armed : Phase::Picking;
}

void TTextOP::ArmedPress(QPoint click)
{
    auto& text = Drawn<TText>();
    text.Position = click;
    text.UpdateBounds();
    text.BuildPath();
    Canvas.AddObject(Current);
    Canvas.ClearTempObjects();
    State = ToolSelect;
    // State and Current are cleared before ReleaseTool, when the text already belongs to the
    // document.
    Current = nullptr;
    Canvas.ReleaseTool();
    Canvas.Render();
}

bool TTextOP::ArmedMove(QPoint pointer)
{
    Drawn<TText>().Position = pointer;
    return true;
}

std::shared_ptr<TObjectWD> TTextOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TText>(canvas);
}

void TTextOP::ShowProperties()
{
    // Picking can make another kind of object Current; the cast then gives null and no dialog
    // opens.
    if (auto* text = dynamic_cast<TText*>(Current.get()))
        (void)Canvas.Host().ShowTextDialog(*text);
}

}  // namespace paving
