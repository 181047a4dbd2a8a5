// The text tool: asks for the text in the text dialog, lets it follow the pointer and places it
// with one click, then releases itself. Picks and drags texts; a dropped product changes nothing.
#pragma once

#include "paving/model/TText.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TTextOP : public TManagerWD {
public:
    explicit TTextOP(TMyCanvas& canvas);

    // A new text through the text dialog; the tool is released when the dialog is not ended
    // with OK.
    void Reset() override;
    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DropMaterial(int /*x*/, int /*y*/) override {}
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    // "属性": the text dialog, however it ends.
    void ShowProperties() override;
};

}  // namespace paving
