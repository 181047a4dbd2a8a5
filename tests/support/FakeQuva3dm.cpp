// A fake model viewer library: records each call, one line each, for the preview window's tests.
#include <cstdint>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string& Calls()
{
    static std::string calls;
    return calls;
}

}  // namespace

FAKE_EXPORT int CreateD3dev(std::uint64_t hostWindow)
{
    Calls() += std::string("CreateD3dev ") + (hostWindow != 0 ? "window" : "0") + "\n";
    return 1;
}

FAKE_EXPORT int Show3dModel(const char* path)
{
    Calls() += std::string("Show3dModel ") + (path ? path : "") + "\n";
    return 1;
}

FAKE_EXPORT int MainCommand(int id, const char* text)
{
    Calls() += "MainCommand " + std::to_string(id) + " " + (text ? text : "") + "\n";
    return 1;
}

FAKE_EXPORT const char* FakeQuva3dmCalls()
{
    return Calls().c_str();
}

FAKE_EXPORT void FakeQuva3dmClearCalls()
{
    Calls().clear();
}
