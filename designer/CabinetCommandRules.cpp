// The 定制 menu's rows and the texts they send.
#include "designer/CabinetCommandRules.h"

#include "designer/UpubfuntionKeys.h"

#include "platform/fs/FolderList.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace designer {

namespace {

// Starts and ends with a backslash: ProgramPath takes it as it stands, and WardrobeTemplates
// appends a bare file name to it.
constexpr std::string_view WardrobeFolder = "\\定制产品\\整体衣柜\\";
constexpr std::string_view LibraryFolder = "\\定制产品\\";

// The section of the frame-set file that holds a door's sets.
std::string_view FrameSetSection(std::string_view kind, std::string_view doorType, std::string_view trackType)
{
    // A 掩门 door has a single section whatever its door and track type. Every other kind falls
    // through to the sliding sections, so the result means something only for the two door kinds;
    // FrameSetNames ignores it for the rest.
    if (kind == "掩门")
        return "PivotGroup";
    // Only the exact text "2" picks the second variant; an empty or missing value counts as the
    // first. Door type "2" with an empty track type gives SlidingGroupCY, and with track type "2"
    // SlidingGroupCY2.
    const bool secondKind = doorType == "2";
    const bool secondTrack = trackType == "2";
    if (secondKind)
        return secondTrack ? "SlidingGroupCY2" : "SlidingGroupCY";
    return secondTrack ? "SlidingGroup2" : "SlidingGroup";
}

// Whether the row covers the folder, given relative to the library folder and without a leading
// backslash. A row ending in \* takes the direct subfolders of its parent, but neither the parent
// itself nor anything deeper; any other row takes exactly the folder it names.
bool TakesFolder(const CabinetDropRow& row, std::string_view folder)
{
    const std::string_view pattern = row.folder;
    if (pattern.ends_with("\\*")) {
        const std::string_view parent = pattern.substr(0, pattern.size() - 1);
        return folder.size() > parent.size() && folder.starts_with(parent)
               && folder.find('\\', parent.size()) == std::string_view::npos;
    }
    return folder == pattern;
}

// Names of the direct subfolders only, without their path and in the order ListFolder gives them;
// CabinetPaletteFolders joins the paths and sorts the result.
std::vector<std::string> SubFolders(std::string_view folder)
{
    std::vector<std::string> names;
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(platform::fs::ProgramPath(folder)))
        if (entry.isFolder)
            names.push_back(entry.name);
    return names;
}

// The selected node's handle alone.
std::string SelectedNodeHandleText(std::string_view selection, const CabinetAnswers&)
{
    // The bare value, without the "NodeID=" that SelectedNodeCommandText puts before it. The two
    // are not interchangeable: each row must name the one whose form its command reads.
    return GetKeyValue("NodeID", selection);
}

// A board beside the selected part: 0 behind it, 1 to its right, 2 above it.
std::string AddedPanelText(std::string_view selection, int panelType)
{
    // For node 57 and type 2 this gives "NodeID=57&Class=panel&PanelType=2".
    return "NodeID=" + GetKeyValue("NodeID", selection) + "&Class=panel&PanelType=" + std::to_string(panelType);
}

// The three Align keys empty: the part stretches along the axes its thickness leaves free.
std::string FitSpaceCommandText(std::string_view selection, const CabinetAnswers&)
{
    return "NodeID=" + GetKeyValue("NodeID", selection) + "&AlignX=&AlignY=&AlignZ=";
}

}  // namespace

// Each row ties a menu item's name and caption to its command, to what is asked of the user first
// and to the function that builds the command's text. Several rows may share a command and differ
// only in the text, as the kick board ("1") and the top line ("0") do, so a command number does
// not identify a row; the name does.
std::span<const CabinetCommandRow> CabinetCommandRows()
{
    // Static, because the returned span only points at the array. CabinetSelectionRefusal compares
    // some of these names as literals, so a row renamed here must be renamed there too, or its
    // selection check silently stops applying.
    static constexpr CabinetCommandRow rows[] = {
        {"NCabinetWardrobe", "整体衣柜...", protocol::CommandWardrobe, CabinetAsk::WardrobeDialog, WardrobeCommandText},
        {"NCabinetFrameSet", "换边框...", protocol::CommandDoorFrameSet, CabinetAsk::FrameSetDialog, FrameSetCommandText},
        {"NCabinetSize", "柜体尺寸...", protocol::CommandCompositionParams, CabinetAsk::SizeDialog, SelectedNodeCommandText},
        {"NCabinetParams", "柜体参数...", protocol::CommandReportGroup, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetEditPanelling", "编辑护墙板", protocol::CommandEditWallPanelling, CabinetAsk::Nothing,
         [](std::string_view selection, const CabinetAnswers&) { return GetKeyValue("NodeID", selection); }},
        {"NCabinetKickBoard", "踢脚板", protocol::CommandArcKickBoard, CabinetAsk::Nothing,
         [](std::string_view, const CabinetAnswers&) { return std::string("1"); }},
        {"NCabinetTopLine", "顶线", protocol::CommandArcKickBoard, CabinetAsk::Nothing,
         [](std::string_view, const CabinetAnswers&) { return std::string("0"); }},
        {"NCabinetColumnsBeams", "柱梁避让", protocol::CommandColumnsAndBeams, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetStretchLintel", "楣板拉伸", protocol::CommandStretchAlongWall, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetCopyMaterial", "材质复制", protocol::CommandCopyMaterials, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetBrightness", "柜体亮度...", protocol::CommandCabinetBrightness, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetSaveWhole", "保存整体柜...", protocol::CommandSaveWholeCabinet, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetSaveGroup", "保存柜组...", protocol::CommandSaveCabinetGroup, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetSaveModule", "保存模组", protocol::CommandSaveModule, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetExportXml", "导出柜体XML", protocol::CommandCabinetsXml, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetBom", "生产清单...", protocol::CommandSceneBom, CabinetAsk::BomFile, AnswersCommandText},
        {"NCabinetProject", "项目文件...", protocol::CommandProjectXml, CabinetAsk::ProjectFile, AnswersCommandText},
        {"NCabinetOrder", "订单文件...", protocol::CommandOrderFiles, CabinetAsk::OrderFolder, NoCommandText},
        {"NCabinetDelete", "删除柜体", protocol::CommandDeleteComposition, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetReplace", "替换柜体...", protocol::CommandReplaceComposition, CabinetAsk::CompositionFile,
         SelectedNodeCommandText},
        {"NCabinetAutoCorrect", "自动纠错", protocol::CommandAutoCorrect, CabinetAsk::Nothing, AutoCorrectCommandText},
        {"NCabinetClosingBoards", "收口板", protocol::CommandClosingBoards, CabinetAsk::Nothing, ClosingBoardsCommandText},
        {"NCabinetSkirting", "踢脚线", protocol::CommandRebuildSkirting, CabinetAsk::Nothing, NoCommandText},
        {"NCabinetRoomSize", "房间尺寸...", protocol::CommandRoomSize, CabinetAsk::RoomSizeDialog, AnswersCommandText},
        {"NCabinetDissolveBoard", "拆分竖板", protocol::CommandDissolveBoardGroup, CabinetAsk::Nothing,
         SelectedNodeCommandText},
        {"NCabinetDrawer", "抽屉设置...", protocol::CommandDrawerSettings, CabinetAsk::Nothing, SelectedNodeCommandText},
        {"NCabinetRollUpCurtain", "挽起窗帘", protocol::CommandRollUpCurtain, CabinetAsk::Nothing, SelectedNodeCommandText},
        {"NCabinetRemoveBoard", "删除板件", protocol::CommandRemoveBoard, CabinetAsk::Nothing, SelectedNodeHandleText},
        {"NCabinetCopyBoard", "复制板件", protocol::CommandCopyPart, CabinetAsk::Nothing, SelectedNodeHandleText},
        {"NCabinetAddBackBoard", "加背板", protocol::CommandAddPart, CabinetAsk::Nothing,
         [](std::string_view selection, const CabinetAnswers&) { return AddedPanelText(selection, 0); }},
        {"NCabinetAddSideBoard", "加侧板", protocol::CommandAddPart, CabinetAsk::Nothing,
         [](std::string_view selection, const CabinetAnswers&) { return AddedPanelText(selection, 1); }},
        {"NCabinetAddShelf", "加横板", protocol::CommandAddPart, CabinetAsk::Nothing,
         [](std::string_view selection, const CabinetAnswers&) { return AddedPanelText(selection, 2); }},
        {"NCabinetFitSpace", "适应空间", protocol::CommandFitPartToSpace, CabinetAsk::Nothing, FitSpaceCommandText},
        {"NCabinetRelativePosition", "相对位置...", protocol::CommandRelativePosition, CabinetAsk::Nothing,
         SelectedNodeCommandText},
        {"NCabinetLoftWrapping", "包覆方式...", protocol::CommandLoftWrapping, CabinetAsk::Nothing,
         SelectedNodeCommandText},
    };
    return rows;
}

// Both parts are needed: the type says that it is a cabinet, and a command text built without a
// node handle would name no part.
bool SelectsCabinet(std::string_view selection)
{
    // The library's node type of a cabinet's part, its groups' and the whole cabinet's alike.
    return GetKeyValue("nodetype", selection) == "18" && !GetKeyValue("NodeID", selection).empty();
}

bool SelectsWall(std::string_view selection)
{
    if (GetKeyValue("nodetype", selection) == "3")
        return true;
    // The library's names of a wall's top, end and foot pieces.
    const std::string name = GetKeyValue("ObjName", selection);
    // A top piece may carry any suffix after "walltop", while the end and foot pieces must match
    // their names exactly.
    return name.starts_with("walltop") || name == "wallside" || name == "wallbt";
}

// An empty result means that the selection suits the row; otherwise it is the sentence telling the
// user what to select first. Rows not tested here accept any selection, an empty one included.
std::string CabinetSelectionRefusal(const CabinetCommandRow& row, std::string_view selection)
{
    const std::string_view name = row.name;
    if (name == "NCabinetWardrobe")
        return SelectsWall(selection) ? "" : "请在三维视图中点击要靠放衣柜的墙体。";
    if (name == "NCabinetDrawer")
        return GetKeyValue("GoodsType", selection) == "抽屉" ? "" : "请先选择抽屉。";
    // The parameter and order rows send an empty text, so this check is the only use made here of
    // the selection for them; the size row also puts the selected node into its text.
    constexpr std::string_view cabinetItems[] = {"NCabinetSize", "NCabinetParams", "NCabinetOrder"};
    if (std::ranges::find(cabinetItems, name) != std::end(cabinetItems) && !SelectsCabinet(selection))
        return "请先选择柜体。";
    return {};
}

// What to ask for when a row needs a file: the filter is in the caption|pattern form, followed by
// a folder and a suggested name. Asks answered by a dialog, or needing nothing, get a default
// CabinetFileAsk.
CabinetFileAsk CabinetFileRequest(CabinetAsk ask)
{
    switch (ask) {
    case CabinetAsk::BomFile:
        return {true, "生产清单(*.xml)|*.xml", "", "生产清单"};
    case CabinetAsk::ProjectFile:
        return {true, "项目文件(*.xml)|*.xml", "", "项目文件"};
    case CabinetAsk::CompositionFile:
        return {false, "整体柜文件(*.xml)|*.xml", "\\定制产品\\整体衣柜"};
    case CabinetAsk::OrderFolder:
        return {true, "订单文件(*.xml)|*.xml", "\\qvd", "订单文件"};
    default:
        return {};
    }
}

std::vector<OrderFile> OrderFileCopies(std::string_view chosen)
{
    const std::string path(chosen);
    // Either kind of slash may come last in the path. The separator is kept in the folder, so
    // names can be appended directly; a path without one leaves the folder empty and the copies
    // get bare names.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return {{"\\cnc\\crm\\bom.xml", path},
            {"\\cnc\\crm\\design\\composegroup.xml", folder + "composegroup.xml"},
            {"\\cnc\\crm\\render.jpg", folder + "render.jpg"},
            {"\\cnc\\crm\\link.jpg", folder + "link.jpg"}};
}

// The answers hold the chosen path under XmlFile, and for the parts list ShowLink as well, which
// AnswersCommandText turns into "XmlFile=...&ShowLink=1".
CabinetAnswers CabinetFileAnswers(CabinetAsk ask, std::string_view path)
{
    CabinetAnswers answers{{"XmlFile", std::string(path)}};
    if (ask == CabinetAsk::BomFile)
        answers.emplace_back("ShowLink", "1");
    return answers;
}

// Every command row names a text function, so those whose command takes no text point here. The
// drop rows differ: there a null function is normal and means the file's path itself.
std::string NoCommandText(std::string_view, const CabinetAnswers&)
{
    return {};
}

std::string AnswersCommandText(std::string_view, const CabinetAnswers& answers)
{
    std::string text;
    // An empty text marks the first pair, which gets no "&" before it. This holds because each
    // pair adds at least its "=". The pairs keep the order of the answers, and no answers give an
    // empty text.
    for (const auto& [key, value] : answers)
        text += (text.empty() ? "" : "&") + key + "=" + value;
    return text;
}

std::string AutoCorrectCommandText(std::string_view, const CabinetAnswers&)
{
    return "1";
}

std::string ClosingBoardsCommandText(std::string_view, const CabinetAnswers&)
{
    return "0";
}

// The selected node is the wall the wardrobe stands against, hence WallNodeID and not NodeID. That
// key always comes first, so every answer can be added with a leading "&".
std::string WardrobeCommandText(std::string_view selection, const CabinetAnswers& answers)
{
    std::string text = "WallNodeID=" + GetKeyValue("NodeID", selection);
    for (const auto& [key, value] : answers)
        text += "&" + key + "=" + value;
    return text;
}

// The pairs appear in the command text in this order, under these keys.
CabinetAnswers WardrobeAnswers(const WardrobeChoice& choice)
{
    const auto n = [](int value) { return platform::text::FormatInt(value); };
    return {{"XmlFile", choice.templateFile}, {"Width", n(choice.width)},      {"Height", n(choice.height)},
            {"Depth", n(choice.depth)},       {"CountX", n(choice.countX)},    {"CountY", n(choice.countY)},
            {"StyleType", n(choice.styleType)}, {"PosType", n(choice.posType)}, {"Distance", n(choice.distance)}};
}

// The paths returned are relative to the program folder, as in \定制产品\整体衣柜\a.xml, not the resolved
// ones used for reading the folder. A folder that is missing or cannot be read gives an empty
// list.
std::vector<std::string> WardrobeTemplates()
{
    std::vector<std::string> found;
    const auto folder = platform::fs::Resolve(platform::fs::ProgramPath(WardrobeFolder));
    std::error_code error;
    // With the error code passed in, a failed check answers false instead of throwing.
    if (!folder || !std::filesystem::is_directory(*folder, error))
        return found;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file(error) && path.extension() == ".xml")
            found.push_back(std::string(WardrobeFolder) + path.filename().string());
    }
    // The directory iterator promises no order; sorting keeps the list the same from one call to
    // the next.
    std::sort(found.begin(), found.end());
    return found;
}

// The track and door type come from the selection, the same two values by which FrameSetNames
// picks the section that the set's name was listed from. Node 12 with set A, track 2 and door 1
// gives "NodeID=12&FrameGroup=A&TrackType=2&DoorType=1".
std::string FrameSetCommandText(std::string_view selection, const CabinetAnswers& answers)
{
    std::string text = "NodeID=" + GetKeyValue("NodeID", selection);
    for (const auto& [key, value] : answers)
        text += "&" + key + "=" + value;
    return text + "&TrackType=" + GetKeyValue("TrackType", selection) + "&DoorType=" + GetKeyValue("DoorType", selection);
}

CabinetAnswers FrameSetAnswers(std::string_view setName)
{
    return {{"FrameGroup", std::string(setName)}};
}

// Serves rows with and without answers: with none the text is just "NodeID=" and the handle; a
// chosen file follows as "&XmlFile=...".
std::string SelectedNodeCommandText(std::string_view selection, const CabinetAnswers& answers)
{
    std::string text = "NodeID=" + GetKeyValue("NodeID", selection);
    for (const auto& [key, value] : answers)
        text += "&" + key + "=" + value;
    return text;
}

// The names of the frame sets that suit the selection, in file order and each once. A selected
// door gets the sets of its own section, any other selection those of all sections. The list is
// empty when the file cannot be found or loaded.
std::vector<std::string> FrameSetNames(std::string_view selection)
{
    std::vector<std::string> names;
    const auto file = platform::fs::Resolve(platform::fs::ProgramPath("\\定制产品\\柜门\\边框组合.xml"));
    // A path that did not resolve yields a default LoadResult, so the one test of ok() below is
    // meant to cover both a missing and an unreadable file.
    const platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    if (!loaded.ok())
        return names;
    const std::string kind = GetKeyValue("GoodsType", selection);
    const bool door = kind == "移门" || kind == "掩门";
    const std::string_view section =
        FrameSetSection(kind, GetKeyValue("DoorType", selection), GetKeyValue("TrackType", selection));
    for (const pugi::xml_node list : loaded.document->Root().children()) {
        // The section is a string_view, so this compares the text of the names and not their
        // addresses.
        if (door && list.name() != section)
            continue;
        for (const pugi::xml_node set : list.children("FrameGroup")) {
            const std::string name = set.attribute("name").as_string();
            // The same name can turn up in several sections when all are read; the search drops
            // repeats without disturbing the file's order, which a set would not keep.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

// Folders are relative to the library folder. A row without a text function sends the dropped
// file's path unchanged. The order of exact and wildcard rows does not matter, since both lookups
// try the exact ones first: 功能件\* stands above 功能件\酒格架, yet the latter still gets its own command.
std::span<const CabinetDropRow> CabinetDropRows()
{
    static constexpr CabinetDropRow rows[] = {
        {"柜门\\*", protocol::CommandCabinetDoors},
        {"功能件\\拉手", protocol::CommandReplaceHandle},
        {"护墙板", protocol::CommandWallPanelling},
        {"吊顶", protocol::CommandCeilingLayout},
        {"角线", protocol::CommandTrim},
        {"包边", protocol::CommandTrim},
        {"功能件\\*", protocol::CommandInsertFunctionPart},
        {"功能件\\酒格架", protocol::CommandDropRackOrBoard},
        {"功能件\\框式板", protocol::CommandDropRackOrBoard},
        {"功能件\\槽式板", protocol::CommandDropRackOrBoard},
        {"整体衣柜", protocol::CommandDropComposition},
        {"护墙板\\sects", protocol::CommandSectionTrim, WaistLineDropText},
        {"柱头", protocol::CommandHandleModel, ColumnCapDropText},
        {"窗帘", protocol::CommandDropComposition},
        {"型材", protocol::CommandDoorBoardSection},
        {"功能件\\模组", protocol::CommandDropModule},
    };
    return rows;
}

// The text that goes with the command CabinetDropCommand finds for the same folder. A folder that
// no row takes gives the plain path.
std::string CabinetDropText(std::string_view folder, std::string_view path)
{
    // The passes must run in the same order as in CabinetDropCommand: exact rows, then wildcards.
    // Otherwise one row's text could be sent with another row's command.
    for (const bool wildcard : {false, true})
        for (const CabinetDropRow& row : CabinetDropRows())
            if (std::string_view(row.folder).ends_with("\\*") == wildcard && TakesFolder(row, folder))
                return row.text ? row.text(path) : std::string(path);
    return std::string(path);
}

std::string WaistLineDropText(std::string_view path)
{
    return "SectFile=" + std::string(path) + "&PosType=-1";
}

// Builds the text from the cap's own file, read at the time of the call. The path goes to Resolve
// as given, without ProgramPath, so the caller must pass one that Resolve can find. An unreadable
// file, or one without an Object element, gives an empty text.
std::string ColumnCapDropText(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    const platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    if (!loaded.ok())
        return {};
    // Takes the first Object in document order, at whatever depth it lies; further ones are
    // ignored.
    const pugi::xml_node object = loaded.document->dom.select_node("//Object").node();
    if (!object)
        return {};
    // A size the file does not state stays empty and is sent as a key without a value, whereas a
    // missing angle is sent as 0.
    std::string size[3];
    std::string angle = "0";
    // Only the Var elements directly under the object count, and if a name is repeated the last
    // one wins.
    for (const pugi::xml_node var : object.children("Var")) {
        const std::string_view name = var.attribute("Name").as_string();
        const std::string value = var.attribute("Value").as_string();
        if (name == "size_x")
            size[0] = value;
        else if (name == "size_y")
            size[1] = value;
        else if (name == "size_z")
            size[2] = value;
        else if (name == "angle")
            angle = value;
    }
    // The x size becomes the width, y the length and z the height: 100, 120 and 200 give
    // "&width=100&length=120&height=200". Starting from a std::string makes every following + join
    // text.
    return std::string("name=") + object.attribute("Name").as_string() + "&width=" + size[0] + "&length=" + size[1]
           + "&height=" + size[2] + "&angle=" + angle + "&modelfile=" + object.attribute("modelfile").as_string()
           + "&LinkCode=" + object.attribute("LinkCode").as_string();
}

// Refines the folder's command by what the file holds. Only files from folders whose command is
// CommandDropComposition, 整体衣柜 and 窗帘, are opened. No value means either that no row takes the
// folder or that such a file could not be loaded.
std::optional<int> CabinetDropCommandForFile(std::string_view folder, std::string_view file)
{
    const std::optional<int> command = CabinetDropCommand(folder);
    // An empty optional differs from every command, so a folder without a row also returns here,
    // still empty.
    if (command != protocol::CommandDropComposition)
        return command;
    // A top or arc cabinet is dropped as a composition on a wall or base; any other stands
    // where it is dropped or goes into the bay hit.
    const auto path = platform::fs::Resolve(platform::fs::ProgramPath(file));
    const platform::xml::LoadResult loaded = path ? platform::xml::LoadFile(*path) : platform::xml::LoadResult{};
    if (!loaded.ok())
        return std::nullopt;
    const std::string kind = loaded.document->Root().attribute("GoodsType").as_string();
    // The top cabinet's kind must match in full, while an arc cabinet needs only to contain the
    // word, so that 左圆弧柜 counts as well.
    if (kind == "顶柜" || kind.find("圆弧柜") != std::string::npos)
        return command;
    return protocol::CommandDropSavedCabinet;
}

// No value means that nothing from this folder can be dropped; CabinetPaletteFolders relies on
// that to decide which folders to show. 功能件 alone has no command, although its subfolders do.
std::optional<int> CabinetDropCommand(std::string_view folder)
{
    // A row naming the folder itself wins over a row taking every subfolder of its parent.
    for (const bool wildcard : {false, true})
        for (const CabinetDropRow& row : CabinetDropRows())
            if (std::string_view(row.folder).ends_with("\\*") == wildcard && TakesFolder(row, folder))
                return row.command;
    return std::nullopt;
}

// The library folders that have a drop command, searched two levels deep. That suffices for the
// drop rows, none of which has more than one backslash; a row for a deeper folder would need a
// further level here to be shown.
std::vector<std::string> CabinetPaletteFolders()
{
    std::vector<std::string> found;
    for (const std::string& name : SubFolders(LibraryFolder)) {
        if (CabinetDropCommand(name))
            found.push_back(name);
        // The subfolders are looked at even when the folder itself has no command: 柜门 is not
        // listed, but each folder directly inside it is.
        for (const std::string& inner : SubFolders(std::string(LibraryFolder) + name))
            if (CabinetDropCommand(name + "\\" + inner))
                found.push_back(name + "\\" + inner);
    }
    // A folder sorts ahead of its own subfolders, since its name is the beginning of theirs: 护墙板
    // comes before 护墙板\sects.
    std::sort(found.begin(), found.end());
    return found;
}

// For display only. Lookups and file paths must keep using the real folder name, because no drop
// row knows the caption.
std::string CabinetFolderCaption(std::string_view folder)
{
    return folder == "护墙板\\sects" ? "护墙板\\腰线" : std::string(folder);
}

// One element for each XML file directly in the folder, in the order ListFolder gives them. Paths
// and pictures stay relative to the program folder; ProgramPath is applied only for the disk
// accesses.
std::vector<CabinetElement> CabinetPaletteElements(std::string_view folder)
{
    std::vector<CabinetElement> elements;
    const std::string path = std::string(LibraryFolder) + std::string(folder) + "\\";
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(platform::fs::ProgramPath(path), "*.xml")) {
        if (entry.isFolder)
            continue;
        // Cuts the four characters of ".xml", relying on the filter above to let through only
        // names that end in it.
        const std::string title = entry.name.substr(0, entry.name.size() - 4);
        const std::string picture = path + title + ".jpg";
        // The picture is the .jpg of the same name beside the file: a.xml goes with a.jpg. When
        // there is none the field is left empty, so a picture path that is set named an existing
        // file at the time of listing.
        elements.push_back({title, path + entry.name,
                            platform::fs::Exists(platform::fs::ProgramPath(picture)) ? picture : std::string()});
    }
    return elements;
}

}  // namespace designer
