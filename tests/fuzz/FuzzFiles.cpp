// The shared pieces of the cabinet library's file fuzz targets.
#include "FuzzFiles.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void StartFiles(int* /*argc*/, char*** argv)
{
    // Never destroyed: libFuzzer leaves through exit(), and a message box may come at any time.
    // Only the newest records are kept, or millions of runs would fill the memory.
    static platform::ui::RecordingUi* const ui = new platform::ui::RecordingUi(false, 16);
    (void)platform::ui::InstallBackend(ui);
    const std::filesystem::path program = std::filesystem::absolute((*argv)[0]);
    Folder() = program.parent_path() / "work" / program.filename();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    std::filesystem::create_directories(Folder() / "scratch");
    platform::fs::SetProgramFolder(Folder().string());
}

std::string FilesScratch(std::string_view name, std::string_view bytes)
{
    const std::filesystem::path path = Folder() / "scratch" / std::string(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace fuzz
