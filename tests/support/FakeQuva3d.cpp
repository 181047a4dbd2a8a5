// A stand-in for libquva3d.so in the host programs' tests: records every call but the question
// 5078, answers the pending event text, keeps 3D work as the library does (from 5023 until 5088,
// a new view or the next scene built from a plan; 5078 answers whether it does), sends scripted
// events to the host window while a command runs, writes the files that file commands name (5166
// and 4216: the scene and, with a plan kept by 5019, the plan beside it; 5139: the cloud scene and
// its folder; 5233: the order system's bill in the program folder, and when asked the
// composition's design and pictures), and moves the current folder while a scene loads. Built in
// variants: FAKE_QUVA3D_NO_SHOW lacks Show3dScene, FAKE_QUVA3D_FAILING reports every command as
// an exception (-1), makes no 3D window and writes no file.
#include "platform/win/MessageDispatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct ScriptedEvent {
    int commandId = 0;
    std::string text;
    platform::win::MessageId message = platform::win::WM_MOUSEMOVE;
};

struct FakeState {
    std::string calls;
    std::string pending;
    std::uint64_t hostWindow = 0;
    std::string programFolder;
    std::deque<ScriptedEvent> events;
    bool orderComposition = false;
    std::string hostNote;
    bool keptWork = false;
    int sceneRevision = 1;
};

FakeState& State()
{
    static FakeState state;
    return state;
}

void Record(const std::string& line)
{
    State().calls += line;
    State().calls += '\n';
}

std::size_t CopyOut(const std::string& text, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return text.size();
    const std::size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return text.size();
}

}  // namespace

FAKE_EXPORT std::uint64_t CreateD3dNew(std::uint64_t hostWindow, const char* programFolder, int softwareDevice)
{
    Record("CreateD3dNew " + std::string(programFolder ? programFolder : "") + " " + std::to_string(softwareDevice));
    State().hostWindow = hostWindow;
    State().programFolder = programFolder ? programFolder : "";
    State().keptWork = false;
#ifdef FAKE_QUVA3D_FAILING
    return 0;
#else
    return hostWindow == 0 ? 0 : 0x3D3D;
#endif
}

FAKE_EXPORT int MainCommand(int id, char* text)
{
    FakeState& state = State();
    if (id == 5001) {
        CopyOut(state.pending, text, 64000);
        return 1;
    }
    const std::string argument = text ? text : "";
#ifndef FAKE_QUVA3D_FAILING
    // A question that changes nothing: answered, and left out of the calls the host makes.
    if (id == 5078)
        return state.keptWork ? 1 : 0;
    // The scene's content number: it changes only where a test says the scene did.
    if (id == 5250) {
        CopyOut(std::to_string(state.sceneRevision), text, text ? std::strlen(text) + 1 : 0);
        return 1;
    }
#endif
    Record("MainCommand " + std::to_string(id) + " " + argument);
#ifndef FAKE_QUVA3D_FAILING
    if (id == 5019)
        state.hostNote = argument;
    if (id == 5023 || id == 5088)
        state.keptWork = id == 5023;
    if (id == 4216 || id == 5117 || id == 5156 || id == 5166) {
        std::string path = argument;  // a system path: the library resolves its "\" separators
        std::replace(path.begin(), path.end(), '\\', '/');
        // A new file in the old one's place, as the library replaces what it writes.
        const auto write = [](const std::string& file, const std::string& text) {
            const std::string written = file + ".fake-new";
            if (std::ofstream(written, std::ios::binary) << text)
                (void)std::rename(written.c_str(), file.c_str());
            (void)std::remove(written.c_str());
        };
        write(path, "fake " + std::to_string(id));
        if ((id == 4216 || id == 5166) && !state.hostNote.empty())
            write(path.substr(0, path.rfind('.')) + ".qvd", state.hostNote);
    }
    if (id == 5139 && argument.find("Qv3dFile=") != std::string::npos) {
        // The cloud render's scene at `Qv3dFile` and its material folder beside it.
        std::string path = argument.substr(argument.find("Qv3dFile=") + 9);
        path = path.substr(0, path.find('&'));
        std::replace(path.begin(), path.end(), '\\', '/');
        static int written = 0;
        std::ofstream(path, std::ios::binary) << "fake 5139 " << ++written;
        (void)::mkdir(path.substr(0, path.rfind('.')).c_str(), 0755);
    }
    if (id == 5233) {
        const std::string crm = state.programFolder + "/cnc/crm";
        (void)::mkdir((state.programFolder + "/cnc").c_str(), 0755);
        (void)::mkdir(crm.c_str(), 0755);
        std::ofstream(crm + "/bom.xml", std::ios::binary) << "<bom/>";
        if (state.orderComposition) {
            (void)::mkdir((crm + "/design").c_str(), 0755);
            for (const char* file : {"/design/composegroup.xml", "/render.jpg", "/link.jpg"})
                std::ofstream(crm + file, std::ios::binary) << "fake 5233";
        }
    }
#endif
    while (!state.events.empty() && state.events.front().commandId == id) {
        const ScriptedEvent event = state.events.front();
        state.events.pop_front();
        state.pending = event.text;
        (void)platform::win::SendMessage(state.hostWindow, event.message);
    }
#ifdef FAKE_QUVA3D_FAILING
    return -1;
#else
    return 1;
#endif
}

#ifndef FAKE_QUVA3D_NO_SHOW
FAKE_EXPORT int Show3dScene(const char* sceneText, int sceneType, int sceneMode)
{
    Record("Show3dScene " + std::to_string(sceneType) + " " + std::to_string(sceneMode) + " "
           + std::string(sceneText ? sceneText : ""));
    if (sceneType == 0)
        State().keptWork = false;  // the build takes it back
    // The real library may leave another folder current after loading a scene.
    (void)::chdir("/");
    return 1;
}
#endif

FAKE_EXPORT int GetHostCommandText(char* buffer, int size)
{
    return static_cast<int>(CopyOut(State().pending, buffer, size < 0 ? 0 : static_cast<std::size_t>(size)));
}

// ---- The test's side.

// The calls so far, one line each ("MainCommand 5024 1"); the full length is returned.
FAKE_EXPORT int FakeQuva3dCalls(char* buffer, int size)
{
    return static_cast<int>(CopyOut(State().calls, buffer, size < 0 ? 0 : static_cast<std::size_t>(size)));
}

FAKE_EXPORT void FakeQuva3dClearCalls()
{
    State().calls.clear();
}

// While command `commandId` runs next, `eventText` becomes the pending text and the host window
// gets a mouse move (a left-button-up when `selection` is set), as the library signals events.
FAKE_EXPORT void FakeQuva3dQueueEvent(int commandId, const char* eventText, int selection)
{
    State().events.push_back({commandId, eventText ? eventText : "",
                              selection ? platform::win::WM_LBUTTONUP : platform::win::WM_MOUSEMOVE});
}

// The order command (5233) also writes a composition's design, picture and link picture, each
// holding "fake 5233".
FAKE_EXPORT void FakeQuva3dOrderComposition(int on)
{
    State().orderComposition = on != 0;
}

FAKE_EXPORT void FakeQuva3dChangeScene()
{
    ++State().sceneRevision;
}
