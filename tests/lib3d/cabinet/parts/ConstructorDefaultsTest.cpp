// A new part, group or record is what the commands fill afterwards: every part kind starts from
// the same base (no size but the 2800 mm height, a 600 x 600 material, visible, not aligned)
// with its class text and its own defaults; compositions, wall panelling and ceilings start as
// their kinds, and the loft and section-profile records with their sizes.
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/scene/rooms/LoftObject.h"
#include "lib3d/scene/ShapeXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lib3d {
namespace {

// Constructs parts, compositions and records and compares them with the values that later code
// starts from. Tables pair each kind with what is special to it, so one loop can check the shared
// defaults on all kinds, and fields found in a single class are checked after the loop. One test
// goes beyond construction and shows what the model's keepmat default does when its group is given
// a material. The tests share no objects and can run in any order.
TEST(ConstructorDefaultsTest, PartKindsShareTheBaseAndAddTheirOwn)
{
    const struct {
        const char* className;
        std::function<std::unique_ptr<CCabinetPart>()> make;
        int keepmat;
    } kinds[] = {
        {"panel", [] { return std::make_unique<CPanelPart>(); }, 0},
        {"hbar", [] { return std::make_unique<CHbarPart>(); }, 0},
        {"vbar", [] { return std::make_unique<CVbarPart>(); }, 0},
        {"dbar", [] { return std::make_unique<CDbarPart>(); }, 0},
        {"loftframe", [] { return std::make_unique<CLoftFramePart>(); }, 0},
        {"model", [] { return std::make_unique<CModelPart>(); }, 1},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.className);
        const std::unique_ptr<CCabinetPart> part = kind.make();
        EXPECT_EQ(part->placement.ClassName, kind.className);
        EXPECT_EQ(part->keepmat, kind.keepmat);
        // Comparing the whole placement with a default one that differs only in its class text
        // catches any other placement field that a constructor alters.
        ObjectPlacement base;
        base.ClassName = kind.className;
        EXPECT_EQ(part->placement, base);
        // The equality above holds whatever the defaults are. The numbers are therefore pinned
        // separately, here and for the material, or a changed default would go unnoticed.
        EXPECT_EQ(part->placement.SizeZ, 2800.0);
        EXPECT_EQ(part->material, PartMaterial{});
        EXPECT_EQ(part->material.width, 600.0);
        EXPECT_EQ(part->material.height, 600.0);
        EXPECT_EQ(part->material.shininess, 10.0);
        EXPECT_EQ(part->visible, 1);
        EXPECT_EQ(part->AlignX + part->AlignY + part->AlignZ, 0);
        EXPECT_EQ(part->RotationX + part->RotationY, 0.0);
        EXPECT_TRUE(part->fx.empty() && part->fy.empty() && part->fz.empty());
        EXPECT_TRUE(part->fsx.empty() && part->fsy.empty() && part->fsz.empty());
        EXPECT_TRUE(part->BaseMat.empty());
        EXPECT_EQ(part->parent, nullptr);
        EXPECT_EQ(part->sceneNode, nullptr);
        EXPECT_TRUE(part->Links.empty() && part->Holes.empty());
    }

    // The bars repeat their section across the third size (hbar) or not at all (vbar), once.
    const struct {
        // The pointer to the common base lets one loop read the section fields of all three bars.
        // Of the fields checked in it only countdir differs, with 0 for the dbar.
        std::unique_ptr<CBarPart> bar;
        int countdir;
    } bars[] = {{std::make_unique<CHbarPart>(), 3}, {std::make_unique<CVbarPart>(), 1}, {std::make_unique<CDbarPart>(), 0}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.bar->placement.ClassName);
        EXPECT_EQ(b.bar->countdir, b.countdir);
        EXPECT_EQ(b.bar->shapecount, 1);
        EXPECT_EQ(b.bar->shapewidth, 0.0);
        EXPECT_EQ(b.bar->side, 0);
        EXPECT_EQ(b.bar->Offset, 0.0);
        EXPECT_TRUE(b.bar->sectfile.empty() && b.bar->shapedata.empty());
    }
    const CLoftFramePart frame;
    // A frame that does not fill its group keeps this width; CabinetEvaluationTest expects the
    // same 50 on its inner frame.
    EXPECT_EQ(frame.sw, 50.0);
    EXPECT_TRUE(frame.ClosePath);
    EXPECT_TRUE(frame.sectfile.empty() && frame.pathdata.empty());
    const CModelPart model;
    EXPECT_EQ(model.shape, "矩形");
    EXPECT_EQ(model.Flip, 0);
    EXPECT_TRUE(model.modelfile.empty());
}

TEST(ConstructorDefaultsTest, AModelKeepsItsMaterialWhenItsGroupGetsOne)
{
    CGuiGroup group;
    CModelPart& handle = *group.AddChild(std::make_unique<CModelPart>());
    CPanelPart& board = *group.AddChild(std::make_unique<CPanelPart>());
    PartMaterial oak;
    oak.imagefile = "橡木.jpg";
    group.SetMaterial(oak, false);
    EXPECT_EQ(board.material.imagefile, "橡木.jpg");
    EXPECT_TRUE(handle.material.imagefile.empty());
    // The flag is read at the time of the call: once it is cleared, repeating the same SetMaterial
    // reaches the model. This proves that keepmat alone held the material back before.
    handle.keepmat = 0;
    group.SetMaterial(oak, false);
    EXPECT_EQ(handle.material.imagefile, "橡木.jpg");
}

TEST(ConstructorDefaultsTest, CompositionKindsStartAsTheirKinds)
{
    const CComposeGroup composition;
    const CWallPanelGroup panelling;
    const CCeilingGroup ceiling;
    const struct {
        const CComposeGroup* group;
        const char* kind;
        int moveType;
    } kinds[] = {{&composition, "整体衣柜", 0}, {&panelling, "护墙板", -1}, {&ceiling, "吊顶", 0}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The class text is the same for all three, derived classes included, so GoodsType is what
        // tells a new composition's kind.
        EXPECT_EQ(k.group->placement.ClassName, "ComposeGroup");
        EXPECT_EQ(k.group->GoodsType, k.kind);
        EXPECT_EQ(k.group->MoveType, k.moveType);
        EXPECT_EQ(k.group->AlignX, 1);
        EXPECT_EQ(k.group->BaseMat, "20141114-132155741");
        EXPECT_EQ(k.group->GroupType, 0);
        EXPECT_EQ(k.group->AutoRot, 0);
        // Without a wall node a composition counts as free-standing for edge banding:
        // EdgeBandingTest expects code 2 on a shelf's edge at y = 0, and code 1 once a wall is
        // set.
        EXPECT_EQ(k.group->wallNode, nullptr);
        EXPECT_EQ(k.group->parent, nullptr);
        EXPECT_EQ(k.group->ChildCount(), 0u);
        EXPECT_TRUE(k.group->variables.empty());
        EXPECT_TRUE(k.group->TempleName.empty() && k.group->Qv2dName.empty() && k.group->DoorType.empty());
        EXPECT_TRUE(k.group->SpaceList.empty());
    }
    // These fields belong to the derived class and cannot be reached through the CComposeGroup
    // pointers of the loop.
    EXPECT_EQ(panelling.CW, 500.0);
    EXPECT_EQ(panelling.MP, 1000.0);
    EXPECT_EQ(panelling.MH, 100.0);
    EXPECT_EQ(panelling.MT, 10.0);
    EXPECT_TRUE(panelling.UpModel.empty() && panelling.DownModel.empty() && panelling.MidSect.empty());
    EXPECT_EQ(ceiling.CW, 1000.0);
    EXPECT_EQ(ceiling.CL, 1000.0);
    EXPECT_EQ(ceiling.FillType, 0);
    EXPECT_TRUE(ceiling.CeilModel.empty());
}

TEST(ConstructorDefaultsTest, LoftAndProfileRecords)
{
    const CLoftObject loft;
    EXPECT_TRUE(loft.PathPoints.Points.empty());
    // The path starts open, unlike a CLoftFramePart, whose ClosePath starts true.
    EXPECT_EQ(loft.PathPoints.Closed, 0);
    EXPECT_EQ(loft.SectWidth, 1.0f);
    EXPECT_EQ(loft.SectHeight, 1.0f);
    EXPECT_EQ(loft.PathNormal, irr::core::vector3df(0, -1, 0));
    EXPECT_EQ(loft.Xside, 1);
    EXPECT_EQ(loft.Yside, 1);
    EXPECT_EQ(loft.Offset, 0.0f);

    // A section whose file cannot be read keeps the profile's own size.
    QvShapesProfile profile;
    // Failure is reported only by the return value, and the profile must come back as it was
    // constructed. A caller that carries on with it still has a 100 x 100 section and not an empty
    // one.
    EXPECT_FALSE(ReadQvShapesXml("没有这个截面.xml", profile));
    EXPECT_EQ(profile.width, 100.0);
    EXPECT_EQ(profile.height, 100.0);
    EXPECT_EQ(profile.lightx, 0.0);
    EXPECT_EQ(profile.lighty, 0.0);
    EXPECT_EQ(profile.PosType, 0);
    EXPECT_EQ(profile.DirType, 0);
}

}  // namespace
}  // namespace lib3d
