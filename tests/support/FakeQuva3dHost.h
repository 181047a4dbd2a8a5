// The test's side of the fake 3D library: which variant to put into a program folder as
// libquva3d.so, and its recorded calls read through the loaded copy.
#pragma once

#include <filesystem>
#include <string>

namespace tests::support {

enum class FakeQuva3dVariant { Complete, WithoutShow3dScene, Failing };

// Copies the variant into `programFolder` as libquva3d.so.
void InstallFakeQuva3d(const std::filesystem::path& programFolder, FakeQuva3dVariant variant);

// The calls the copy in `programFolder` has recorded (loaded by then), one per line.
[[nodiscard]] std::string FakeQuva3dCalls(const std::filesystem::path& programFolder);
void FakeQuva3dClearCalls(const std::filesystem::path& programFolder);
void FakeQuva3dQueueEvent(const std::filesystem::path& programFolder, int commandId, const std::string& text,
                          bool selection = false);
// Whether the order command also writes a composition's files ("fake 5233"), as for a cabinet.
void FakeQuva3dOrderComposition(const std::filesystem::path& programFolder, bool on);
// The scene's content number (MainCommand 5250) moves on, as after a change in the 3D view.
void FakeQuva3dChangeScene(const std::filesystem::path& programFolder);

}  // namespace tests::support
