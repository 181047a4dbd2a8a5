// Composition and module templates into compositions and cabinets.
#include "lib3d/cabinet/compose/ComposeTemplateLoader.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateReader.h"
#include "lib3d/cabinet/templates/DoorTemplateReader.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace lib3d {
namespace {

// Which of an item's variables also become the cabinet's formulas.
enum class ComposeVarRule { ExpOnly, Sizes, SizesAndPositions };

// Both loaders name the composition's element when their root is missing.
pugi::xml_node SelectComposeRoot(const platform::xml::Document& document, std::string_view name)
{
    // The double slash searches the whole document, so the element may stand at any depth and the
    // first match wins. With no match the returned node is null, and both loaders give up on it
    // before they touch their target.
    const platform::xml::Selection found = platform::xml::SelectFirst(document.dom, "//" + std::string(name));
    if (!found.node)
        platform::ui::MessageBox("没找到ComposeGroup", "提示");
    return found.node;
}

// Pairs are joined as in a query text, and an empty value adds neither key nor separator. With
// text "A=1", key "B" and value "2" the result is "A=1&B=2"; an empty text gives "B=2" without a
// leading '&'.
void AppendComposeParam(std::string& text, std::string_view key, const std::string& value)
{
    if (value.empty())
        return;
    if (!text.empty())
        text += '&';
    text += key;
    text += '=';
    text += value;
}

// Here x, y and z are formula texts to be evaluated later, whereas a type 4 item reads the same
// attributes as plain numbers.
void ReadComposeFormulaAttributes(pugi::xml_node item, CCabinetPart& cabinet)
{
    cabinet.fx = XmlText(item, "x");
    cabinet.fy = XmlText(item, "y");
    cabinet.fz = XmlText(item, "z");
}

// Each `Var` of the item's variable list, its `Value` as the formula of its NickName. Read
// from the element in place: a list of the item's variables would be built only to be applied.
void ApplyComposeItemVariables(pugi::xml_node item, CGuiGroup& cabinet, ComposeVarRule rule)
{
    // The pointers lead straight into the cabinet's size formulas: W is the X size, D the Y size
    // and H the Z size.
    const std::pair<const char*, std::string*> sizes[] = {
        {"W", &cabinet.fsx}, {"D", &cabinet.fsy}, {"H", &cabinet.fsz}};
    const std::pair<const char*, std::string*> positions[] = {
        {"pos_x", &cabinet.fx}, {"pos_y", &cabinet.fy}, {"pos_z", &cabinet.fz}};
    // The order of the names fixes the indexes used below: found[0] is the NickName and found[1]
    // the Value.
    static constexpr std::string_view kNames[] = {"NickName", "Value"};
    // An item without a VarList gives a null node, whose first child is null too, so the loop does
    // not run.
    for (pugi::xml_node var = XmlChild(item, "VarList").first_child(); var; var = var.next_sibling()) {
        if (var.type() != pugi::node_element || std::string_view(var.name()) != "Var")
            continue;
        std::array<const char*, std::size(kNames)> found;
        FindXmlAttrs(var, kNames, found);
        // A missing attribute arrives as a null pointer, from which no string_view may be built,
        // hence the empty text. A Var without a Value therefore sets an empty formula.
        const std::string_view nickName = found[0] ? found[0] : "";
        const std::string_view exp = found[1] ? found[1] : "";
        cabinet.SetVarExp(nickName, exp);
        // The module's file items stop here: their variables get the formulas, but the size and
        // position formulas stay as they were.
        if (rule == ComposeVarRule::ExpOnly)
            continue;
        for (const auto& [nick, formula] : sizes) {
            if (nickName == nick)
                formula->assign(exp);
        }
        // Under the Sizes rule pos_x, pos_y and pos_z end up as variables only, so the x, y and z
        // formulas read from the item's attributes stay in force.
        if (rule != ComposeVarRule::SizesAndPositions)
            continue;
        for (const auto& [nick, formula] : positions) {
            if (nickName == nick)
                formula->assign(exp);
        }
    }
}

// Each size the item states, with its variable.
void ReadComposeItemSizes(pugi::xml_node item, CGuiGroup& cabinet)
{
    ObjectPlacement& p = cabinet.placement;
    const struct {
        const char* attribute;
        const char* nick;
        double* size;
    } rows[] = {{"width", "W", &p.SizeX}, {"depth", "D", &p.SizeY}, {"height", "H", &p.SizeZ}};
    // Placement and variable get the same number, so formulas evaluated afterwards over W, D or H
    // agree with the stated size. A size the item does not state leaves both as they were.
    for (const auto& row : rows) {
        double value = 0.0;
        if (!GetXmlAttribute(item, row.attribute, value))
            continue;
        *row.size = value;
        cabinet.SetVarValue(row.nick, value);
    }
}

// A stated position wins; a missing one comes from the cabinet's formula over `vars`.
void ReadComposeItemPosition(pugi::xml_node item, CGuiGroup& cabinet, const TemplateVarList& vars)
{
    ObjectPlacement& p = cabinet.placement;
    const struct {
        const char* attribute;
        const std::string* formula;
        double* position;
    } rows[] = {{"xpos", &cabinet.fx, &p.PositionX}, {"ypos", &cabinet.fy, &p.PositionY},
                {"zpos", &cabinet.fz, &p.PositionZ}};
    // Presence decides, not the value: a stated xpos of 0 still beats the formula. The formulas
    // must already be in fx, fy and fz, so this runs after the item's attributes and variables. A
    // failed evaluation is ignored and does not drop the item.
    for (const auto& row : rows) {
        double value = 0.0;
        if (GetXmlAttribute(item, row.attribute, value))
            *row.position = value;
        else
            (void)EvaluateFormula(*row.formula, vars, *row.position);
    }
}

// Used where an item has formulas but no stated coordinates (types 1 and 3). The formulas are
// evaluated over the list passed in, the composition's variables, not over the cabinet's own.
void ComputeComposePosition(CGuiGroup& cabinet, const TemplateVarList& vars)
{
    ObjectPlacement& p = cabinet.placement;
    (void)EvaluateFormula(cabinet.fx, vars, p.PositionX);
    (void)EvaluateFormula(cabinet.fy, vars, p.PositionY);
    (void)EvaluateFormula(cabinet.fz, vars, p.PositionZ);
}

// The cabinet of an item that names its own template file; none when there is no such file.
std::unique_ptr<CGuiGroup> LoadComposeFileItem(pugi::xml_node item)
{
    const std::string file = XmlText(item, "xmlfile");
    if (file.empty())
        return nullptr;
    // The kind of goods takes part in finding the file, and an empty path means that no file was
    // found.
    const std::string path = ResolveTemplatePath(file, XmlText(item, "GoodsType"));
    if (path.empty())
        return nullptr;
    std::unique_ptr<CGuiGroup> cabinet = LoadSingleGroup(path);
    if (!cabinet)
        return nullptr;
    // GroupType records where the cabinet came from: 1 for a template file of its own, 2 for one
    // described inside the composition or module (types 2, 3 and 4).
    cabinet->GroupType = 1;
    return cabinet;
}

// The cabinet the item itself describes (types 3 and 4), with the composition's material
// unless it has its own.
std::unique_ptr<CGuiGroup> BuildComposeInlineItem(pugi::xml_node item, const CComposeGroup& group)
{
    std::unique_ptr<CGuiGroup> cabinet = BuildGroupByKind(item);
    // Only the presence of a Material element in the item is tested; without one the composition's
    // material, already read from the root, is copied over.
    if (!XmlChild(item, "Material"))
        cabinet->material = group.material;
    cabinet->GroupType = 2;
    cabinet->placement.ObjectName = XmlText(item, "Name");
    return cabinet;
}

// The slot of a board the order laid, "bay,index,count,along,back"; a board without one, or
// with one that does not read, was placed by the template or the user.
void ReadOrderSlot(pugi::xml_node item, CGuiGroup& cabinet)
{
    const TextList fields = SplitByDelimiter(XmlText(item, "OrderSlot"), ",");
    OrderedBoardSlot slot;
    namespace text = platform::text;
    // The fields are parsed into a local slot, so a text that fails halfway leaves the cabinet
    // without one. Bays count from 0 and boards from 1: "0,2,3,150,20" is the second of three
    // boards in the first bay, while "0,4,3,150,20" is refused because 4 exceeds 3.
    if (fields.size() == 5 && text::TryParseInt(fields[0], slot.bay) && text::TryParseInt(fields[1], slot.index) &&
        text::TryParseInt(fields[2], slot.count) && text::TryParseDouble(fields[3], slot.along) &&
        text::TryParseDouble(fields[4], slot.back) && slot.bay >= 0 && slot.index >= 1 && slot.index <= slot.count)
        cabinet.orderSlot = slot;
}

// The type says where the cabinet's data lies: 0 in the item as a cabinet template, 1 in a file, 2
// in a nested SingleGroup, 3 in the item with formulas, 4 in the item with plain numbers. Null
// makes the caller skip the item. The cabinet's own EvaluateFormulas is left to LoadComposeGroup,
// which knows whether a parent is needed first.
std::unique_ptr<CGuiGroup> BuildComposeItemOfType(pugi::xml_node item, int type, CComposeGroup& group)
{
    switch (type) {
    case 0: {
        auto cabinet = std::make_unique<CGuiGroup>();
        // The composition's material goes in before the template is read, so a material that the
        // reader sets is not overwritten.
        cabinet->material = group.material;
        (void)ReadCabinetTemplate(item, *cabinet);
        // The merge follows the read, when the cabinet's own variables are already in its list.
        MergeTemplateVars(cabinet->variables, group.variables);
        cabinet->placement.PositionZ = XmlReal(item, "zpos");
        return cabinet;
    }
    case 1: {
        std::unique_ptr<CGuiGroup> cabinet = LoadComposeFileItem(item);
        if (!cabinet)
            return nullptr;
        // A sliding door keeps the material that its own file gave it; other file cabinets take
        // the composition's.
        if (XmlText(item, "GoodsType") != "移门")
            cabinet->material = group.material;
        cabinet->placement.ObjectName = XmlText(item, "Name");
        ReadComposeFormulaAttributes(item, *cabinet);
        // This comes after the file is loaded, so the item's W, D and H formulas replace those of
        // the file and the same template can stand in different sizes.
        ApplyComposeItemVariables(item, *cabinet, ComposeVarRule::Sizes);
        // The item's place: a bare number ("9" in front of the back board) is evaluated nowhere
        // later, which left the drawer of a wardrobe standing in its back board.
        ComputeComposePosition(*cabinet, group.variables);
        return cabinet;
    }
    case 2: {
        const pugi::xml_node nested = XmlChild(item, "SingleGroup");
        if (!nested)
            return nullptr;
        // The nested element describes the cabinet, while the item around it supplies its name,
        // formulas, sizes and place.
        std::unique_ptr<CGuiGroup> cabinet = BuildGroupByKind(nested);
        cabinet->GroupType = 2;
        cabinet->placement.ObjectName = XmlText(item, "Name");
        cabinet->TempleName = XmlText(item, "TempleName");
        ReadComposeFormulaAttributes(item, *cabinet);
        // With this rule pos_x, pos_y and pos_z overwrite the formulas just read from x, y and z,
        // so swapping the two calls would change which one wins.
        ApplyComposeItemVariables(item, *cabinet, ComposeVarRule::SizesAndPositions);
        ReadComposeItemSizes(item, *cabinet);
        // Position comes after the variables because it falls back on the formulas they may have
        // set.
        ReadComposeItemPosition(item, *cabinet, group.variables);
        ReadOrderSlot(item, *cabinet);
        return cabinet;
    }
    case 3: {
        std::unique_ptr<CGuiGroup> cabinet = BuildComposeInlineItem(item, group);
        ReadComposeFormulaAttributes(item, *cabinet);
        ReadVarListAsFormulas(item, cabinet->variables);
        // Each formula is evaluated over the composition's variables, so an item variable cannot
        // refer to another one of the same item here. W, D and H also become the size formulas,
        // which keeps the sizes tied to their texts when the cabinet is evaluated again.
        for (TemplateVar& var : cabinet->variables) {
            (void)EvaluateFormula(var.Exp, group.variables, var.Value);
            if (var.NickName == "W")
                cabinet->fsx = var.Exp;
            else if (var.NickName == "D")
                cabinet->fsy = var.Exp;
            else if (var.NickName == "H")
                cabinet->fsz = var.Exp;
        }
        ComputeComposePosition(*cabinet, group.variables);
        return cabinet;
    }
    case 4: {
        std::unique_ptr<CGuiGroup> cabinet = BuildComposeInlineItem(item, group);
        ReadXmlInt(item, "AlignX", cabinet->AlignX);
        ObjectPlacement& p = cabinet->placement;
        // Position and size are plain numbers for this type and no formula is read from the item's
        // attributes.
        p.PositionX = XmlReal(item, "x");
        p.PositionY = XmlReal(item, "y");
        p.PositionZ = XmlReal(item, "z");
        p.SizeX = XmlReal(item, "width");
        p.SizeY = XmlReal(item, "depth");
        p.SizeZ = XmlReal(item, "height");
        // The variables repeat the sizes so that both agree when the caller evaluates the cabinet.
        cabinet->SetVarValue("W", p.SizeX);
        cabinet->SetVarValue("D", p.SizeY);
        cabinet->SetVarValue("H", p.SizeZ);
        return cabinet;
    }
    default:
        return nullptr;
    }
}

// A cabinet a wardrobe's order narrowed where its dividers cross it says so (CutPiece).
std::unique_ptr<CGuiGroup> BuildComposeItem(pugi::xml_node item, int type, CComposeGroup& group)
{
    std::unique_ptr<CGuiGroup> cabinet = BuildComposeItemOfType(item, type, group);
    // Read here once for all types, before the caller evaluates the cabinet; a skipped item has no
    // cabinet to mark.
    if (cabinet)
        ReadXmlInt(item, "CutPiece", cabinet->cutPiece);
    return cabinet;
}

// Cabinets put "at the front" go before the others, the last of them first.
void PutComposeCabinetsFirst(CComposeGroup& group, std::vector<std::unique_ptr<CGuiGroup>>& front)
{
    if (front.empty())
        return;
    // Children are taken from the end, so this list holds them backwards and walking it in reverse
    // restores their order. With children A, B and front X, Y it becomes B, A, and the composition
    // ends as Y, X, A, B.
    std::vector<std::unique_ptr<CCabinetPart>> rest;
    while (group.ChildCount() > 0)
        rest.push_back(group.RemoveChild(group.Child(group.ChildCount() - 1)));
    for (auto cabinet = front.rbegin(); cabinet != front.rend(); ++cabinet)
        group.AddChild(std::move(*cabinet));
    for (auto cabinet = rest.rbegin(); cabinet != rest.rend(); ++cabinet)
        group.AddChild(std::move(*cabinet));
    // The pointers were moved out and are null by now, so the list is emptied.
    front.clear();
}

void ReadComposeRoot(pugi::xml_node root, std::string_view path, CComposeGroup& group)
{
    // The trim path code recognises a composition by this very text, so the two must stay the
    // same.
    group.placement.ClassName = "ComposeGroup";
    group.TemplateFile = std::string(path);
    group.placement.ObjectName = XmlText(root, "Name");
    group.GoodsType = XmlText(root, "GoodsType");
    group.TempleName = XmlText(root, "TempleName");
    group.BaseMat = XmlText(root, "BaseMat");
    ReadXmlInt(root, "GroupType", group.GroupType);
    // The parameter text keeps what it held: the two pairs are appended.
    AppendComposeParam(group.placement.SpareText, "StyleType", XmlText(root, "StyleType"));
    AppendComposeParam(group.placement.SpareText, "JinType", XmlText(root, "JinType"));
    group.LinkCode = XmlText(root, "LinkCode");
    // A link code file beside the template takes precedence; the attribute counts only when that
    // file gives nothing.
    if (std::string code = ReadLinkCodeFile(path); !code.empty())
        group.LinkCode = std::move(code);
    group.DoorType = XmlText(root, "DoorType");
    // The items are built after this and evaluate their formulas over these variables, so the list
    // must be filled before the first item.
    ReadVarList(root, group.variables);
    (void)group.RebuildOptionList();
    // Cleared first so that spaces from an earlier load do not stay among the new ones.
    group.userSpaces.clear();
    for (const std::string& nick : SplitByDelimiter(XmlText(root, "UserSpaces"), ","))
        group.KeepUserSpace(nick);
    // Without a Material element the composition keeps the material it had, and that is what its
    // items then inherit.
    if (const pugi::xml_node material = XmlChild(root, "Material"))
        ReadMaterialElement(material, group.material);
}

// Works like the composition's item types 0 to 2, with the module's variables in place of the
// composition's. The cabinet is evaluated here, without a parent, since the caller only collects
// it. Types 3 and 4 do not occur in modules and give null.
std::unique_ptr<CGuiGroup> BuildComposeModuleItem(pugi::xml_node item, const TemplateVarList& moduleVars)
{
    std::int32_t type = 0;
    ReadXmlInt(item, "type", type);
    std::unique_ptr<CGuiGroup> cabinet;
    if (type == 0) {
        // The item's kind picks the class here, whereas type 0 in a composition makes a plain
        // CGuiGroup.
        cabinet = BuildGroupByKind(item);
        MergeTemplateVars(cabinet->variables, moduleVars);
    } else if (type == 1) {
        cabinet = LoadComposeFileItem(item);
        if (!cabinet)
            return nullptr;
        cabinet->placement.ObjectName = XmlText(item, "Name");
        ReadComposeFormulaAttributes(item, *cabinet);
        ApplyComposeItemVariables(item, *cabinet, ComposeVarRule::ExpOnly);
        // The module's variables are applied after the item's formulas have been set, so they
        // reach the list in its final form.
        ApplyTemplateVars(cabinet->variables, moduleVars);
    } else if (type == 2) {
        const pugi::xml_node nested = XmlChild(item, "SingleGroup");
        if (!nested)
            return nullptr;
        // The item's kind, not the nested element's, chooses the door class.
        const std::string kind = XmlText(item, "GoodsType");
        if (kind == "移门") {
            // A door is made as its own class and filled by that class's reader, so the kind
            // stated in the nested element plays no part.
            auto door = std::make_unique<CSlidingDoor>();
            (void)ReadSlidingDoorTemplate(nested, *door);
            cabinet = std::move(door);
        } else if (kind == "掩门") {
            auto door = std::make_unique<CPivotDoor>();
            (void)ReadPivotDoorTemplate(nested, *door);
            cabinet = std::move(door);
        } else {
            cabinet = BuildGroupByKind(nested);
        }
        cabinet->GroupType = 2;
        cabinet->placement.ObjectName = XmlText(item, "Name");
        cabinet->TempleName = XmlText(item, "TempleName");
        ReadComposeFormulaAttributes(item, *cabinet);
        ApplyComposeItemVariables(item, *cabinet, ComposeVarRule::SizesAndPositions);
        ReadComposeItemSizes(item, *cabinet);
        // As in a composition, the position needs the formulas set above and so comes last.
        ReadComposeItemPosition(item, *cabinet, moduleVars);
    } else {
        return nullptr;
    }
    // Runs once formulas, sizes and variables are all in place, for the three types that reach
    // this point.
    cabinet->EvaluateFormulas();
    return cabinet;
}

}  // namespace

bool LoadComposeGroup(std::string_view path, CComposeGroup& group)
{
    const std::unique_ptr<platform::xml::Document> document = OpenTemplateDocument(path);
    if (!document)
        return false;
    const pugi::xml_node root = SelectComposeRoot(*document, "ComposeGroup");
    if (!root)
        return false;
    // The root is read before the items because they take material and variables from the
    // composition while they are built.
    ReadComposeRoot(root, path, group);
    // A composition loads once; cabinets it held are not kept.
    while (group.ChildCount() > 0)
        (void)group.RemoveChild(group.Child(group.ChildCount() - 1));
    // Type 4 cabinets wait here until the loop ends, because they are placed before all the
    // others.
    std::vector<std::unique_ptr<CGuiGroup>> front;
    for (const pugi::xml_node item : platform::xml::ChildElements(root, "SingleGroup")) {
        std::int32_t type = 0;
        ReadXmlInt(item, "type", type);
        std::unique_ptr<CGuiGroup> cabinet = BuildComposeItem(item, type, group);
        if (!cabinet)
            continue;
        if (type == 2) {
            // Its variables are evaluated against the composition's.
            group.AddChild(std::move(cabinet))->EvaluateFormulas();
        } else if (type == 4) {
            cabinet->EvaluateFormulas();
            front.push_back(std::move(cabinet));
        } else {
            // Evaluated before it has a parent, unlike type 2, which must be a child first.
            cabinet->EvaluateFormulas();
            group.AddChild(std::move(cabinet));
        }
    }
    PutComposeCabinetsFirst(group, front);
    group.SyncSizeFromVariables();
    return true;
}

bool CComposeGroup::LoadXml(std::string_view path)
{
    if (!LoadComposeGroup(path, *this))
        return false;
    // The index moves on only when the child stays, since a removal brings the next one to the
    // same place. Children that are no groups go as well as empty groups, and dropping the
    // returned pointer destroys them.
    for (std::size_t i = 0; i < ChildCount();) {
        const CGuiGroup* cabinet = AsGroup(Child(i));
        if (cabinet == nullptr || cabinet->ChildCount() == 0)
            (void)RemoveChild(Child(i));
        else
            ++i;
    }
    // Starting at 10 means that no children, or children all at 10 or beyond, leave it at 10 and
    // the curtain test below fails.
    double lowest = 10.0;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (Child(i)->placement.PositionY < lowest)
            lowest = Child(i)->placement.PositionY;
    }
    // Curtains hang 10 mm off the wall.
    if (GoodsType == "窗帘" && lowest >= 0.0 && lowest < 10.0) {
        // All children move by the same amount and keep their distances: depths 0 and 4 become 10
        // and 14. Curtains already 10 or more off the wall are not moved, so a composition stored
        // after the shift is not shifted again.
        for (std::size_t i = 0; i < ChildCount(); ++i)
            Child(i)->placement.PositionY += 10.0;
    }
    return true;
}

bool LoadManyGroup(std::string_view path, std::vector<std::unique_ptr<CGuiGroup>>& cabinets, double& left)
{
    const std::unique_ptr<platform::xml::Document> document = OpenTemplateDocument(path);
    if (!document)
        return false;
    const pugi::xml_node root = SelectComposeRoot(*document, "ManyGroup");
    if (!root)
        return false;
    // Nothing is written to the caller's offset or list until the root is found, so a failed load
    // leaves both intact.
    left = XmlReal(root, "Left");
    TemplateVarList moduleVars;
    ReadVarList(root, moduleVars);
    cabinets.clear();
    for (const pugi::xml_node item : platform::xml::ChildElements(root, "SingleGroup")) {
        // An item that yields no cabinet is passed over and the rest of the module still loads.
        if (std::unique_ptr<CGuiGroup> cabinet = BuildComposeModuleItem(item, moduleVars))
            cabinets.push_back(std::move(cabinet));
    }
    return true;
}

}  // namespace lib3d
