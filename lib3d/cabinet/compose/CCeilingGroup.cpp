// Ceilings: their template and their boards.
#include "lib3d/cabinet/compose/CCeilingGroup.h"

#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/compose/PanelLibrary.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/Files.h"
#include "platform/xml/Document.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace lib3d {
namespace {

// Boards along one side: the size over the board size rounded half up, never below one.
int CountCeilingBoards(double size, double boardSize)
{
    // The negated test also catches NaN, which a plain "<= 0" would let through, so an unusable
    // board size gives one board and never reaches the division.
    if (!(boardSize > 0.0))
        return 1;
    // With boards of 1000, a side of 2600 gives 3 and a side of 300 rounds to 0 and is raised to
    // 1. LayoutCeiling divides by this count, so it must not be 0.
    return std::max(1, RoundHalfUp(size / boardSize));
}

// The 2D drawing beside the model with this extension; "" when there is none.
std::string CeilingDrawingFile(const std::string& model, std::string_view extension)
{
    std::string path = GetFolderPart(model) + "\\" + GetFileBaseName(model) + std::string(extension);
    return platform::fs::Exists(path) ? path : std::string();
}

}  // namespace

CCeilingGroup::CCeilingGroup()
{
    GoodsType = "吊顶";
}

std::unique_ptr<CGuiGroup> CCeilingGroup::CloneGroup() const
{
    auto copy = std::make_unique<CCeilingGroup>();
    FillComposeCopy(*copy, true);
    copy->CW = CW;
    copy->CL = CL;
    copy->FillType = FillType;
    copy->CeilModel = CeilModel;
    return copy;
}

std::string CCeilingGroup::GetModelFile(std::string_view text) const
{
    // The text is first turned into a candidate path with the ceiling model folder; an empty
    // candidate ends here and the look-up is not asked.
    const std::string path = PanelLibraryCandidate(text, kCeilingModelFolder);
    return path.empty() ? std::string() : ResolveModelFile(path);
}

bool CCeilingGroup::LoadXml(std::string_view path)
{
    const PanelTemplateRoot opened = OpenPanelTemplate(path, *this);
    if (!opened.root)
        return false;
    const pugi::xml_node root = opened.root;
    // The constructor has already set this kind, so the test relies on OpenPanelTemplate having
    // been handed this group to fill. It stands before the body is read, so another kind of
    // template stops early.
    if (GoodsType != "吊顶")
        return false;
    ReadPanelTemplateBody(root, *this);
    CeilModel = XmlText(root, "CeilModel");
    ReadXmlInt(root, "FillType", FillType);
    // By now CeilModel and FillType hold the file's values, so after a false return the group is
    // partly loaded and should not be used as a ceiling.
    if (GetModelFile(CeilModel).empty())
        return false;
    (void)GetVarValue("CW", CW);
    (void)GetVarValue("CL", CL);
    // The qualified name bypasses virtual dispatch: the composition's own version runs even if a
    // derived class overrides it.
    CComposeGroup::EvaluateFormulas();
    pid = XmlText(root, "pid");
    LinkCode = ReadLinkCodeFile(path);
    return true;
}

void CCeilingGroup::LayoutCeiling()
{
    // CeilModel keeps the template's text and the file is looked up anew for each layout; with no
    // file the method leaves before a group is added.
    const std::string model = GetModelFile(CeilModel);
    if (model.empty())
        return;
    const ObjectPlacement& p = placement;
    auto made = std::make_unique<CGuiGroup>();
    made->placement.ObjectName = "吊顶";
    made->GoodsType = "吊顶";
    made->GroupType = 2;
    made->placement.SizeX = p.SizeX;
    made->placement.SizeY = p.SizeY;
    made->placement.SizeZ = p.SizeZ;
    made->fsx = "W";
    made->fsy = "D";
    made->fsz = "H";
    made->LinkCode = LinkCode;
    made->pid = pid;
    CGuiGroup* boards = AddChild(std::move(made));
    // The size formulas W, D and H set above name variables, so the new group needs the ceiling's
    // own variables merged in.
    MergeTemplateVars(boards->variables, variables);

    const std::string pm2d = CeilingDrawingFile(model, ".pm2d");
    const std::string lm2d = CeilingDrawingFile(model, ".lm2d");
    const std::string cm2d = CeilingDrawingFile(model, ".cm2d");
    // Builds one board with what both fill types share, the height formula included, and returns
    // it so that the single-board case can add its width and depth formulas.
    const auto addBoard = [&](double x, double y, double sizeX, double sizeY) -> CModelPart& {
        auto board = std::make_unique<CModelPart>();
        board->placement.ObjectName = "吊顶板";
        board->placement.PositionX = x;
        board->placement.PositionY = y;
        board->placement.SizeX = sizeX;
        board->placement.SizeY = sizeY;
        board->placement.SizeZ = p.SizeZ;
        board->placement.RotationZ = 180.0;
        board->keepmat = 0;
        board->modelfile = model;
        board->Pm2dFile = pm2d;
        board->Lm2dFile = lm2d;
        board->Cm2dFile = cm2d;
        board->fsz = "H";
        return *boards->AddChild(std::move(board));
    };
    if (FillType == 1) {
        // The counts are rounded and the boards then stretched or shrunk to fill the area exactly:
        // 2600 by 3400 with boards of 1000 gives 3 by 3 boards of about 866.7 by 1133.3.
        const int nx = CountCeilingBoards(p.SizeX, CW);
        const int ny = CountCeilingBoards(p.SizeY, CL);
        const double px = p.SizeX / nx;
        const double py = p.SizeY / ny;
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j)
                (void)addBoard(i * px, j * py, px, py);
        }
    } else {
        // Only this board spans the whole ceiling, so only it may follow W and D; a grid board
        // with these formulas would take the full size instead of its share.
        CModelPart& board = addBoard(0.0, 0.0, p.SizeX, p.SizeY);
        board.fsx = "W";
        board.fsy = "D";
    }
    if (!material.imagefile.empty()) {
        const PartMaterial own = material;
        boards->SetMaterial(own, true);
    }
}

}  // namespace lib3d
