// The program folder of the tests over the bundled cabinets: the build's program folder, which
// the including test names as PROGRAM_FOLDER, used as it is; or, for the tests that place them
// through the library's 3D window, the cabinet library ("定制产品") and sections ("sects") copied
// from it, so that a test may change its copy, and in a temporary program folder the generated
// media and sample models the window loads.
#pragma once

#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tests::support {

// The build's program folder as the program folder while one lives: the bundled files read as
// shipped. The previous program folder comes back on destruction.
class BuiltProgramFolder {
public:
    BuiltProgramFolder() : previous_(platform::fs::GetProgramFolder())
    {
        platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    }
    ~BuiltProgramFolder() { platform::fs::SetProgramFolder(previous_); }
    BuiltProgramFolder(const BuiltProgramFolder&) = delete;
    BuiltProgramFolder& operator=(const BuiltProgramFolder&) = delete;

private:
    std::string previous_;
};

// Copies the bundled cabinet library and sections into `programFolder`; false, with the test
// failed, when a copy fails.
[[nodiscard]] inline bool CopyBundledCabinets(const std::filesystem::path& programFolder)
{
    for (const char* name : {"定制产品", "sects"}) {
        std::error_code error;
        std::filesystem::copy(std::filesystem::path(PROGRAM_FOLDER) / name, programFolder / name,
                              std::filesystem::copy_options::recursive, error);
        if (error) {
            ADD_FAILURE() << "cannot copy " << name << " into " << programFolder << ": " << error.message();
            return false;
        }
    }
    return true;
}

// The media ("\media"), the sample models ("\product\models") and the bundled cabinets in
// `folder`; false when any is missing.
[[nodiscard]] inline bool FillCabinetProgramFolder(const TempProgramFolder& folder)
{
    return mkmedia::WriteMediaFiles(folder.MakeFolder("\\media"))
        && mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media"))
        && CopyBundledCabinets(folder.Path());
}

}  // namespace tests::support
