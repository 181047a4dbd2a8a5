// What the wardrobe tests through the library's exports share: the planned wardrobe of the
// sample flat, commands with their text buffer, the host's pending text, artifacts and counts.
#pragma once

#include "tests/support/Quva3dHost.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace lib3d::test {

// The bundled two-door wardrobe in the sample flat's main bedroom, as a plan record.
inline constexpr const char* kPlannedWardrobe =
    "name=整体衣柜#1&qv2dname=主卧衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
    "&xpos=50&ypos=0&zpos=0&width=90&length=30&zheight=2400&rot=0";

// A command with its text; the library writes into the buffer, so it is never empty.
inline int LibraryCommand(int id, std::string text = {})
{
    text.resize(std::max<std::size_t>(text.size(), 1));
    return Quva3d().MainCommand(id, text.data());
}

// The host's pending text (command 5001).
inline std::string PendingHostText()
{
    std::string buffer(64000, '\0');
    (void)Quva3d().MainCommand(5001, buffer.data());
    return buffer.c_str();
}

// A file in the test's artifacts folder, which is made when missing.
inline std::filesystem::path WardrobeArtifact(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder / name;
}

inline int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace lib3d::test
