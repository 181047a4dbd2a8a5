// Gives a test process a socket folder of its own: two runs side by side (two displays, whose
// window ids repeat) would otherwise meet in the user's one folder. The programs a test starts
// inherit it through the environment; a test program started by another keeps its parent's.
#pragma once

#include "platform/win/SocketFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tests::support {

class RunSocketFolder {
public:
    RunSocketFolder()
    {
        if (std::getenv(platform::win::SocketFolderVariable))
            return;
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/quva-sockets-XXXXXX";
        // mkdtemp makes the folder with mode 0700, as a socket folder must be.
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        path = pattern;
        ::setenv(platform::win::SocketFolderVariable, path.c_str(), 1);
    }
    ~RunSocketFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    RunSocketFolder(const RunSocketFolder&) = delete;
    RunSocketFolder& operator=(const RunSocketFolder&) = delete;

private:
    std::string path;
};

}  // namespace tests::support
