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
    void DropMaterial(int /*x*/, int /*y*/) override {}
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    // Armed only while it holds the text from the dialog; it never draws in steps.
    [[nodiscard]] Phase CurrentPhase() const override;
    // Places the text and releases the tool.
    void ArmedPress(QPoint click) override;
    // The text follows the pointer; its outline is rebuilt where it is placed.
    [[nodiscard]] bool ArmedMove(QPoint pointer) override;
    // "属性": the text dialog, however it ends.
    void ShowProperties() override;
};

}  // namespace paving
