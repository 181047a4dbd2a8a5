// The text tool's states: the new text following the pointer, picking and dragging.
#include "paving/tools/TTextOP.h"

namespace paving {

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

void TTextOP::MouseDown(int button, int x, int y)
{
    if (button == ButtonMiddle)
        return;
    if (State != ToolReady || !Current) {
        TManagerWD::MouseDown(button, x, y);
        return;
    }
    (void)Canvas.HitTestTopmost(x, y);
    auto& text = static_cast<TText&>(*Current);
    text.Position = QPoint(x, y);
    text.UpdateBounds();
    text.BuildPath();
    Canvas.AddObject(Current);
    Canvas.ClearTempObjects();
    State = ToolSelect;
    Current = nullptr;
    Canvas.ReleaseTool();
    Canvas.Render();
}

void TTextOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State != ToolReady || !Current) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    // The text follows the pointer; its outline is rebuilt where it is placed.
    static_cast<TText&>(*Current).Position = QPoint(x, y);
    Canvas.RenderLive();
}

std::shared_ptr<TObjectWD> TTextOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TText>(canvas);
}

void TTextOP::ShowProperties()
{
    if (auto* text = dynamic_cast<TText*>(Current.get()))
        (void)Canvas.Host().ShowTextDialog(*text);
}

}  // namespace paving
