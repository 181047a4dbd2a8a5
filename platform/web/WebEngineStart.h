// Whether Qt WebEngine can start in this process. Chromium ends the whole process, with nothing
// the program could catch, when it runs as root with its sandbox on; so a program asks here
// before it makes a WebEngine view. The sandbox is off only where the user said so:
// QTWEBENGINE_DISABLE_SANDBOX set, or --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS or among the
// program's arguments after --webEngineArgs (the only ones Qt hands to Chromium).
#pragma once

#include <string>
#include <vector>

namespace platform::web {

struct EngineStartConditions {
    bool root = false;               // the real or effective user id is 0
    bool disableSandboxSet = false;  // QTWEBENGINE_DISABLE_SANDBOX is set (to any value, as Qt reads it)
    std::string chromiumFlags;       // QTWEBENGINE_CHROMIUM_FLAGS
    std::vector<std::string> arguments;  // the program's arguments, its name first
};

// This process's conditions; the arguments are QCoreApplication's (empty without one).
[[nodiscard]] EngineStartConditions CurrentEngineStartConditions();

// False exactly when Chromium would refuse to start: root with the sandbox on.
[[nodiscard]] bool CanStartWebEngine(const EngineStartConditions& conditions);

}  // namespace platform::web
