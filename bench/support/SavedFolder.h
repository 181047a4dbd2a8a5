// A bench's folder for the files it saves: made empty under the temporary folder, removed with
// all it holds at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class SavedFolder {
public:
    // `prefix` names the bench in the folder's name, so that a folder left by a killed run says
    // whose it is.
    explicit SavedFolder(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~SavedFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    SavedFolder(const SavedFolder&) = delete;
    SavedFolder& operator=(const SavedFolder&) = delete;

    std::filesystem::path path;  // empty when it could not be made
};

}  // namespace bench
