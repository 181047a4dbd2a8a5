// The bay cabinet of the realisation tests with function part templates written by code into
// the temporary folder, and drops of them at points of the cabinet.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/FunctionPartInsertion.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "platform/fs/Files.h"
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include <QDir>

#include <memory>

namespace lib3d::test {

// A template's group: its kind, name and size, its W limits and alignment attributes.
struct PartTemplate {
    std::string kind;
    double width = 100, height = 18, depth = 300;
    std::string name = kind;
    std::string attributes = "";  // more attributes of the SingleGroup, as written
    std::string widthLimits = "Min=\"\" Max=\"\"";
};

class FunctionPartTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        host = std::make_unique<SessionCabinetHost>(controller.session);
        context = std::make_unique<CabinetCommandContext>(CabinetCommandContext{
            *host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false});
    }

    // The template as a file under `folder` of the temporary folder: its whole path.
    std::string Template(const PartTemplate& t, const std::string& folder = "功能件")
    {
        const auto n = [](double v) { return std::to_string(v); };
        QDir(files.path()).mkpath(QString::fromStdString(folder));
        const std::string path = files.path().toStdString() + "/" + folder + "/" + t.name + ".xml";
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SingleGroup Name=\"" + t.name + "\" GoodsType=\"" + t.kind +
            "\" " + t.attributes + "><VarList Name=\"参数列表\">"
            "<Var Name=\"宽度\" NickName=\"W\" Value=\"" + n(t.width) + "\" " + t.widthLimits + " Exp=\"\"/>"
            "<Var Name=\"高度\" NickName=\"H\" Value=\"" + n(t.height) + "\" Min=\"\" Max=\"\" Exp=\"\"/>"
            "<Var Name=\"深度\" NickName=\"D\" Value=\"" + n(t.depth) + "\" Min=\"\" Max=\"\" Exp=\"\"/>"
            "</VarList><ObjectList Name=\"物体列表\"><Object class=\"panel\" Name=\"" + t.name + "\">"
            "<Var Name=\"pos_x\" Value=\"0\"/><Var Name=\"pos_y\" Value=\"0\"/><Var Name=\"pos_z\" Value=\"0\"/>"
            "<Var Name=\"size_x\" Value=\"W\"/><Var Name=\"size_y\" Value=\"D\"/><Var Name=\"size_z\" Value=\"H\"/>"
            "</Object></ObjectList></SingleGroup>";
        EXPECT_TRUE(platform::fs::WriteFile(path, xml));
        return path;
    }

    // The drop of a template on `picked` of the bay cabinet, hit at a point (mm) of the
    // cabinet's frame; the drop point lies 10 mm towards the front.
    FunctionPartDrop DropAt(const CCabinetPart& picked, Vec3d point) const
    {
        return {At(*cabinet, point), At(*cabinet, {point.x, point.y + 10, point.z}), picked.sceneNode};
    }

    bool Insert(const CCabinetPart& picked, const std::string& path, Vec3d point)
    {
        return InsertCabinetPart(*context, *picked.parent, path, DropAt(picked, point));
    }

    // The composition's children of a kind.
    std::vector<CGuiGroup*> OfKind(const CGuiGroup& composition, std::string_view kind) const
    {
        std::vector<CGuiGroup*> found;
        for (std::size_t i = 0; i < composition.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(composition.Child(i)); group && group->GoodsType == kind)
                found.push_back(group);
        return found;
    }

    std::unique_ptr<SessionCabinetHost> host;
    std::unique_ptr<CabinetCommandContext> context;
};

}  // namespace lib3d::test
