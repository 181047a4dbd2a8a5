// Reaching the loaded fake: dlopen of the same path gives the copy the program loaded.
#include "tests/support/FakeQuva3dHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <system_error>

namespace tests::support {

namespace {

void* Loaded(const std::filesystem::path& programFolder)
{
    const std::string path = (programFolder / "libquva3d.so").string();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        ADD_FAILURE() << "the fake library is not loaded from " << path;
    return handle;
}

template <typename Function>
Function Export(const std::filesystem::path& programFolder, const char* name)
{
    void* handle = Loaded(programFolder);
    return handle == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(handle, name));
}

}  // namespace

void InstallFakeQuva3d(const std::filesystem::path& programFolder, FakeQuva3dVariant variant)
{
    const char* source = FAKE_QUVA3D_COMPLETE;
    if (variant == FakeQuva3dVariant::WithoutShow3dScene)
        source = FAKE_QUVA3D_NO_SHOW;
    else if (variant == FakeQuva3dVariant::Failing)
        source = FAKE_QUVA3D_FAILING;
    std::error_code error;
    std::filesystem::copy_file(source, programFolder / "libquva3d.so",
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        ADD_FAILURE() << "cannot copy " << source << ": " << error.message();
}

std::string FakeQuva3dCalls(const std::filesystem::path& programFolder)
{
    const auto calls = Export<int (*)(char*, int)>(programFolder, "FakeQuva3dCalls");
    if (calls == nullptr)
        return {};
    std::string text(static_cast<std::size_t>(calls(nullptr, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(calls(text.data(), static_cast<int>(text.size()))));
    return text;
}

void FakeQuva3dClearCalls(const std::filesystem::path& programFolder)
{
    if (const auto clear = Export<void (*)()>(programFolder, "FakeQuva3dClearCalls"))
        clear();
}

void FakeQuva3dQueueEvent(const std::filesystem::path& programFolder, int commandId, const std::string& text,
                          bool selection)
{
    if (const auto queue = Export<void (*)(int, const char*, int)>(programFolder, "FakeQuva3dQueueEvent"))
        queue(commandId, text.c_str(), selection ? 1 : 0);
}

void FakeQuva3dOrderComposition(const std::filesystem::path& programFolder, bool on)
{
    if (const auto order = Export<void (*)(int)>(programFolder, "FakeQuva3dOrderComposition"))
        order(on ? 1 : 0);
}

void FakeQuva3dChangeScene(const std::filesystem::path& programFolder)
{
    if (const auto change = Export<void (*)()>(programFolder, "FakeQuva3dChangeScene"))
        change();
}

}  // namespace tests::support
