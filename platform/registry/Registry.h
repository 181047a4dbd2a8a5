// The Windows registry keys the system uses, kept in INI files (QSettings) under a root
// folder: one file per hive, keys and value names as Windows spells them, matched without
// regard to ASCII case as the registry does.
//
// Keys in use: HKCU "SOFTWARE\QUVA\ROLVENK3D" (`UserName`, `UserWord`, `InstallPath`,
// `LastDesignFolder`), HKCU "SOFTWARE\QUVA\PAVERLY" (`LastDesignFolder`),
// HKCU "SOFTWARE\QVRENDER\v1.0\Windows" (`Home`), HKCR "WinRAR\shell\open\command" (default
// value), HKLM "SOFTWARE\Macromedia\FlashPlayer\SafeVersions". Values are stored as given;
// what is secret is for the callers to decide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

enum class Hive { ClassesRoot, CurrentUser, LocalMachine };

// The folder that holds the hive files. Every program of the suite uses the same default,
// "<XDG config home>/rolvenk3d/registry", so that what one writes the others read.
// Tests point it at a temporary folder. An empty text restores the default.
void SetRoot(std::string_view folder);
[[nodiscard]] std::string GetRoot();

// Key paths are "\" separated ("SOFTWARE\QUVA\ROLVENK3D"); the value name "" is the key's
// default value. A value name with "\" or "/" cannot be stored and is refused.

[[nodiscard]] std::optional<std::string> ReadString(Hive hive, std::string_view key, std::string_view name);
[[nodiscard]] bool WriteString(Hive hive, std::string_view key, std::string_view name, std::string_view value);

// A DWORD value as the signed integer the callers hold; nullopt when missing or not a number.
[[nodiscard]] std::optional<std::int32_t> ReadInteger(Hive hive, std::string_view key, std::string_view name);
[[nodiscard]] bool WriteInteger(Hive hive, std::string_view key, std::string_view name, std::int32_t value);

// True when the value was there and is gone.
[[nodiscard]] bool DeleteValue(Hive hive, std::string_view key, std::string_view name);

// True when the key holds a value or a sub-key.
[[nodiscard]] bool KeyExists(Hive hive, std::string_view key);

}  // namespace platform::registry
