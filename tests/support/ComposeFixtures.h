// Compositions made by code for cabinet model tests: template variables, named boards and a
// plain wardrobe whose body has two sides, a top and a back.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"

#include <memory>

namespace tests::support {

inline lib3d::TemplateVar ComposeVar(const char* nick, double value, const char* type = "")
{
    lib3d::TemplateVar var;
    var.NickName = nick;
    var.Name = nick;
    var.Value = value;
    var.Type = type;
    return var;
}

inline lib3d::CPanelPart* AddNamedPanel(lib3d::CGuiGroup& group, const char* name, double sx, double sy, double sz,
                                        double px, double py, double pz)
{
    lib3d::CPanelPart* board = group.AddPanel(sx, sy, sz, px, py, pz);
    board->placement.ObjectName = name;
    return board;
}

struct TestWardrobe {
    std::unique_ptr<lib3d::CComposeGroup> composition = std::make_unique<lib3d::CComposeGroup>();
    lib3d::CGuiGroup* body = nullptr;
};

// A wardrobe w wide, d deep, h high: its body has two 18 mm sides, an 18 mm top and a 9 mm back.
inline TestWardrobe MakeTestWardrobe(double w = 2000, double d = 600, double h = 2400)
{
    TestWardrobe wardrobe;
    lib3d::CComposeGroup& c = *wardrobe.composition;
    c.placement.ObjectName = "衣柜";
    c.variables = {ComposeVar("W", w), ComposeVar("D", d), ComposeVar("H", h)};
    c.SyncSizeFromVariables();
    wardrobe.body = c.AddChild(std::make_unique<lib3d::CGuiGroup>());
    wardrobe.body->GoodsType = "柜体";
    wardrobe.body->placement.ObjectName = "柜体";
    wardrobe.body->placement.SizeX = w;
    wardrobe.body->placement.SizeY = d;
    wardrobe.body->placement.SizeZ = h;
    AddNamedPanel(*wardrobe.body, "左侧板", 18, d, h, 0, 0, 0);
    AddNamedPanel(*wardrobe.body, "右侧板", 18, d, h, w - 18, 0, 0);
    AddNamedPanel(*wardrobe.body, "顶板", w - 36, d, 18, 18, 0, h - 18);
    AddNamedPanel(*wardrobe.body, "背板", w - 36, 9, h - 36, 18, d - 9, 18);
    return wardrobe;
}

// The same wardrobe, its tree joined to a session (a test scene's state).
inline TestWardrobe MakeTestWardrobe(lib3d::CabinetModelState& state, double w = 2000, double d = 600,
                                     double h = 2400)
{
    TestWardrobe wardrobe = MakeTestWardrobe(w, d, h);
    wardrobe.composition->BindModel(&state);
    return wardrobe;
}

}  // namespace tests::support
