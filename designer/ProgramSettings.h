// The design program's own settings key (platform/registry), and the values of it that the
// suite's other programs read too.
#pragma once

namespace designer {

inline constexpr char ProgramRegistryKey[] = "SOFTWARE\\QUVA\\ROLVENK3D";
// The folder where a design was last opened or saved: the design program's file dialogs start
// there after a restart, and the laying editor's when it has none of its own.
inline constexpr char LastDesignFolderValue[] = "LastDesignFolder";

}  // namespace designer
