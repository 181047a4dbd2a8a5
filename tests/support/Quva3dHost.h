// The host's side of libquva3d.so, bound as the main program binds it: the library is loaded
// once and stays loaded for the whole run; each export is fetched by name.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>

namespace lib3d::test {

struct Quva3dExports {
    std::uint64_t (*CreateD3dNew)(std::uint64_t hostWindow, const char* programFolder, int softwareDevice) = nullptr;
    std::uint64_t (*CreateD3dev)(std::uint64_t hostWindow, const char* programFolder) = nullptr;
    int (*Show3dScene)(const char* sceneText, int sceneType, int sceneMode) = nullptr;
    int (*MainCommand)(int id, char* buffer) = nullptr;
    int (*GetHostCommandText)(char* buffer, int size) = nullptr;
    int (*ResizeWin)() = nullptr;
    int (*getSpecDir)(int csidl, char* buffer) = nullptr;

    [[nodiscard]] bool Complete() const
    {
        return CreateD3dNew && CreateD3dev && Show3dScene && MainCommand && GetHostCommandText && ResizeWin
            && getSpecDir;
    }
};

// The exports of the built library (QUVA3D_PATH); a test fails when one is missing.
inline const Quva3dExports& Quva3d()
{
    static const Quva3dExports exports = [] {
        Quva3dExports bound;
        void* library = dlopen(QUVA3D_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            ADD_FAILURE() << dlerror();
            return bound;
        }
        const auto bind = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        };
        bind(bound.CreateD3dNew, "CreateD3dNew");
        bind(bound.CreateD3dev, "CreateD3dev");
        bind(bound.Show3dScene, "Show3dScene");
        bind(bound.MainCommand, "MainCommand");
        bind(bound.GetHostCommandText, "GetHostCommandText");
        bind(bound.ResizeWin, "ResizeWin");
        bind(bound.getSpecDir, "getSpecDir");
        return bound;
    }();
    return exports;
}

}  // namespace lib3d::test
