// The material names of a 3DS file come out one per mesh buffer the engine makes: materials that
// faces use, in declaration order, GBK names as UTF-8; broken files give none.
#include "lib3d/formats/Material3dsNames.h"

#include "tools/mkmedia/Writer3ds.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

mkmedia::Mesh3ds Triangle(std::string name)
{
    mkmedia::Mesh3ds mesh;
    mesh.objectName = name.size() < 10 ? name : "part";
    mesh.materialName = std::move(name);
    mesh.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(Material3dsNamesTest, NamesInBufferOrderAndBrokenFilesGiveNone)
{
    // The writer keeps "布艺" in GBK, as files made on the system's machines hold it.
    const std::string bytes = mkmedia::Encode3ds({Triangle("frame"), Triangle("布艺"), Triangle("glass")});
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.find("\xB2\xBC\xD2\xD5"), std::string::npos);
    EXPECT_EQ(Read3dsMaterialNames(bytes), (std::vector<std::string>{"frame", "布艺", "glass"}));

    // A material no face uses makes no buffer.
    mkmedia::Mesh3ds unused = Triangle("unused");
    unused.indices.clear();
    EXPECT_EQ(Read3dsMaterialNames(mkmedia::Encode3ds({Triangle("a"), unused, Triangle("b")})),
              (std::vector<std::string>{"a", "b"}));

    for (const std::string& broken : {bytes.substr(0, bytes.size() / 2), std::string("MM\x06"), std::string("not a model")})
        EXPECT_TRUE(Read3dsMaterialNames(broken).empty());
}

}  // namespace
}  // namespace lib3d
