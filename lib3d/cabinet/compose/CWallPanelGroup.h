// Wall panelling (护墙板): a wall covered by a row of equal panels, optionally split into a
// lower and an upper row by a waist line (腰线). The panels are single-cabinet templates
// repeated along the wall; the variables W, H, D, CW, MP, MH and MT size them.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <string>
#include <string_view>

namespace lib3d {

class CWallPanelGroup : public CComposeGroup {
public:
    CWallPanelGroup();

    double CW = 500.0;  // panel width asked for; after evaluation the actual width
    double MP = 1000.0; // height of the waist line's lower edge
    double MH = 100.0;  // height of the waist line
    double MT = 10.0;   // how far the waist line stands out
    std::string UpModel;    // upper panel template; empty: one row only
    std::string DownModel;  // lower panel template
    std::string MidSect;    // waist line section; empty: no waist line
    int PanelCount = 0;     // panels per row, set by the layout and the evaluation
    // The first lower and upper panel and the waist group among the children (observers).
    CGuiGroup* DownPanel = nullptr;
    CGuiGroup* UpPanel = nullptr;
    CGuiGroup* WaistGroup = nullptr;

    // Sizes and fields from the variables (their Exp texts not evaluated), the panel width
    // fitted to a whole number of panels, then every panel's variables from the composition.
    void EvaluateFormulas() override;
    // Every child (the panels and the waist line are no cabinets), the sizes and files, and
    // the row and waist line pointers at the copy's own children.
    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
    // A panelling template: attributes, variables, material and the three file names; the
    // children are dropped. False, after a message, for a file that does not load or has no
    // ComposeGroup; silently for another kind or a lower panel file that is not found.
    [[nodiscard]] bool LoadXml(std::string_view path) override;

    // The existing file a panel or section name stands for, "" when none.
    [[nodiscard]] virtual std::string GetModelFile(std::string_view text) const;
    [[nodiscard]] virtual std::string GetSectionFile(std::string_view text) const;

    // Rebuilds the children from the templates: the lower panels, the upper panels and the
    // waist line. Nothing changes when the lower panel template does not load. Neither
    // evaluates formulas nor makes scene nodes.
    void LayoutPanels();
    // Every child named as `panel` becomes a panel of the template with its geometry and
    // enters the scene; the old ones leave it and are destroyed. Nothing when the template
    // does not load.
    void ReplacePanels(const CCabinetPart& panel, std::string_view templatePath);

protected:
    void ForgetChild(const CCabinetPart* part) override;

private:
    // The panel count for the wall: W / CW rounded half up, never below one.
    [[nodiscard]] int CountPanels() const;
    void AppendPanelRow(CGuiGroup& first, int count, double pitch);
    void AppendWaistLine(const std::string& section);
};

}  // namespace lib3d
