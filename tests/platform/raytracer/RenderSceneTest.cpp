/*
 * Checks the steps between a scene and POV-Ray's command line. Small baked-mesh files built in
 * memory go either straight to PbdBufferMesh2, which turns one buffer into mesh2 text, or to disk,
 * where PrepareScene reads them through the references in a scene. PrepareScene returns the
 * rewritten text together with option words, and PovrayArguments takes such words as its extra
 * options. The tests of arguments and of POV-Ray's messages work on strings alone.
 */
#include "platform/fs/Files.h"
#include "platform/raytracer/RenderArguments.h"
#include "platform/raytracer/RenderControl.h"
#include "platform/raytracer/RenderScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform::raytracer {
namespace {

// A baked-mesh file: one buffer per entry, each the given corners (normal -z, texture (x, y))
// and the given indices.
std::string PbdFile(const std::vector<std::pair<std::vector<float>, std::vector<std::uint32_t>>>& buffers)
{
    std::string bytes;
    // Copies the value's memory, so the numbers are in the byte order of the machine.
    const auto u32 = [&](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    const auto f32 = [&](float v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2012731);
    // The length is given because an append without it would stop before the NUL, which belongs to
    // the header.
    bytes.append("QUVA.PBD\0", 9);
    bytes.append("\x0b\0\0", 3);
    u32(static_cast<std::uint32_t>(buffers.size()));
    // The counts of all buffers come before any data, so a reader finds buffer n only by adding up
    // the sizes of those before it.
    for (const auto& [corners, indices] : buffers) {
        u32(static_cast<std::uint32_t>(corners.size() / 3));
        u32(static_cast<std::uint32_t>(indices.size()));
    }
    for (const auto& [corners, indices] : buffers) {
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            // A vertex takes 36 bytes: these six floats, one 32-bit word and two texture floats,
            // which repeat x and y.
            for (const float v : {corners[i], corners[i + 1], corners[i + 2], 0.0f, 0.0f, -1.0f})
                f32(v);
            u32(0xFFFFFFFF);
            f32(corners[i]);
            f32(corners[i + 1]);
        }
        for (const std::uint32_t index : indices)
            u32(index);
    }
    return bytes;
}

TEST(RenderSceneTest, BakedMeshBufferBecomesMesh2)
{
    const std::string quad = PbdFile({{{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 2, 3}}});
    // 20 bytes of header, 8 of counts, 4 * 36 of vertices and 6 * 4 of indices make 196.
    ASSERT_EQ(quad.size(), 196u);
    std::string error;
    // The second texture coordinate changes sign: 1 becomes -1, and 0 prints as -0. Six indices
    // give two faces.
    EXPECT_EQ(PbdBufferMesh2(quad, 0, error),
              "vertex_vectors{4,\n<0,0,0>,\n<1,0,0>,\n<1,1,0>,\n<0,1,0>\n}\n"
              "normal_vectors{4,\n<0,0,-1>,\n<0,0,-1>,\n<0,0,-1>,\n<0,0,-1>\n}\n"
              "uv_vectors{4,\n<0,-0>,\n<1,-0>,\n<1,-1>,\n<0,-1>\n}\n"
              "face_indices{2,\n<0,1,2>,\n<0,2,3>\n}\n");

    // The first 100 bytes hold the 28 of header and counts and only two of the four vertices. In
    // the fourth case index 5 points past three vertices.
    const struct {
        std::string bytes;
        unsigned buffer;
    } refused[] = {
        {quad.substr(0, 100), 0},                                  // cut short
        {quad, 1},                                                 // no such buffer
        {"not a mesh file at all.....", 0},                        // foreign
        {PbdFile({{{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 1, 5}}}), 0},  // an index beyond the vertices
        {PbdFile({{{}, {}}}), 0},                                  // empty
    };
    for (const auto& c : refused) {
        // Cleared each time, so that every refusal has to bring its own message.
        error.clear();
        EXPECT_EQ(PbdBufferMesh2(c.bytes, c.buffer, error), "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(RenderSceneTest, ReferencesDeclaredOnceAliasesAndRadiosityOptions)
{
    tests::support::TempFolder folder;
    const auto render = folder.Path() / "render";
    std::filesystem::create_directories(render);
    const std::string pbd = (folder.Path() / "椅子.pbd").string();
    // The buffers differ in their second corner, (1,0,0) in buffer 0 and (0,1,0) in buffer 1,
    // which shows below which one was used.
    ASSERT_TRUE(fs::WriteFile(pbd, PbdFile({{{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 1, 2}}, {{0, 0, 0, 0, 1, 0, 1, 1, 0}, {0, 1, 2}}})));
    const std::string picture = (folder.Path() / "木纹.png").string();
    ASSERT_TRUE(fs::WriteFile(picture, "png"));
    const std::string reference = "mesh2{qv3d_data{pbd_file \"" + pbd + "\" mesh_number ";
    // The scene refers to buffer 1 twice and then to buffer 0. The comment line holds an unpaired
    // quote, which must not make the text after it count as a string.
    const std::string scene = "global_settings{\n  radiosity{count 35 save_file \"render.rad\"}\n}\n"
                              "//名字 \"带引号\n object{\n  " + reference + "1 }}\ntexture{image_map{png \"" + picture
        + "\"}}\n}\n object{\n  " + reference + "1 }}\n}\n object{\n  " + reference + "0 }}\n}\n";

    const PreparedScene prepared = PrepareScene(scene, render);
    ASSERT_EQ(prepared.error, "");
    // save_file leaves the scene text and comes back as options.
    EXPECT_EQ(prepared.options, (std::vector<std::string>{"Radiosity_File_Name=render.rad", "Radiosity_To_File=on"}));
    const std::string& text = prepared.text;
    // Declarations stand in order of first use, so buffer 1 precedes buffer 0.
    EXPECT_TRUE(text.starts_with("#declare QvMesh0_1=mesh2{\nvertex_vectors{3,\n<0,0,0>,\n<0,1,0>")) << text;
    EXPECT_NE(text.find("}\n#declare QvMesh0_0=mesh2{\nvertex_vectors{3,\n<0,0,0>,\n<1,0,0>"), std::string::npos);
    // The search starts at the last name, behind its own #declare, so a hit would be a third
    // declaration.
    EXPECT_EQ(text.find("#declare", text.find("QvMesh0_0=")), std::string::npos);  // two declarations only
    // The picture's name is not ASCII; the scene gets a plain one, a link in the render folder.
    const std::string alias = (render / "alias" / "a0.png").string();
    EXPECT_NE(text.find("global_settings{\n  radiosity{count 35 }\n}\n//名字 \"带引号\n object{\n  object{QvMesh0_1}\n"
                        "texture{image_map{png \"" + alias + "\"}}\n}\n object{\n  object{QvMesh0_1}\n}\n"
                        " object{\n  object{QvMesh0_0}\n}\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::filesystem::read_symlink(alias), picture);
    EXPECT_EQ(text.find("#version"), std::string::npos);

    // Only the file name of the path is kept, and loading turns on From_File instead of To_File.
    const PreparedScene loading = PrepareScene("radiosity{always_sample off load_file \"../x/render.rad\"}", render);
    EXPECT_EQ(loading.text, "radiosity{always_sample off }");
    EXPECT_EQ(loading.options, (std::vector<std::string>{"Radiosity_File_Name=render.rad", "Radiosity_From_File=on"}));

    EXPECT_NE(PrepareScene("mesh2{qv3d_data{pbd_file \"/missing.pbd\" mesh_number 0 }}", render).error, "");
}

TEST(RenderArgumentsTest, OnlySizesAndQualityReachPovray)
{
    const std::vector<std::string> words =
        SplitRenderOptions("+W64 +H48 +A0.3 +FS +O'/home/u/my pic.bmp' -D Pre_Scene_Command=rm +L/etc +Q9");
    // Splitting leaves the quotes in the word, and the space between them does not end it; parsing
    // takes them off.
    EXPECT_EQ(words, (std::vector<std::string>{"+W64", "+H48", "+A0.3", "+FS", "+O'/home/u/my pic.bmp'", "-D",
                                               "Pre_Scene_Command=rm", "+L/etc", "+Q9"}));
    std::vector<std::string> all = words;
    all.push_back(SceneArgument("/p/render/render.qvr"));
    const RenderArguments parsed = ParseRenderArguments(all);
    EXPECT_EQ(parsed.scene, "/p/render/render.qvr");
    EXPECT_EQ(parsed.output, "/home/u/my pic.bmp");
    EXPECT_FALSE(parsed.window);
    // +FS, the command, +L/etc and the user's output do not get through. The accepted words keep
    // their order after the fixed ones, then come the extra options, the input and the output.
    EXPECT_EQ(PovrayArguments(parsed, {"Radiosity_From_File=on"}, "render.pov", "render.png"),
              (std::vector<std::string>{"-D", "-P", "+FN", "+W64", "+H48", "+A0.3", "+Q9", "Radiosity_From_File=on",
                                        "+Irender.pov", "+Orender.png"}));
    // +Wx has no number and is dropped. Without -D the window stays on.
    EXPECT_TRUE(ParseRenderArguments({"+W10", "+Wx"}).window);
    EXPECT_EQ(ParseRenderArguments({"+W10", "+Wx"}).sizeAndQuality, std::vector<std::string>{"+W10"});
}

TEST(RenderArgumentsTest, ProgressAndErrorsOfPovray)
{
    EXPECT_EQ(ProgressPercent("Rendered 1536 of 3072 pixels (50%)"), 50);
    // -1 marks a line that tells no progress, since 0 would be a valid percentage.
    EXPECT_EQ(ProgressPercent("==== [Rendering...] ===="), -1);
    // Only the error lines are kept, without a line break at the end.
    EXPECT_EQ(PovrayErrorText("Parsing\nFile 'render.pov' line 3: Parse Error: Expected 'object', } found\n"
                              "Fatal error in parser: Cannot parse input.\nRender failed\n"),
              "File 'render.pov' line 3: Parse Error: Expected 'object', } found\nFatal error in parser: Cannot parse input.");
    EXPECT_EQ(PovrayErrorText("Rendered 3072 of 3072 pixels (100%)\n"), "");
}

}  // namespace
}  // namespace platform::raytracer
