// Template files into groups and model parts.
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"

#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/templates/CabinetTemplateReader.h"
#include "lib3d/cabinet/templates/DoorTemplateReader.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

namespace lib3d {
namespace {

// Turns template files into cabinet groups or a single model part, which the caller then owns. A
// path goes through OpenTemplateDocument, which parses it and limits its size; the wanted element
// is then looked up, and its GoodsType text decides which class is built and which reader fills
// it. The elements are only handles into the parsed document, so each loader keeps the document
// alive until it has finished reading. Null, or an empty kind when only peeking, stands for
// failure.
constexpr std::string_view kLoaderCaption = "提示";

// True while the document holds at most `limit` `Object` elements, counted in one walk that
// stops at the first past the limit.
bool PartsWithin(pugi::xml_node root, std::size_t limit)
{
    // Returning false from for_each ends the walk and makes traverse return false as well. With a
    // limit of 2, the second "Object" still passes and the third stops it. The walk covers what
    // lies below the root, not the root itself.
    struct Counter : pugi::xml_tree_walker {
        std::size_t limit = 0;
        std::size_t count = 0;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element && std::string_view(node.name()) == "Object")
                ++count;
            return count <= limit;
        }
    } counter;
    counter.limit = limit;
    return root.traverse(counter);
}

// A door of the kind read from the element; none for other kinds. `path` is the template the
// door is loaded from ("" inside a composition document).
std::unique_ptr<CGuiGroup> ReadDoorByKind(std::string_view kind, pugi::xml_node element, std::string_view path)
{
    if (kind == "移门") {
        auto door = std::make_unique<CSlidingDoor>();
        door->TemplateFile = std::string(path);
        (void)ReadSlidingDoorTemplate(element, *door);
        return door;
    }
    if (kind == "掩门") {
        auto door = std::make_unique<CPivotDoor>();
        door->TemplateFile = std::string(path);
        (void)ReadPivotDoorTemplate(element, *door);
        return door;
    }
    return nullptr;
}

// Finds the first element of that name at any depth. The handle returned is empty, after a
// message, when there is none, and a found one is valid only as long as the document.
pugi::xml_node FindElement(const platform::xml::Document& document, std::string_view name)
{
    const platform::xml::Selection found = platform::xml::SelectFirst(document.dom, "//" + std::string(name));
    if (!found.node)
        platform::ui::MessageBox("没找到" + std::string(name), kLoaderCaption);
    return found.node;
}

// Evaluates no formulas: the rack has no bay yet, and PlaceWineRackInBay does so once it has set
// the size.
std::unique_ptr<CGuiGroup> LoadWineRack(pugi::xml_node element, std::string_view path)
{
    auto rack = std::make_unique<CWineRack>();
    rack->TemplateFile = std::string(path);
    rack->placement.ObjectName = XmlText(element, "Name");
    ReadXmlInt(element, "CeilType", rack->CeilType);
    rack->CeilSize = XmlReal(element, "CeilSize");
    rack->Thick = XmlReal(element, "Thick");
    if (const pugi::xml_node material = XmlChild(element, "Material"))
        ReadMaterialElement(material, rack->material);
    ReadVarList(element, rack->variables);
    return rack;
}

std::unique_ptr<CGuiGroup> LoadFrameBoard(pugi::xml_node element, std::string_view path)
{
    auto board = std::make_unique<CFrameBoardGroup>();
    board->TemplateFile = std::string(path);
    board->pid = XmlText(element, "pid");
    board->placement.ObjectName = XmlText(element, "Name");
    ReadXmlInt(element, "MoveType", board->MoveType);
    ReadXmlInt(element, "AutoRot", board->AutoRot);
    board->FrameSectX = XmlText(element, "FrameSectX");
    board->FrameSectY = XmlText(element, "FrameSectY");
    if (const pugi::xml_node material = XmlChild(element, "Material"))
        ReadMaterialElement(material, board->material);
    // The variables have to be read before the four lookups below, which copy VW, MH, CW and CH
    // from them into fields, and before the formula pass.
    ReadVarList(element, board->variables);
    (void)board->GetVarValue("VW", board->VW);
    (void)board->GetVarValue("MH", board->MH);
    (void)board->GetVarValue("CW", board->CellWidth);
    (void)board->GetVarValue("CH", board->CellHeight);
    board->EvaluateFormulas();
    return board;
}

// None, silently, when its section file is not found.
std::unique_ptr<CGuiGroup> LoadSlottedBoard(pugi::xml_node element, std::string_view path)
{
    auto board = std::make_unique<CGuiGroup>();
    board->GoodsType = "槽式板";
    board->pid = XmlText(element, "pid");
    board->TemplateFile = std::string(path);
    // Asked of the board once its TemplateFile holds the template's path. When the section is
    // found, its path replaces that one, so this kind ends up naming its section file and not its
    // template.
    std::string section = board->GetSectionPath(XmlText(element, "SectFile"));
    if (section.empty())
        return nullptr;
    board->TemplateFile = std::move(section);
    ReadVarList(element, board->variables);
    return board;
}

// The template's link code and the 2D drawings that lie beside it.
void ReadFilesBeside(CGuiGroup& group, std::string_view path)
{
    group.LinkCode = ReadLinkCodeFile(path);
    // The drawings share the template's folder and base name: "D:\lib\a.xml" looks for
    // "D:\lib\a.pm2d" and its two siblings. A field is set only when its file exists.
    const std::string stem = GetFolderPart(path) + "\\" + GetFileBaseName(path);
    const std::pair<const char*, std::string*> drawings[] = {
        {".pm2d", &group.Pm2dFile}, {".lm2d", &group.Lm2dFile}, {".cm2d", &group.Cm2dFile}};
    for (const auto& [extension, field] : drawings) {
        if (std::string drawing = stem + extension; platform::fs::Exists(drawing))
            *field = std::move(drawing);
    }
}

}  // namespace

// Null in each failing case, with a message for a file that fails to load or has too many parts; a
// document without a root element fails silently.
std::unique_ptr<platform::xml::Document> OpenTemplateDocument(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded;
    if (file)
        loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok()) {
        platform::ui::MessageBox("文件加载失败:" + platform::fs::DisplayPath(path), kLoaderCaption);
        return nullptr;
    }
    if (!loaded.document->Root())
        return nullptr;
    // Counted before any reader sees the document, so no group is built from one over the limit;
    // exactly the limit is still accepted.
    if (!PartsWithin(loaded.document->Root(), MaxTemplateParts)) {
        platform::ui::MessageBox("模板部件过多（超过" + std::to_string(MaxTemplateParts) + "个），无法加载:" + platform::fs::DisplayPath(path),
                                 kLoaderCaption);
        return nullptr;
    }
    // The move is needed because the document is a member of a local and not a local itself, so a
    // plain return would try to copy it.
    return std::move(loaded.document);
}

// Takes no path, so a door built here has an empty TemplateFile, and it evaluates no formulas;
// LoadSingleGroup does both for the groups it gets from here. A kind without a branch of its own
// becomes a plain CGuiGroup.
std::unique_ptr<CGuiGroup> BuildGroupByKind(pugi::xml_node element)
{
    const std::string kind = XmlText(element, "GoodsType");
    if (std::unique_ptr<CGuiGroup> door = ReadDoorByKind(kind, element, {}))
        return door;
    if (kind == "抽屉") {
        auto drawer = std::make_unique<CDrawerUnit>();
        (void)ReadCabinetTemplate(element, *drawer);
        // The drawer's own fields come from the same element, on top of what the common cabinet
        // reader has taken from it.
        ReadXmlInt(element, "CoverLeft", drawer->CoverLeft);
        ReadXmlInt(element, "CoverRight", drawer->CoverRight);
        ReadXmlInt(element, "CoverUp", drawer->CoverUp);
        ReadXmlInt(element, "CoverDown", drawer->CoverDown);
        drawer->Rail.width = XmlReal(element, "TrackWidth");
        drawer->Rail.length = XmlReal(element, "TrackLength");
        ReadXmlInt(element, "TrackType", drawer->Rail.type);
        drawer->Rail.code1 = XmlText(element, "TrackCode1");
        drawer->Rail.code2 = XmlText(element, "TrackCode2");
        return drawer;
    }
    if (kind == "酒格架") {
        auto rack = std::make_unique<CWineRack>();
        (void)ReadCabinetTemplate(element, *rack);
        rack->CeilSize = XmlReal(element, "CeilSize");
        ReadXmlInt(element, "CeilType", rack->CeilType);
        rack->Thick = XmlReal(element, "Thick");
        return rack;
    }
    auto group = std::make_unique<CGuiGroup>();
    (void)ReadCabinetTemplate(element, *group);
    return group;
}

// Formulas are evaluated at different places by kind: here for doors and for groups from
// BuildGroupByKind, inside the loader for frame boards, and not at all for wine racks and slotted
// boards.
std::unique_ptr<CGuiGroup> LoadSingleGroup(std::string_view path)
{
    const std::unique_ptr<platform::xml::Document> document = OpenTemplateDocument(path);
    if (!document)
        return nullptr;
    const pugi::xml_node element = FindElement(*document, "SingleGroup");
    if (!element)
        return nullptr;
    const std::string kind = XmlText(element, "GoodsType");
    std::unique_ptr<CGuiGroup> group;
    // An assignment on purpose, hence the doubled parentheses: for a kind that is no door the
    // group stays null and the branches below choose the loader.
    if ((group = ReadDoorByKind(kind, element, path))) {
        group->EvaluateFormulas();
    } else if (kind == "酒格架") {
        group = LoadWineRack(element, path);
    } else if (kind == "框式板") {
        group = LoadFrameBoard(element, path);
    } else if (kind == "槽式板") {
        group = LoadSlottedBoard(element, path);
        if (!group)
            return nullptr;
    } else {
        // Reached by drawers and by kinds without a loader above. Wine racks are caught earlier,
        // so the rack branch of BuildGroupByKind does not run from here.
        group = BuildGroupByKind(element);
        group->EvaluateFormulas();
        group->TemplateFile = std::string(path);
    }
    // Done for each kind that loaded. The files beside are searched with the template's path,
    // which matters for slotted boards, whose TemplateFile names the section file by now.
    group->pid = XmlText(element, "pid");
    ReadFilesBeside(*group, path);
    return group;
}

// Opens and parses the whole document just as a load does, so the same messages can appear. An
// empty result means either a failure or an element without a kind.
std::string PeekSingleGroupType(std::string_view path)
{
    const std::unique_ptr<platform::xml::Document> document = OpenTemplateDocument(path);
    if (!document)
        return {};
    const pugi::xml_node element = FindElement(*document, "SingleGroup");
    return element ? XmlText(element, "GoodsType") : std::string();
}

std::unique_ptr<CModelPart> LoadObjectTemplate(std::string_view path)
{
    const std::unique_ptr<platform::xml::Document> document = OpenTemplateDocument(path);
    if (!document)
        return nullptr;
    const pugi::xml_node object = FindElement(*document, "Object");
    if (!object)
        return nullptr;
    if (XmlText(object, "class") != "model") {
        platform::ui::MessageBox("不是模型xml", kLoaderCaption);
        return nullptr;
    }
    auto model = std::make_unique<CModelPart>();
    model->placement.ObjectName = XmlText(object, "Name");
    ObjectPlacement& p = model->placement;
    // Pairs a variable's name with the field for its formula text and, for sizes only, the field
    // for its number. Positions have no number field here, so just their text is kept.
    const struct {
        const char* name;
        std::string* formula;
        double* size;
    } rows[] = {
        {"pos_x", &model->fx, nullptr},         {"pos_y", &model->fy, nullptr},
        {"pos_z", &model->fz, nullptr},         {"size_x", &model->fsx, &p.SizeX},
        {"size_y", &model->fsy, &p.SizeY},      {"size_z", &model->fsz, &p.SizeZ},
    };
    // A variable "size_x" with the value 600 puts "600" in fsx and 600 in SizeX, while "pos_x"
    // with "W/2" fills only fx. "angle" matches no row and sets the rotation alone.
    for (pugi::xml_node var : object.children("Var")) {
        const std::string name = XmlText(var, "Name");
        if (name == "angle")
            p.RotationZ = XmlReal(var, "Value");
        for (const auto& row : rows) {
            if (name != row.name)
                continue;
            *row.formula = XmlText(var, "Value");
            if (row.size)
                *row.size = XmlReal(var, "Value");
        }
    }
    model->modelfile = XmlText(object, "modelfile");
    model->shape = XmlText(object, "shape");
    // Tested on the path as the template writes it, before the program folder is put in front;
    // null without a message.
    if (model->modelfile.empty() || StepsOutOfFolder(model->modelfile))
        return nullptr;
    // Library paths begin with "\": the program folder goes in front without a separator.
    if (!IsWholePath(model->modelfile))
        model->modelfile = platform::fs::GetProgramFolder() + model->modelfile;
    // Tested on the completed path: "\a\b.c3d" with the program folder "D:\App" is looked for as
    // "D:\App\a\b.c3d".
    if (!platform::fs::Exists(model->modelfile))
        return nullptr;
    return model;
}

}  // namespace lib3d
