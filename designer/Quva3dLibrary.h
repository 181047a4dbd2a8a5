// The 3D library as the main program holds it: loaded once by its path and never unloaded, each
// export fetched by name at the moment of each call (a library swapped for one lacking an export
// is noticed at the call).
#pragma once

#include <cstdint>
#include <string>

namespace designer {

// The exports' shapes: texts are UTF-8, window handles platform window handles.
using CreateD3dNewFunction = std::uint64_t (*)(std::uint64_t hostWindow, const char* programFolder, int softwareDevice);
using MainCommandFunction = int (*)(int id, char* text);  // -1: the library caught an exception
using Show3dSceneFunction = int (*)(const char* sceneText, int sceneType, int sceneMode);
using ResizeWinFunction = int (*)();

class Quva3dLibrary {
public:
    // Loads the library at `path`; when it does not load, the object stays unloaded (the reason
    // goes to the log) and every call through it is skipped.
    void Load(const std::string& path);
    [[nodiscard]] bool Loaded() const { return handle != nullptr; }

    // The export of that name, or null.
    [[nodiscard]] void* Find(const char* name) const;

    template <typename Function>
    [[nodiscard]] Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(Find(name));
    }

private:
    void* handle = nullptr;  // never closed: the library's windows and callbacks live until exit
};

}  // namespace designer
