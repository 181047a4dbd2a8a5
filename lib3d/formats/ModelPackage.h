// Model packages: one model with its mesh file, material file, preview or drawing and texture
// files in one password-protected archive beside it (".qvp" with a ".c3d" mesh, ".zxp" with a
// ".z3d" mesh). Archives are ZIP files made in-process; with a password every entry is
// encrypted with AES-256, so the password never leaves the process.
#pragma once

#include "platform/archive/Archive.h"

#include <ISceneNode.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct ModelPackageResult {
    std::vector<std::string> names;  // the bare names listed for the archive, in order, repeats kept
    bool written = false;            // the archive was made
};

// `ExportModelPackage`: packs the node's model. `path` names the mesh file to produce; the
// archive is its folder + base name + ".qvp", deleted first when it exists. Without
// `nodeFile` the mesh goes in as base name + ".c3d" (written, with its ".qvm", when missing);
// with it, the node's own model file (its name) goes in. Then the first existing of base name
// + ".png", ".qvw", ".dwg", the ".qvm" when it exists, and the pictures of the node's
// materials (first and second), copied beside the archive without replacing a file there:
// from the picture's path, else from the model file's folder. Missing files are left out of
// the archive. An empty `password` makes an archive without encryption.
[[nodiscard]] ModelPackageResult ExportModelPackage(std::string_view path, irr::scene::ISceneNode* node,
                                                    bool nodeFile, std::string_view password);
// `ExportModelPackageZxp`: the same as ".zxp" with a ".z3d" mesh; second pictures stay out.
[[nodiscard]] ModelPackageResult ExportModelPackageZxp(std::string_view path, irr::scene::ISceneNode* node,
                                                       bool nodeFile, std::string_view password);

// Writes the files `names` (bare names in `folder`) into a new archive at `archivePath`
// (replacing one there), each name once, files that do not exist left out. False when the
// archive cannot be made, holds nothing, or a password is given and AES-256 is unavailable.
[[nodiscard]] bool WritePackageArchive(std::string_view archivePath, std::string_view folder,
                                       std::span<const std::string> names, std::string_view password);

using PackageExtraction = platform::archive::Extraction;
inline constexpr std::uint64_t MaxPackageBytes = platform::archive::MaxArchiveBytes;
inline constexpr std::uint64_t MaxPackageEntries = platform::archive::MaxArchiveEntries;

// Unpacks a package into `targetFolder` (which must exist), all or nothing, as
// platform::archive::ExtractArchive does.
[[nodiscard]] PackageExtraction ExtractModelPackage(std::string_view archivePath, std::string_view targetFolder,
                                                    std::string_view password);

}  // namespace lib3d
