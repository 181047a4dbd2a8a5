// Files written by a test compared with the ones kept beside it (run with QUVA_UPDATE_GOLDEN=1 to
// rewrite those after a deliberate change). Node handles differ from run to run and model paths
// carry the build's program folder, so both are written out of the text before comparing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

namespace tests::support {

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::string ComparableText(const std::string& text, std::string_view programFolder)
{
    static const std::regex handle(R"(NodeID="\d+")");
    std::string out = std::regex_replace(text, handle, R"(NodeID="")");
    const std::string folder(programFolder);
    for (std::size_t at = out.find(folder); at != std::string::npos; at = out.find(folder, at))
        out.replace(at, folder.size(), "{program}");
    return out;
}

inline void ExpectMatchesGolden(const std::filesystem::path& written, const std::filesystem::path& golden,
                                std::string_view programFolder)
{
    const std::string actual = ComparableText(ReadBytes(written), programFolder);
    ASSERT_FALSE(actual.empty()) << written;
    const char* update = std::getenv("QUVA_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, ReadBytes(golden)) << golden.filename() << " differs; written " << written;
}

}  // namespace tests::support
