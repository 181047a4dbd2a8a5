// The names the host and the plan editor speak by: variables the host sets or reads, commands the
// editor raises. Both programs speak by these names and by no literal of their own.
#pragma once

#include <string_view>

namespace protocol::movie {

// Variables the host sets.
inline constexpr std::string_view AuthorBool = "author_bool";
// The name goes across as exact text. std::string_view compares length and bytes, so case counts:
// "currentdir" would not match this one. The constant's identifier may be renamed freely, but a
// changed value reaches the other side only once both programs are rebuilt with it.
inline constexpr std::string_view CurrentDir = "CurrentDir";
inline constexpr std::string_view ResetQuva2d = "resetquva2d_str";
// The ending _command is part of the name and does not sort the list: the host sets this one as a
// variable, while the commands the editor raises, further down, carry no such ending. Tell the
// direction by the group, not by the suffix.
inline constexpr std::string_view ScaleValue = "scalevalue_command";
inline constexpr std::string_view Shadow = "shadow_command";
inline constexpr std::string_view HideFace = "hideface_command";
inline constexpr std::string_view Download = "download_command";
inline constexpr std::string_view SaveData = "savedata_str";
// One name serves both directions: the host sets it and reads it back, so a new value here changes
// the write and the read together.
inline constexpr std::string_view Saved = "saved_str";
inline constexpr std::string_view ClearData = "cleardata_str";
inline constexpr std::string_view ImportQvd = "importqvd_str";
inline constexpr std::string_view MergeQvd = "mergeqvd_str";
inline constexpr std::string_view All3d = "all3d_command";
inline constexpr std::string_view SaleStat = "salestat_command";
// Despite its wording this is set by the host, as SetObjPos is; the results the host reads have
// names of their own near the end.
inline constexpr std::string_view GetObjPos = "getobjpos_command";
inline constexpr std::string_view SetObjPos = "setobjpos_command";
inline constexpr std::string_view Undo = "undo_command";
inline constexpr std::string_view Redo = "redo_command";
inline constexpr std::string_view Cancel = "cancel_command";
// Differs from Cancel by a single character, so compare whole names: a test for the prefix
// "cancel" would take both.
inline constexpr std::string_view Cancel1 = "cancel1_command";
// Also read back by the host, as Saved is, so it is not listed again among the variables the host
// reads.
inline constexpr std::string_view OptionNow = "optionnow";
inline constexpr std::string_view ShowHelp = "showhelp_command";
inline constexpr std::string_view ZoomOut = "zoomout_command";
inline constexpr std::string_view ZoomIn = "zoomin_command";
inline constexpr std::string_view ZoomWin = "zoomwin_command";
inline constexpr std::string_view ZoomAll = "zoomall_command";

// Drawing parameters and tools.
inline constexpr std::string_view DrawWallType = "DrawWallType";
inline constexpr std::string_view WallHeight = "gWallHeight";
inline constexpr std::string_view ColourNow = "colornow_command";
inline constexpr std::string_view ThickValue = "thick_value";
// Not to be confused with LengthValue, "lengthvalue_command", which belongs to the object edits.
// The Drawing ending on the constant keeps the two apart, and likewise for the height and zpos
// pairs.
inline constexpr std::string_view LengthValueDrawing = "length_value";  // the next segment's length
inline constexpr std::string_view FreeWall = "freewall_command";
inline constexpr std::string_view ArcWall = "arcwall_command";
inline constexpr std::string_view Floor = "floor_command";
inline constexpr std::string_view AutoFloor = "autofloor_command";
// The text has an "a" before the underscore that the constant's name does not show, so it cannot
// be rebuilt from the identifier.
inline constexpr std::string_view BreakWall = "breakwalla_command";
inline constexpr std::string_view StructureDimensions = "hxbiaozhu_command";
inline constexpr std::string_view DistanceValue = "distance_value";
// One of three close names: "rotate_value" here, "rotate_command" for the room dialog's preview
// and "rotatevalue_command" for object edits. Each is a separate variable.
inline constexpr std::string_view RotateValue = "rotate_value";
inline constexpr std::string_view DisLine = "disline_command";
// Easily swapped with LineSetCommand: this constant holds "lineset_command", which the host sets,
// while LineSetCommand holds the bare "lineset", which the editor raises.
inline constexpr std::string_view LineSet = "lineset_command";
inline constexpr std::string_view NullZoom = "nullzoomp1_command";
inline constexpr std::string_view DrawLine = "drawline_command";
inline constexpr std::string_view SplineType = "DrawSplineType";
inline constexpr std::string_view LineType = "LineType";
inline constexpr std::string_view ZposValueDrawing = "zpos_value";
inline constexpr std::string_view HeightValueDrawing = "height_value";

// Snapping and the grid.
inline constexpr std::string_view SetOrth = "setorth_command";
inline constexpr std::string_view SetSnap = "setsnap_command";
// The _bool ending is only text. The constant is a string_view holding the name and says nothing
// of how the value is written, so both sides have to agree on that elsewhere.
inline constexpr std::string_view SnapGrid = "snapgrid_bool";
inline constexpr std::string_view SnapCentre = "snapcenter_bool";
inline constexpr std::string_view SnapEnd = "snapend_bool";
inline constexpr std::string_view SnapEdge = "snapedge_bool";
inline constexpr std::string_view SnapObjects = "snapobj2obj_bool";
inline constexpr std::string_view SnapMinDis = "SnapMinDis";
inline constexpr std::string_view GridSize = "GridSize";
inline constexpr std::string_view GridExtent = "GridExtent";
inline constexpr std::string_view ShowGrid = "showgrid_str";
inline constexpr std::string_view RedrawGrid = "redrawgrid_str";

// Rooms, walls and their dialogs' answers.
inline constexpr std::string_view WizardRoom = "wizardroom_command";
inline constexpr std::string_view WizardLRoom = "wizardlroom_command";
// The text is that of WallSize, the command the editor raises, with "_command" added. The two must
// stay distinct, since one goes out from the editor and the other comes back to it.
inline constexpr std::string_view WallSizeAnswer = "wallsize_command";
inline constexpr std::string_view OffsetWallAnswer = "offsetwall_command";
// Its counterpart among the raised commands is GetRoomName, whose text is not this one less its
// suffix, so the pair cannot be derived from one string.
inline constexpr std::string_view RoomName = "roomname_command";
inline constexpr std::string_view RoomDataAnswer = "roomdata_command";
inline constexpr std::string_view PropertyAnswer = "property_str";
inline constexpr std::string_view ObjectProperties = "objprop_command";
inline constexpr std::string_view RoomDimensions = "roombz_command";
// The raised command is "autoWallBz", with capitals W and B, while this is lower case throughout.
// Adding "_str" to the command's text would give a name that does not match.
inline constexpr std::string_view AutoWallBzAnswer = "autowallbz_str";

// The room dialog's preview.
inline constexpr std::string_view RoomType = "roomtype_command";
inline constexpr std::string_view RotateCommand = "rotate_command";

// Elements, pictures and blocks.
inline constexpr std::string_view CreateParts = "createparts_command";
inline constexpr std::string_view DragMove = "dragmove_command";
inline constexpr std::string_view DragDrop = "dragdrop_command";
inline constexpr std::string_view PeiJian = "peijian_str";
inline constexpr std::string_view HxImport = "hximport_command";
inline constexpr std::string_view HxScale = "hxscale_str";
inline constexpr std::string_view ReloadHxImage = "reloadhximg_command";
inline constexpr std::string_view BmpFileNow = "bmpfile_now";
inline constexpr std::string_view BmpFileWidth = "bmpfile_w";
inline constexpr std::string_view BmpFileHeight = "bmpfile_h";
// The word order turns round here: the three names above start with "bmpfile_", this one ends in
// "_bmp", so gathering the picture's variables by prefix would miss it.
inline constexpr std::string_view BmpFileTime = "ftime_bmp";
inline constexpr std::string_view BitmapPos = "bitmappos_command";
inline constexpr std::string_view BitmapObject = "bitmapobj_command";

// Object edits and their dialogs' answers.
inline constexpr std::string_view WindoorPropAnswer = "windoorprop_command";
// Shortened to "selby", where the raised command reads "SelectByName"; look the pair up by
// constant rather than building one from the other.
inline constexpr std::string_view SelByNameAnswer = "selbyname_str";
inline constexpr std::string_view CopyObject = "copyobj_command";
inline constexpr std::string_view RotateDoor = "rotdoor_command";
inline constexpr std::string_view Mirror = "mirror_command";
// Begins with the whole stem of Mirror, "mirror", so only a full comparison separates the two
// commands.
inline constexpr std::string_view MirrorY = "mirrory_command";
inline constexpr std::string_view GoTop = "gotop_command";
inline constexpr std::string_view GoBack = "goback_command";
inline constexpr std::string_view Freeze = "freeze_command";
inline constexpr std::string_view RotateObjects = "rotobjs_command";
inline constexpr std::string_view RotateAll = "rotall_command";
inline constexpr std::string_view MoveObject = "moveobj_command";
inline constexpr std::string_view ArrayObject = "arrayobj_command";
inline constexpr std::string_view SetAlign = "setalign_command";
// The constants say Colour, but the texts say "color", here as in "colornow_command",
// "CurrentColor" and "fontcolor_str". Bringing the texts into line with the identifiers would
// break the match.
inline constexpr std::string_view SetColour = "setcolor_command";
inline constexpr std::string_view Font = "font_command";
inline constexpr std::string_view ObjectChange = "Object_Change";
inline constexpr std::string_view LengthValue = "lengthvalue_command";
inline constexpr std::string_view WidthValue = "widthvalue_command";
inline constexpr std::string_view HeightValue = "heightvalue_command";
inline constexpr std::string_view RotateValueCommand = "rotatevalue_command";
inline constexpr std::string_view XposValue = "xposvalue_command";
inline constexpr std::string_view YposValue = "yposvalue_command";
inline constexpr std::string_view ZposValue = "zposvalue_command";
// The value set under this name may begin with DeletedIn3d, which marks a deletion that came from
// 3D, so test for that prefix before taking the value as it stands.
inline constexpr std::string_view Delete = "delete_command";

// Outline edits and sections.
inline constexpr std::string_view Arrow = "arraw_command";
inline constexpr std::string_view Closed = "closed_command";
inline constexpr std::string_view OutlineKind = "plinetype_command";
inline constexpr std::string_view VertexFocus = "vertfcous_command";
inline constexpr std::string_view VertexX = "vertposx_command";
inline constexpr std::string_view VertexY = "vertposy_command";
inline constexpr std::string_view SectionAnswer = "setzsline_command";
// Goes with the raised AutoSection by constant name only: the text here is cut to "autosect".
inline constexpr std::string_view AutoSectionAnswer = "autosect_command";

// Integrated-ceiling modules.
inline constexpr std::string_view ModulePutType = "Vomb_PutType";
inline constexpr std::string_view HideModules = "hidevomb_command";
inline constexpr std::string_view SelectModules = "selvomb_command";
inline constexpr std::string_view TileModules = "vomball_command";
inline constexpr std::string_view AlignModules = "vombalign_command";
// Row goes with the "x" ending and column with "y". The texts differ in that one letter, so
// swapping them would still compile and would exchange the two commands.
inline constexpr std::string_view ModuleRow = "vomblinex_command";
inline constexpr std::string_view ModuleColumn = "vombliney_command";

// Printing.
inline constexpr std::string_view PrinterWidth = "printerwidth_str";
inline constexpr std::string_view Orientation = "Orientation_str";
inline constexpr std::string_view FilePrint = "fileprint_command";

// What changed in 3D.
inline constexpr std::string_view Update = "update_command";
// Shares the stem "update" with Update and the two names below, so a dispatcher has to match the
// full text, or the general update would swallow the specific ones.
inline constexpr std::string_view UpdateDelete = "updatedel_command";
inline constexpr std::string_view UpdateMap = "updatemap_command";
inline constexpr std::string_view UpdateMaterial = "updatemat_command";
inline constexpr std::string_view Transform = "transform_command";
// This is part of a value, not a variable's name. It is seven characters long with both slashes,
// so in "/paper/abc" the rest, "abc", starts at offset 7; using size() keeps a reader right if the
// prefix changes.
inline constexpr std::string_view DeletedIn3d = "/paper/";  // prefix of `delete_command` from 3D

// Variables the host reads (besides `saved_str` and `optionnow`).
inline constexpr std::string_view ViewportWidth = "ViewportWidth";
inline constexpr std::string_view ViewportHeight = "ViewportHeight";
// Read by the host, whereas ObjectChange, "Object_Change", is set by it; the shared "Object_" stem
// does not mean a shared direction.
inline constexpr std::string_view ObjectNow = "Object_Now";
inline constexpr std::string_view ElementName = "qv2dname";
inline constexpr std::string_view CurrentColour = "CurrentColor";
inline constexpr std::string_view FontName = "fontname_str";
inline constexpr std::string_view FontSize = "fontsize_str";
inline constexpr std::string_view FontColour = "fontcolor_str";
inline constexpr std::string_view FontItalic = "fontitalic_str";
// Capital V, as in "Vomb_PutType", while the module commands the host sets start with a lower-case
// "vomb" or contain it, so a case-sensitive search for one form misses the other.
inline constexpr std::string_view ModuleObject = "Vomb_Object";

// Commands the editor raises.
inline constexpr std::string_view SendData = "SendData";
// From here on the names follow no single case rule: "ToQv3d", "objroompos" and "get_dwgdata"
// stand side by side. Folding case before comparing would no longer match these constants.
inline constexpr std::string_view ToQv3d = "ToQv3d";
inline constexpr std::string_view SaveFile = "SaveFile";
inline constexpr std::string_view NewFile = "NewFile";
inline constexpr std::string_view MergeFile = "MergeFile";
inline constexpr std::string_view SendQvhb = "SendQvhb";
inline constexpr std::string_view ObjRoomPos = "objroompos";
inline constexpr std::string_view ShowMessage = "showmessage";
inline constexpr std::string_view ResetButtons = "ResetButtons";
inline constexpr std::string_view EndLine = "endline";
inline constexpr std::string_view WallSize = "wallsize";
inline constexpr std::string_view OffsetWall = "offsetwall";
// The bare text, although the constant ends in Command; LineSet is the one whose text carries the
// suffix.
inline constexpr std::string_view LineSetCommand = "lineset";
inline constexpr std::string_view GetRoomName = "GetRoomName";
inline constexpr std::string_view RoomList = "RoomList";
inline constexpr std::string_view RoomData = "RoomData";
inline constexpr std::string_view RightMenu = "RightMenu";
inline constexpr std::string_view Property = "property";
inline constexpr std::string_view AutoWallBz = "autoWallBz";
inline constexpr std::string_view HideFloorState = "HidefloorState";
inline constexpr std::string_view PartsMessage = "PartsMessage";
inline constexpr std::string_view CloseFormpop = "CloseFormpop";
inline constexpr std::string_view WindoorProp = "windoorprop";
inline constexpr std::string_view NormalImage = "NormalImage";
inline constexpr std::string_view GetJpg = "GetJpg";
inline constexpr std::string_view CreateHximage = "CreateHximage";
inline constexpr std::string_view GetDwgData = "get_dwgdata";
inline constexpr std::string_view SelectByName = "SelectByName";
inline constexpr std::string_view MapScale = "mapscale";
// Next to HideFloorState, "HidefloorState", the text ends differently, so neither can be made from
// the other by exchanging "floor" and "top".
inline constexpr std::string_view HideTopState = "HidetopSate";
inline constexpr std::string_view AutoSection = "AutoSection";
inline constexpr std::string_view ModuleCount = "GetVemoNum";
inline constexpr std::string_view PrintDoc = "PrintDoc";

}  // namespace protocol::movie
