// What the fuzz targets of the cabinet library's files share: recording dialogs and a
// program folder of the target's own (build/fuzz/work/<target>), without Qt or a scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes the program folder afresh and puts recording dialogs in place (each answers its
// default); call from LLVMFuzzerInitialize.
void StartFiles(int* argc, char*** argv);

[[nodiscard]] inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to a file of that name in the scratch folder (replacing it); its path.
[[nodiscard]] std::string FilesScratch(std::string_view name, std::string_view bytes);

// Stops the run with a crash the fuzzer reports.
inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace fuzz
