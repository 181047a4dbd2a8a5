// What the host and the 3D library say to each other: the ids of MainCommand, of the keys and
// of the view menu, and the event texts the library posts ("command=<event>&key=value..").
// Every id and event name of the library is named here and nowhere else. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// MainCommand ids. Those MainCommand keeps for itself come first; ids below
// CommandFirstCabinet go to the scene dispatcher, the others to the cabinet dispatcher. The
// keys, the mouse and the view widget send some of them themselves.
enum HostCommand : int {
    // Kept by MainCommand.
    CommandCreateModel = 5000,        // create or replace a model from a parameter text
    CommandFetchHostText = 5001,      // copy the pending host text into the host's buffer
    // Option bytes of the controller, set when the text's number is not 0.
    CommandSelectionLock = 5002,
    CommandDropOption5014 = 5014,
    CommandDropOption5016 = 5016,
    CommandAutoAlign = 5017,
    CommandWalkThrough = 5054,
    CommandHostNote = 5019,           // keep the text as the host note
    CommandSceneRevision = 5250,      // the number of the scene's content state, written into the text's bytes

    // The scene dispatcher; those from 4101 to 4218 are also the viewer's toolbar buttons.
    CommandOpenModelFile = 4101,
    CommandPrintSetup = 4102,
    CommandPrint = 4103,
    CommandHelp = 4104,
    CommandQuitViewer = 4105,
    CommandRotate = 4106,
    CommandDeleteSelection = 4107,
    CommandMaterial = 4108,
    CommandCameraView = 4109,
    CommandTopView = 4110,
    CommandColour = 4200,
    CommandSelectByName = 4210,
    CommandMaterialEditor = 4211,
    CommandLightSettings = 4212,
    CommandInitialView = 4213,
    CommandNodeSize = 4214,
    CommandRender = 4215,
    CommandSaveSceneText = 4216,      // with "1": ask where
    // A scene path: its saves keep the side files they replace until CommandReleaseSideFiles, for
    // a design file beside the scene that names them.
    CommandHoldSideFiles = 5251,
    CommandReleaseSideFiles = 5252,   // "1": the held side files take their names; else they are dropped
    CommandAxisView = 4217,
    CommandBackground = 4218,
    CommandZoomIn = 4300,
    CommandZoomOut = 4301,
    // Placing models and editing the selection.
    CommandClearScene = 5003,
    CommandAddProduct = 5005,         // a catalogue product: model, group file or surface picture
    CommandAskReplacement = 5007,     // the selection's name to the host, which picks a replacement
    CommandReplaceSelection = 5008,
    CommandSet2dName = 5009,
    CommandUndo = 5025,
    CommandCopyInPlace = 5030,
    CommandMirror = 5034,
    CommandDropModel = 5046,
    CommandPlaceFromParams = 5048,    // size, position and turn from the property panel
    CommandProductText = 5053,
    CommandRename = 5064,
    CommandCreatePlaceholder = 5073,  // the download placeholder of a product
    CommandRemovePlaceholder = 5074,
    CommandMirrorMesh = 5077,
    CommandTurnX = 5079,
    CommandTurnZ = 5080,
    CommandMaterialAndGoods = 5112,
    CommandComposeOnWall = 5141,      // a composition template: the host asked to place it on the wall under the cursor
    CommandCabinetDoors = 5142,
    CommandWardrobe = 5143,
    CommandCompositionParams = 5144,  // `NodeID` and the parameters of its composition (a curtain too)
    CommandDoorPanelMaterial = 5145,
    // Combining, aligning and the distances to the walls.
    CommandCombineSelection = 5047,   // the multi-selection combined into one named object
    CommandAlignSelection = 5049,     // the alignment dialog over the multi-selection
    CommandSetWallDistance = 5109,    // `type` (the side) and `dis` (mm)
    CommandWallPositionReport = 5110, // size and wall distances of the selection to the host
    CommandSaveOutline = 5006,        // the selection's wire outline as a ".wir" file
    CommandExportModel = 5010,        // the selected model as ".c3d", or convert model files
    CommandCameraReport = 5011,
    CommandPackModel = 5013,          // pack the selected model, or pack model files
    CommandPicturePanels = 5015,      // ".tga" pictures into panel models
    CommandSaveModelMaterials = 5018,
    CommandViewStep = 5020,           // "10" down, "11" up, "12" right, "13" left
    CommandSceneChanges = 5023,       // collect the 3D changes for the plan
    CommandSave3dcScene = 5027,
    CommandWindowLight = 5032,
    CommandSelectionProduct = 5035,   // report: product record of the selection
    CommandGoodsList = 5038,          // report: merged goods list
    CommandModelMirrors = 5045,
    CommandSaveCvrScene = 5061,
    CommandParallelView = 5062,
    CommandOpenSceneFile = 5065,
    CommandRoomSubParts = 5069,       // report: sub-parts of the selected room
    CommandKeptSceneWork = 5078,      // done while 3D work is kept for the next build from the plan
    CommandSameRoomOnly = 5082,
    CommandWritePlanFile = 5089,
    CommandBasicSceneText = 5092,
    CommandBuildHouse = 5102,             // the scene of a house file
    CommandSaveHouse = 5104,              // the 3D changes back into the loaded house file
    CommandSaveSelectionMaterials = 5106, // the selection's materials as a scene material file
    CommandApplySceneMaterials = 5107,    // a scene material file put on the nodes
    CommandSaveSceneMaterials = 5113,     // every node's materials as a scene material file
    CommandCountedPackages = 5119,    // as CommandPackModel, and the count goes to the host
    CommandMakeGroup = 5120,
    CommandDissolveGroup = 5121,
    CommandSaveGroup = 5122,
    CommandEditGroup = 5123,
    CommandHideShow = 5130,           // "1" hide all but the selection, "2" show all
    CommandKeepMaterials = 5131,      // the selection's materials into a temporary file
    CommandRestoreMaterials = 5132,   // and back
    CommandRenderSceneText = 5139,
    // Textures, colours and materials on objects and surfaces, and the material reports.
    CommandDropMaterial = 5004,       // a catalogue material dropped on the node under the cursor
    CommandWebSurfaceMaterial = 5042,
    CommandSlotColour = 5052,         // a colour onto the slot under the cursor
    CommandEmptySlotTexture = 5055,
    CommandLoadPersonFigure = 5057,
    CommandComposeProduct = 5058,
    CommandAskComposition = 5059,
    CommandPrefixMaterial = 5067,     // a material on every node whose name begins with a text
    CommandPartsColour = 5070,
    CommandDownloadedMaterial = 5075,
    CommandTextureMapping = 5076,
    CommandStructurePicture = 5083,   // the background picture, or a room piece's texture
    CommandMaterialText = 5111,
    CommandWallEmissive = 5114,
    CommandSurfaceOutline = 5117,     // the selected surface's outline for the material-laying editor
    CommandLaidPicture = 5118,        // the material-laying editor's picture of a surface
    CommandPanelMaterial = 5125,
    CommandMaterialList = 5126,
    CommandFloorArea = 5128,
    CommandMaterialData = 5129,
    CommandSwitchMaterialTypes = 5133,
    // Pictures, printing, counts and model files.
    CommandSceneCounts = 5012,        // "" faces of the scene, "1" of the selection, "2" its vertices
    CommandVemoCount = 5022,
    CommandWallBrightness = 5029,
    CommandModelFilesTo = 5036,       // the selected model's mesh and companions to a path
    CommandViewCopyAndCounts = 5037,  // the view to the clipboard, a room's part counts to the host
    CommandScaleFile = 5039,          // the selected model's ".siz", its turn baked into the mesh
    CommandClearWholeScene = 5040,
    CommandDayNight = 5094,           // 1 day, 2 night window lights
    CommandBakeState = 5134,
    CommandMapCorner = 5135,
    // Mesh subdivision, light bands, cornices and edge strips, ceiling products.
    CommandSubdivideNode = 5071,      // the selection's mesh split down to an area in square metres
    CommandCeilingLightBand = 5084,   // a light band on the selected shaped ceiling
    CommandReplaceProduct = 5087,     // the selected ceiling product exchanged for a catalogue one
    CommandLightBandAtCursor = 5090,
    CommandEdgeStripHeight = 5091,    // the edge strips moved to a height in millimetres
    CommandPlaceByParams = 5124,      // a node sized and placed from millimetre values
    CommandFlipCornice = 5137,        // the selected cornice to the other side of its path
    CommandSubdivideWalls = 5140,     // "1" walls subdivided, otherwise given back their meshes

    // View, cameras, options and lights.
    CommandShowMap = 5024,
    CommandLogo = 5026,
    CommandCameraSettings = 5028,
    CommandOutlines = 5031,
    CommandRemoveBackground = 5033,
    CommandArrowStep = 5041,          // the virtual-key code of an arrow key
    CommandCeilingView = 5043,
    CommandModelReader = 5050,
    CommandLampLight = 5051,
    CommandPersonFigureSwitch = 5056,
    CommandViewDragMode = 5060,
    CommandSpareSwitch = 5066,
    CommandOrbitStep = 5068,
    CommandSwitchLamp = 5072,
    CommandLightLimitOff = 5081,
    CommandSetLampLight = 5085,
    CommandReportLampLight = 5086,
    CommandEmptyRecordCaches = 5088,
    CommandWireframe = 5093,
    CommandPlaceCamera = 5095,
    CommandLookThrough = 5096,
    CommandCameraList = 5097,
    CommandSelectByHandle = 5098,
    CommandTargetCamera = 5099,
    CommandResizeView = 5100,
    CommandMoveObjects = 5101,
    CommandMoveCamera = 5108,
    CommandSunLight = 5115,
    CommandViewPicture = 5116,
    CommandDragStyle = 5127,
    CommandStructureDelete = 5136,
    CommandHideCeilings = 5138,

    // The cabinet dispatcher, from CommandFirstCabinet to CommandLastCabinet; an id of the range
    // that no row lists (5150, 5154, 5179, 5227, 5236 have no command) only draws a frame.
    CommandFirstCabinet = 5146,
    CommandDoorFrameSet = 5147,       // `NodeID`, `FrameGroup`, `TrackType`, `DoorType`: another frame set
    CommandGroupNameHandle = 5148,    // `NodeID`, `Name`, `LashouX`, `LashouZ`: name, hinged door's handle
    CommandCompositionMaterial = 5149,  // `NodeID`, `MatFile`, `MatWidth`, `MatHeight`, `PartsID`
    CommandDoorFrameMaterial = 5155,  // `NodeID`, `MatFile`, `MatWidth`, `MatHeight`: a door's frame
    CommandViewPictureFile = 5156,    // the view saved as a picture, its type by the extension
    CommandReplaceHandle = 5158,      // a model template: the handle of the picked door or drawer
    CommandHandleModel = 5159,        // `name` "拉手" with the model's sizes and file: the picked group's handle
    CommandTrim = 5160,               // a trim template on the picked cabinet: corner line, column or board edging
    CommandTemplateSceneText = 5161,
    CommandRoomSize = 5165,           // `RoomWidth`, `RoomLength`, `RoomHeight` in mm: the room resized
    CommandCabinetSaveSceneText = 5166,
    CommandSurroundCeiling = 5169,    // the ring-ceiling dialog's text over the selected ceiling
    CommandOpeningCasing = 5170,      // `SectFile`, `FrameWidth`: a casing round the door or window
    CommandInsertFunctionPart = 5174,  // a single-group template path: dropped under the cursor
    CommandRebuildSkirting = 5171,    // the skirting of the selected wall built anew
    CommandBayPosition = 5176,        // the selected group's distances to its bay, to the host
    CommandBoardOffsetInBay = 5177,   // `type`, `dis`: the selected board at a distance in its bay
    CommandSaveSelectedModel = 5178,  // the selected model as a file, as CommandExportModel "1"
    CommandFitToBay = 5181,           // the selected group fitted into its bay
    CommandPlaceAccessories = 5188,   // the accessories of the selected cabinet's bays placed anew
    CommandNameMatch = 5192,          // the plan's new names of nodes and compositions
    CommandLoftSection = 5219,        // `NodeID`, `SectFile`, `SectWidth`, `SectHeight`
    CommandLoftSettings = 5223,       // the section settings of the selected moulding
    CommandDissolveBoardGroup = 5205,  // the selected middle board group back into a board of its body
    CommandDrawerSettings = 5228,     // `NodeID`: a drawer edited through the drawer settings dialog
    CommandRollUpCurtain = 5241,      // the multi-selected curtain body rolled up
    CommandReportGroup = 5207,        // the selected group's variables and parameters to the host
    CommandAddGroupVariable = 5213,   // `NodeID`, `ParamType`, `ParamData`: a variable added or updated
    CommandSetGroupVariable = 5214,   // the same for an existing variable, then evaluated
    CommandDeleteComposition = 5216,  // the selected composition deleted, with undo
    CommandClosingBoards = 5225,      // the selected composition's closing boards: 0 all sides, 1-3 one
    CommandArcKickBoard = 5206,       // "1" a kick board, else a top line on the selected arc or chamfered cabinet
    CommandWallPanelling = 5209,      // a panelling template: wall panelling on the picked wall
    CommandCeilingLayout = 5210,      // a ceiling template: a suspended ceiling under the picked ceiling
    CommandEditWallPanelling = 5215,  // a listed node of wall panelling: its dialog again
    CommandSectionTrim = 5217,        // `SectFile`, `PosType`: a waist line (-1) or closing line (2)
    CommandColumnsAndBeams = 5221,    // the selected composition makes room for columns and beams
    CommandStretchAlongWall = 5237,   // the selected lintel or wall trim stretched along its wall
    CommandAutoCorrect = 5226,        // after a question: "1" the selected composition, else all corrected
    CommandSelectOption = 5239,       // `NodeID`, `Param`: an option variable of the composition
    CommandSetGroupValue = 5146,      // `NodeID`, `Param`: a group's position, size or variable, within its bounds
    CommandSetCompositionVariable = 5151,   // `NodeID`, `Param`: a variable of the group's composition
    CommandSetCompositionVariables = 5195,  // `Param` items joined by ";": the selected composition's variables
    CommandEditPart = 5200,           // `NodeID` and the part's alignment, thickness, formula or placement
    CommandTextureOnNode = 5162,      // a texture file, or a "!"-joined material list, on the picked node
    CommandRoomShellThumbnail = 5163,  // picture path: a thumbnail of the room shell alone
    CommandThumbnailWithoutShell = 5164,  // picture path: a thumbnail without the room shell
    CommandRoomSurfaceMaterials = 5167,  // "0" hides the first material of every room surface, else shows it
    CommandShowAllMaterials = 5168,   // every material of every listed node shown
    CommandCabinetBrightness = 5183,  // the brightness dialog, then every cabinet board's grey level
    CommandThumbnailFrame = 5186,     // the thumbnail frame's width in pixels
    CommandCopyMaterials = 5187,      // the selected node's materials copied to like nodes
    CommandTextureTransform = 5190,   // `matid`, `X`, `Y`, `Rot`: a texture of the selected node shifted and turned
    CommandMoveNodeOnAxes = 5191,     // `X`, `Y`, `Z`: the selected node moved along its own axes
    CommandCameraAtNode = 5198,       // node handle: the camera 2000 mm in front of the node, looking at it
    CommandMarkNode = 5199,           // node handle: that node alone carries the selected mark
    // Cabinet library files, exports and production files.
    CommandSaveModule = 5152,         // the selected function part's bay as a module file
    CommandSaveWholeCabinet = 5153,   // a path, or "" for a dialog: the selected whole cabinet
    CommandCabinetsXml = 5182,        // a path: the cabinets of the selected wall, room or composition
    CommandSalesCompose = 5189,       // a path, or `XmlFile`, `SalesName`: the scene's sales file
    CommandSaveCabinetGroup = 5194,   // a path, or "" for a dialog: the selected group
    CommandNewComposition = 5203,     // a composition file placed in the scene
    CommandSceneBom = 5220,           // a path, or `XmlFile`, `SalesName`, `PrjCode`, `ShowLink`
    CommandReplaceComposition = 5222,  // `NodeID`, `XmlFile`: the composition replaced, with undo
    CommandProjectXml = 5229,         // `XmlFile`, `ProjName`, `WallMat`
    CommandComposeInfo = 5230,        // the selected composition described to the host
    CommandOrderFiles = 5233,         // the selected composition's files for the order system
    CommandOwnMaterials = 5234,       // a composition file, or "" for the selection: models' own materials
    CommandSaveGroupFile = 5235,      // "panel": the selected group saved; else its models' own materials
    CommandProductReport = 5172,      // the scene's products and materials to the host
    CommandLightLimitNotice = 5173,   // "0" the light-limit notice suppressed, else shown again
    CommandPlaceOnFace = 5184,        // "1" every new model placed on the face under its drop point
    CommandControllerSetting = 5193,  // an integer kept for the host
    CommandModelReport = 5197,        // the scene's product models to the host
    CommandGroupValue = 5208,         // `NodeID`, `Param` or `Name`, `BaseMat`, Align and move keys of a group
    CommandCompositionValue = 5231,   // `NodeID`, `Param`: a composition variable within its bounds, or its place
    CommandGroupMaterial = 5232,      // `NodeID`, `MatFile`, `MatWidth`, `MatHeight`, `PartsID`: a group's material
    CommandMiddleSideBoards = 5240,   // `NodeID`, `Param`, `Value`: a space's divider as one or two boards
    CommandDropComposition = 5157,    // a composition template dropped on the picked wall or base cabinet
    CommandBoardLayout = 5180,        // `XmlFile`, `GuiNode`, `xpos`.., `CoverType`, `FindType`, `CountType`
    CommandDropRackOrBoard = 5196,    // a wine rack, frame board or slot board template at the cursor
    // Single parts of a realised cabinet.
    CommandRemoveBoard = 5201,        // listed node: the board removed, its thickness variable first set to 0
    CommandEditPartFields = 5202,     // `NodeID`, `Name`, `matdir`, `keepmat`, `BaseMat`, `Shape`, `SectFile`, ...
    CommandCopyPart = 5204,           // listed node: the part copied beside itself
    CommandDoorBoardSection = 5211,   // a section file: the picked door board becomes a profile bar
    CommandAddPart = 5212,            // `NodeID`, `Class`, `ModelFile`, `Name`, `PanelType`, `SectFile`
    CommandFitPartToSpace = 5218,     // `NodeID`, `AlignX`, `AlignY`, `AlignZ`: the part fitted to its space
    CommandRelativePosition = 5224,   // `NodeID`: the part's distances to its space through a dialog
    CommandLoftWrapping = 5238,       // `NodeID`: a trim line's wrapping through a dialog
    CommandDropModule = 5175,         // a module file: its groups into the bay under the cursor
    CommandDropSavedCabinet = 5185,   // a saved cabinet at the cursor, or into the bay hit as a module
    CommandLastCabinet = 5241,
};

// The view's context menu: each item's command id.
enum ViewMenuCommand : int {
    MenuMoveObjects = 52777,
    MenuAutoAlign = 52778,
    MenuSelectionLock = 52779,
    MenuWalkThrough = 52780,
    MenuSeparator = 52781,
    MenuUndo = 52782,
    MenuShowMap = 52783,
    MenuShowReflections = 52784,
    MenuLeaveWall = 52785,
};

// The events the library posts to the host; each is the text's "command" value.
enum class HostEvent {
    AllDelData,
    AllFloorMap,
    AllMatData,
    AllQv2Data,
    AllSceneLoaded,
    AllYshInfo,
    AllYshModel,
    CameraData,
    ComposeGroup,  // a composition template to be placed on a wall
    ComposeInfo,   // the selected composition described: kind, size, place, variables, template
    Delete,
    EditGroup,
    LightSet,
    LoadProgress,
    MagicFace,     // a material laid on a room surface: where it was dropped (`DropPoint`), the surface's screen box
    NewPivotDoor,  // a hinged door dropped on a cabinet: the host lays it out (`GuiNode`, point, `XmlFile`)
    NodeWallPos,
    PartsCompose,
    PartsCount,
    PhotoFile,
    RefGroup,
    Refresh,
    RoomSize,
    RoomSubParts,
    SaveParts,
    SelectPerson,
    // Where the piece the last selection posted stands on the view, once the view or the piece has
    // moved: `Moving=1` as it starts to move; then, once it rests, `X` and `Y` (the view's pixels)
    // where it is seen, or no pairs where it is not.
    SelectionPlace,
    SendQvpCount,
    SendBakeState,
    SendFloorArea,
    SendGuiPos,  // a cabinet group's distances to its bay
    SendMatData,
    SendMatList,
    SendTemple,
    ShowMessage,
    ShowPartsInfo,
    ShowPhoto,
    StatParts,
    Transform,
    VemoNum,
    ViewClick,  // the last one: FindHostEvent looks up to here
};

// The records of the undo list share the event texts' form; these are their kinds.
enum class UndoKind {
    Create,
    Delete,
    Transform,
    WebMat,
    ReplaceObjs,
    CreateGuiGroup,  // a realised cabinet group ("handle=")
    CreateCompose,   // a realised composition ("handle=")
    DeleteObjs,      // the free models a deleted composition took ("ObjDatas=")
    DeleteCompose,   // a deleted composition ("qv2dname=")
    AttachCompose,   // two compositions merged ("handle=" the merged one, "First=", "Second=")
    DeleteGuiGroup,  // a deleted cabinet group of a composition (no pairs)
    CreateObjs,      // free models placed together ("handle=" their ids joined by ",")
    GuiTrans,        // a dragged cabinet group ("handle=" and its placement before the drag)
    ComposeTrans,    // a dragged composition (the same pairs)
};

// The event's name, the text's "command" value.
[[nodiscard]] std::string_view HostEventName(HostEvent event);

// The event a "command" value names (case-sensitive); nothing for any other text.
[[nodiscard]] std::optional<HostEvent> FindHostEvent(std::string_view name);

// "command=<event>": the whole text of an event without pairs, and the head that a report
// appends its pairs or records to.
[[nodiscard]] std::string HostEventText(HostEvent event);

// "command=<event>&<key>=<value>".
[[nodiscard]] std::string HostEventText(HostEvent event, std::string_view key, std::string_view value);

// "command=LoadProgress&Percent=<percent>" (decimal).
[[nodiscard]] std::string LoadProgressText(long long percent);

// "command=<kind>&<pairs>": an undo record before the pairs of what it restores.
[[nodiscard]] std::string UndoRecordText(UndoKind kind, std::string_view pairs);
// "command=<kind>" for a kind that carries no pairs.
[[nodiscard]] std::string UndoRecordText(UndoKind kind);

}  // namespace protocol
