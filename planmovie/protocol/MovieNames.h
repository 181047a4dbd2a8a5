// The names the host and the plan editor speak by: variables the host sets or reads, commands the
// editor raises. Nothing outside protocol/ knows them.
#pragma once

#include <string_view>

namespace planmovie::names {

// Variables the host sets.
inline constexpr std::string_view AuthorBool = "author_bool";
// The spellings follow no single pattern: this value is in mixed case with no suffix, while others
// end in "_str" or "_command". The handlers compare names with ==, so a change of one letter or
// its case breaks the match with the host, while the constant itself can be renamed freely along
// with its uses.
inline constexpr std::string_view CurrentDir = "CurrentDir";
inline constexpr std::string_view ResetQuva2d = "resetquva2d_str";
inline constexpr std::string_view ScaleValue = "scalevalue_command";
inline constexpr std::string_view Shadow = "shadow_command";
inline constexpr std::string_view HideFace = "hideface_command";
inline constexpr std::string_view Download = "download_command";
// Close to "saved_str" on the next line, but a different variable; mixing up the two constants
// still compiles.
inline constexpr std::string_view SaveData = "savedata_str";
inline constexpr std::string_view Saved = "saved_str";
inline constexpr std::string_view ClearData = "cleardata_str";
inline constexpr std::string_view ImportQvd = "importqvd_str";
inline constexpr std::string_view MergeQvd = "mergeqvd_str";
inline constexpr std::string_view All3d = "all3d_command";
inline constexpr std::string_view SaleStat = "salestat_command";
inline constexpr std::string_view GetObjPos = "getobjpos_command";
inline constexpr std::string_view SetObjPos = "setobjpos_command";
inline constexpr std::string_view Undo = "undo_command";
inline constexpr std::string_view Cancel = "cancel_command";
// Differs from "cancel_command" by one digit only, and counts as a variable of its own.
inline constexpr std::string_view Cancel1 = "cancel1_command";
inline constexpr std::string_view OptionNow = "optionnow";
inline constexpr std::string_view ShowHelp = "showhelp_command";
inline constexpr std::string_view ZoomOut = "zoomout_command";
inline constexpr std::string_view ZoomIn = "zoomin_command";
// One letter more than "zoomin_command", so a typing slip here would turn one zoom request into
// the other.
inline constexpr std::string_view ZoomWin = "zoomwin_command";
inline constexpr std::string_view ZoomAll = "zoomall_command";

// Variables the host reads (besides `saved_str` and `optionnow`).
inline constexpr std::string_view ViewportWidth = "ViewportWidth";
inline constexpr std::string_view ViewportHeight = "ViewportHeight";

// Commands the editor raises.
inline constexpr std::string_view SendData = "SendData";
inline constexpr std::string_view ToQv3d = "ToQv3d";
inline constexpr std::string_view SaveFile = "SaveFile";
inline constexpr std::string_view NewFile = "NewFile";
inline constexpr std::string_view MergeFile = "MergeFile";
inline constexpr std::string_view SendQvhb = "SendQvhb";
// Lower case throughout, unlike SendData or SaveFile above; the value has to stay as the host
// spells it.
inline constexpr std::string_view ObjRoomPos = "objroompos";
// Raised with the text to show as its argument, for example the error of a plan that failed to
// load.
inline constexpr std::string_view ShowMessage = "showmessage";
inline constexpr std::string_view ResetButtons = "ResetButtons";
inline constexpr std::string_view EndLine = "endline";

}  // namespace planmovie::names
