// Part records: defaults, the parameter text, copies of every kind and material assignment.
// A copy never shares a scene node and keeps the fields of its kind.
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"

#include <gtest/gtest.h>

#include <functional>

namespace lib3d {
namespace {

// Builds part records of different kinds and checks their parameter text, what a clone carries and
// what a geometry copy or a new material may overwrite. The two table tests make their parts
// through stored functions, so each case starts from a fresh part and defaults show up beside the
// fields it sets. FakeNode supplies a scene node pointer to show that Clone drops it; it points to
// no real node and must never be followed. The last test works on one panel and one model in
// sequence, so its steps cannot be reordered.
irr::scene::ISceneNode* FakeNode()
{
    static int marker;
    return reinterpret_cast<irr::scene::ISceneNode*>(&marker);
}

// The text is compared whole, so the order of fields and the fields a kind leaves out are checked
// as strictly as the values. Saved or parsed names such as matdir must change here together with
// GetParamString.
TEST(PartFieldsTest, ParameterTextsFollowTheKindAndFields)
{
    struct Case {
        const char* name;
        // A function rather than a ready part, because a unique_ptr cannot be copied out of an
        // initialiser list; the return also converts each kind to the base pointer.
        std::function<std::unique_ptr<CCabinetPart>()> make;
        std::string expected;
    };
    const Case cases[] = {
        {"new part", [] { return std::make_unique<CCabinetPart>(); },
         "classname=&objectname=&position=0,0,0&rotation=0,0,0&size=0,0,2800&fx=&fy=&fz=&fsx=&fsy=&fsz="
         "&matdir=0&AlignX=0&AlignY=0&AlignZ=0"},
        {"model with Flip and keepmat",
         [] {
             auto model = std::make_unique<CModelPart>();
             // Shows up in the text because this is a model; the panel and group cases expect no
             // Flip field at all. The keepmat=1 in the result is the model's default, not set
             // here.
             model->Flip = 1;
             model->placement.ObjectName = "拉手";
             model->fsx = "W/2";
             return model;
         },
         "classname=model&objectname=拉手&position=0,0,0&rotation=0,0,0&size=0,0,2800&fx=&fy=&fz=&fsx=W/2&fsy=&fsz="
         "&Flip=1&keepmat=1&matdir=0&AlignX=0&AlignY=0&AlignZ=0"},
        {"panel: no Flip, matdir rounded half up, BaseMat",
         [] {
             auto panel = std::make_unique<CPanelPart>();
             // A half rounds up, so 89.5 is written as matdir=90.
             panel->material.rotate = 89.5;
             panel->BaseMat = "E1";
             panel->placement.SizeX = 600.25;
             // Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06 and
             // the last digits are lost, while 600.25 above fits unchanged.
             panel->placement.PositionZ = 1234567;
             panel->RotationX = 90;
             panel->AlignY = -1;
             return panel;
         },
         "classname=panel&objectname=&position=0,0,1.23457e+06&rotation=90,0,0&size=600.25,0,2800&fx=&fy=&fz="
         "&fsx=&fsy=&fsz=&BaseMat=E1&matdir=90&AlignX=0&AlignY=-1&AlignZ=0"},
        {"group: kind first, no keepmat, matdir or Flip",
         [] {
             auto group = std::make_unique<CGuiGroup>();
             group->GoodsType = "抽屉";
             // Set to show that a group leaves it out of the text. The AlignX=1 in the result is
             // the group's own default, where the other kinds start at 0.
             group->keepmat = 1;
             group->MoveType = 2;
             group->BaseMat = "E0";
             return group;
         },
         "GoodsType=抽屉&objectname=&position=0,0,0&rotation=0,0,0&size=0,0,2800&fx=&fy=&fz=&fsx=&fsy=&fsz="
         "&BaseMat=E0&AlignX=1&AlignY=0&AlignZ=0&MoveType=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->GetParamString(), c.expected);
    }
}

// Each kind's clone is of the same kind, carries the kind's own fields, keeps the parent but
// joins no list, and has no node.
TEST(PartFieldsTest, ClonesKeepTheirKindAndLoseTheirNode)
{
    // One parent for all the cases: the sources pile up in it, while the copies must stay out of
    // its list.
    CGuiGroup group;
    struct Case {
        std::function<std::unique_ptr<CCabinetPart>()> make;
        // Casts to a reference inside these checks, so a clone of the wrong kind throws instead of
        // giving a null pointer.
        std::function<void(const CCabinetPart&)> check;
    };
    const Case cases[] = {
        {[] {
             auto p = std::make_unique<CPanelPart>();
             p->PanelText = "t";
             return p;
         },
         [](const CCabinetPart& c) { EXPECT_EQ(dynamic_cast<const CPanelPart&>(c).PanelText, "t"); }},
        {[] {
             auto p = std::make_unique<CModelPart>();
             p->modelfile = "a.c3d";
             p->shape = "圆";
             p->ModelData = 3;
             p->Flip = 1;
             return p;
         },
         [](const CCabinetPart& c) {
             const auto& m = dynamic_cast<const CModelPart&>(c);
             // Joins four fields into one text: "a.c3d", "圆", 3 and 1 give "a.c3d圆31".
             EXPECT_EQ(m.modelfile + m.shape + std::to_string(m.ModelData) + std::to_string(m.Flip), "a.c3d圆31");
         }},
        {[] {
             auto p = std::make_unique<CVbarPart>();
             p->sectfile = "s.xml";
             p->side = 1;
             p->shapecount = 4;
             p->shapedata = Shape(2);
             return p;
         },
         [](const CCabinetPart& c) {
             const auto& b = dynamic_cast<const CVbarPart&>(c);
             EXPECT_EQ(b.sectfile, "s.xml");
             // Side 1 and shapecount 4 are set above, so the sum of 6 also fixes the default
             // countdir at 1. The horizontal bar below starts with 3 instead.
             EXPECT_EQ(b.side + b.shapecount + b.countdir, 6);
             EXPECT_EQ(b.shapedata.size(), 2u);
         }},
        {[] {
             auto p = std::make_unique<CHbarPart>();
             p->Offset = 7;
             return p;
         },
         [](const CCabinetPart& c) {
             EXPECT_EQ(dynamic_cast<const CHbarPart&>(c).Offset, 7);
             EXPECT_EQ(dynamic_cast<const CHbarPart&>(c).countdir, 3);
         }},
        {[] {
             auto p = std::make_unique<CDbarPart>();
             p->side = 1;
             return p;
         },
         [](const CCabinetPart& c) { EXPECT_EQ(dynamic_cast<const CDbarPart&>(c).side, 1); }},
        {[] {
             auto p = std::make_unique<CLoftPart>();
             p->PathPoints = {{1, 2, 3}};
             p->PathSectFile = "old.xml";
             return p;
         },
         [](const CCabinetPart& c) {
             const auto& l = dynamic_cast<const CLoftPart&>(c);
             EXPECT_EQ(l.PathPoints.size(), 1u);
             EXPECT_EQ(l.PathSectFile, "old.xml");
             // Not set by the case: this and CareZhu are defaults that the clone must carry over
             // as well.
             EXPECT_EQ(l.Side, -1);
             EXPECT_EQ(l.CareZhu, 1);
         }},
        {[] {
             auto p = std::make_unique<CLoftFramePart>();
             // Changes the width in the build state alone. The part's own sw stays at its default
             // of 50, which shows that the clone keeps the two values apart.
             p->buildState.sw = 33;
             p->pathdata = Shape(1);
             return p;
         },
         [](const CCabinetPart& c) {
             const auto& f = dynamic_cast<const CLoftFramePart&>(c);
             EXPECT_EQ(f.buildState.sw, 33);
             EXPECT_EQ(f.sw, 50);
             EXPECT_TRUE(f.ClosePath && f.buildState.ClosePath);
         }},
        {[] {
             auto p = std::make_unique<CCornerPanelPart>();
             p->cwidthExp = "W/3";
             return p;
         },
         [](const CCabinetPart& c) {
             const auto& k = dynamic_cast<const CCornerPanelPart&>(c);
             EXPECT_EQ(k.cwidthExp, "W/3");
             // Neither value is set by the case; the sum checks both defaults after the copy.
             EXPECT_EQ(k.cwidth + k.cdepth, 400);
         }},
        {[] {
             auto p = std::make_unique<CArcPanelPart>();
             p->Outline = {{1, 1, 0}};
             return p;
         },
         [](const CCabinetPart& c) { EXPECT_EQ(dynamic_cast<const CArcPanelPart&>(c).Outline.size(), 1u); }},
        {[] {
             auto p = std::make_unique<CCArcPanelPart>();
             p->Side = "L";
             return p;
         },
         [](const CCabinetPart& c) { EXPECT_EQ(dynamic_cast<const CCArcPanelPart&>(c).Side, "L"); }},
        {[] {
             auto p = std::make_unique<CLArcPanelPart>();
             p->r2Exp = "TH";
             return p;
         },
         [](const CCabinetPart& c) {
             EXPECT_EQ(dynamic_cast<const CLArcPanelPart&>(c).r2Exp, "TH");
             EXPECT_EQ(dynamic_cast<const CLArcPanelPart&>(c).SegmentCount, 10);
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCabinetPart> source = c.make();
        // Reads the class name while source still owns the part; after the move into the group
        // below, source is null.
        SCOPED_TRACE(source->placement.ClassName);
        source->placement.ObjectName = "源";
        // Gives the source a node, so that the null expected on the copy is a real result and not
        // just the default.
        source->sceneNode = FakeNode();
        source->fz = "H-TH";
        CCabinetPart* held = group.AddChild(std::move(source));
        const std::unique_ptr<CCabinetPart> copy = held->Clone();
        const CCabinetPart& copied = *copy;
        // On a reference to a polymorphic object typeid gives the run-time type, so a clone cut
        // down to a base class fails here even if its fields match.
        EXPECT_EQ(typeid(copied), typeid(*held));
        EXPECT_EQ(copy->placement, held->placement);
        EXPECT_EQ(copy->fz, "H-TH");
        EXPECT_EQ(copy->sceneNode, nullptr);
        EXPECT_EQ(copy->parent, &group);
        // The parent pointer is set but the list does not know the copy: the unique_ptr is its one
        // owner and frees it at the end of each round.
        EXPECT_EQ(group.IndexOfChild(copy.get()), -1);
        c.check(*copy);
    }
}

// The source is a model and the target a panel, so copying geometry must work across kinds without
// changing what the target is.
TEST(PartFieldsTest, GeometryCopyAndMaterialsKeepWhatTheBoardOwns)
{
    CPanelPart target;
    target.placement.ClassName = "panel";
    target.RotationY = 30;
    target.material.rotate = 0;
    // Both sides start with material data of their own, so the empty result after the copy shows
    // that the data is cleared rather than kept or taken over.
    target.material.matdata = "own";
    CModelPart source;
    source.placement.ObjectName = "抽前板";
    source.placement.SizeX = 400;
    source.fsx = "W";
    source.material.name = "橡木";
    source.material.matdata = "theirs";

    target.CopyGeometryFrom(source);
    EXPECT_EQ(target.placement.ClassName, "panel");
    // The copy takes size, formulas and material name from the source but leaves this turn alone.
    EXPECT_EQ(target.RotationY, 30);
    EXPECT_EQ(target.placement.SizeX, 400);
    EXPECT_EQ(target.fsx, "W");
    EXPECT_EQ(target.material.name, "橡木");
    EXPECT_EQ(target.material.matdata, "");

    PartMaterial walnut;
    walnut.name = "胡桃";
    walnut.rotate = 90;
    walnut.matdata = "data";
    target.SetMaterial(walnut, false);
    EXPECT_EQ(target.material.name, "胡桃");
    // The new material brings 90, but the board keeps its own 0; a group would have taken the
    // value.
    EXPECT_EQ(target.material.rotate, 0);
    // The flag decides about the material data: with false it stays empty, and with true in the
    // next call it is copied.
    EXPECT_EQ(target.material.matdata, "");
    target.SetMaterial(walnut, true);
    EXPECT_EQ(target.material.matdata, "data");

    source.SetMaterial(walnut, true);  // a model is made with keepmat 1
    // Passing true does not override keepmat: the model refuses the whole material and stays with
    // its old name.
    EXPECT_EQ(source.material.name, "橡木");
}

}  // namespace
}  // namespace lib3d
