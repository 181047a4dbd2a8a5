// What the fuzz targets share: Qt on its offscreen platform with the scripted dialogs, a program
// folder of the target's own (build/fuzz/work/<target>), scratch files for the readers that take
// paths, and a controller on the null driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {
class CSceneController;
}

namespace fuzz {

// Starts the Qt application and makes the program folder afresh; call from LLVMFuzzerInitialize.
void Start(int* argc, char*** argv);

// The input as text.
[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to a file of that name in the scratch folder (replacing it); its path, in the
// system's form, for the readers that take paths.
[[nodiscard]] std::string ScratchFile(std::string_view name, std::string_view bytes);

// The scratch folder on disk, emptied and made again.
[[nodiscard]] std::string FreshScratchFolder(std::string_view name);

// A controller on the null driver, its scene cleared and the
// library's global lists emptied before it is handed out.
[[nodiscard]] lib3d::CSceneController& NullController();

// Stops the run with a crash the fuzzer reports.
inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace fuzz
