// The process's current folder (GetCurrentDirectory / SetCurrentDirectory). The system keeps
// it at the program folder; code that moves it puts it back with CurrentFolderRestorer.
// It is one per process: threads see each other's changes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::fs {

// The current folder as an absolute path text; empty when it no longer exists.
[[nodiscard]] std::string GetCurrentFolder();

// Makes the folder that a path text names current; false when it is not a folder.
[[nodiscard]] bool SetCurrentFolder(std::string_view systemPath);

// Notes the current folder and makes it current again when it goes out of scope.
class CurrentFolderRestorer {
public:
    CurrentFolderRestorer();
    ~CurrentFolderRestorer();
    CurrentFolderRestorer(const CurrentFolderRestorer&) = delete;
    CurrentFolderRestorer& operator=(const CurrentFolderRestorer&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace platform::fs
