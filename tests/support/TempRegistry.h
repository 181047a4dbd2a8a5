// The settings (platform/registry) of a temporary folder for the holder's lifetime: what the
// program under test keeps there (a last folder, a user name) neither reaches the user's own
// settings nor comes from them. The root before comes back on destruction.
#pragma once

#include "platform/registry/Registry.h"
#include "tests/support/TempProgramFolder.h"

#include <string>

namespace tests::support {

class TempRegistry {
public:
    TempRegistry() : previous(platform::registry::GetRoot()) { platform::registry::SetRoot(folder.Path().string()); }
    ~TempRegistry() { platform::registry::SetRoot(previous); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

private:
    TempFolder folder;
    std::string previous;
};

}  // namespace tests::support
