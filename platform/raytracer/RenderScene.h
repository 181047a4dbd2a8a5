// The library's scene text made into stock POV-Ray 3.7 input: every baked-mesh reference
// ("mesh2{qv3d_data{pbd_file "<file>" mesh_number N }}") becomes a declared mesh2 read from its
// file (each file and buffer once), every quoted file outside the render folder or with
// characters beyond ASCII is reached through an ASCII link under "alias/", and the radiosity
// file keywords become command-line options. No "#version" is added: POV-Ray then reads the
// scene as 3.6 did, with the ambient and gamma the scene expects.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::raytracer {

struct PreparedScene {
    std::string text;                  // the scene for POV-Ray
    std::vector<std::string> options;  // radiosity file options for POV-Ray's command line
    std::string error;                 // not empty: the scene cannot be rendered, in words
};

// `renderFolder` is where POV-Ray runs; the links are made in its "alias" folder.
[[nodiscard]] PreparedScene PrepareScene(std::string_view sceneText, const std::filesystem::path& renderFolder);

// One buffer of a baked-mesh file as a mesh2 body ("vertex_vectors{...} ... face_indices{...}");
// empty with `error` set when the file is unreadable, not a baked-mesh file, lacks the buffer,
// or the buffer has no faces or an index beyond its vertices.
[[nodiscard]] std::string PbdBufferMesh2(std::string_view fileBytes, unsigned buffer, std::string& error);

}  // namespace platform::raytracer
