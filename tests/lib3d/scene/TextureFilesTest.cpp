// Pictures load as driver textures named by their path as given, once for each file however its
// path is spelt, and apart for two files whose paths differ only in case; only 24-bit and 32-bit
// colour pictures load unless the path is a .tga one; a .tga path counts as readable unopened;
// a FIFO is never opened.
#include "NullScene.h"
#include "PictureFiles.h"
#include "lib3d/scene/TextureFiles.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <ITexture.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace lib3d;

class TextureFilesTest : public test::NullScene {
protected:
    irr::video::IVideoDriver& Driver() const { return engine->Driver(); }
    static std::string NameOf(const irr::video::ITexture* texture) { return texture->getName().getPath().c_str(); }
    tests::support::TempFolder folder;
};

TEST_F(TextureFilesTest, ColourPicturesLoadOnceUnderTheirPath)
{
    const std::string path = test::WritePicture(folder.Path() / "Wood.PNG");
    Driver().setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, false);
    irr::video::ITexture* texture = LoadTextureFile(Driver(), path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(NameOf(texture), path);
    EXPECT_TRUE(Driver().getTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY));
    // Another spelling of the same path finds the same texture.
    EXPECT_EQ(LoadTextureFile(Driver(), (folder.Path() / "WOOD.png").string()), texture);

    const std::string argb = test::WritePicture(folder.Path() / "glass.png", QImage::Format_ARGB32);
    EXPECT_NE(LoadTextureFile(Driver(), argb), nullptr);
}

// A design's side folder "Room" beside another design's "room": the engine takes the two
// pictures' paths for one name, yet each path gives the texture of its own file, in either order
// and again later; a third spelling finds the file it leads to.
TEST_F(TextureFilesTest, PicturesWhosePathsDifferOnlyInCaseStayApart)
{
    for (const bool ownFirst : {true, false}) {
        SCOPED_TRACE(ownFirst ? "own first" : "twin first");
        const tests::support::TempFolder designs;
        std::filesystem::create_directories(designs.Path() / "Room");
        std::filesystem::create_directories(designs.Path() / "room");
        const std::string own = test::WritePicture(designs.Path() / "Room" / "3.jpg");
        const std::string twin = test::WritePicture(designs.Path() / "room" / "3.jpg");
        irr::video::ITexture* first = LoadTextureFile(Driver(), ownFirst ? own : twin);
        irr::video::ITexture* second = LoadTextureFile(Driver(), ownFirst ? twin : own);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        irr::video::ITexture* ownTexture = ownFirst ? first : second;
        irr::video::ITexture* twinTexture = ownFirst ? second : first;
        EXPECT_EQ(NameOf(ownTexture), own);
        EXPECT_EQ(NameOf(twinTexture), twin);
        EXPECT_EQ(LoadTextureFile(Driver(), own), ownTexture);
        EXPECT_EQ(LoadTextureFile(Driver(), twin), twinTexture);
        EXPECT_EQ(LoadTextureFile(Driver(), (designs.Path() / "Room" / "3.JPG").string()), ownTexture);
        Driver().removeAllTextures();
    }
}

// The picture of a path the driver holds is given again as it was; once the driver let it go,
// the file is read and checked again.
TEST_F(TextureFilesTest, AHeldPictureIsGivenAgainUntilTheDriverLetsItGo)
{
    const std::string path = test::WritePicture(folder.Path() / "floor.png");
    irr::video::ITexture* texture = LoadTextureFile(Driver(), path);
    ASSERT_NE(texture, nullptr);
    Driver().setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, false);
    EXPECT_EQ(LoadTextureFile(Driver(), path), texture);
    EXPECT_TRUE(Driver().getTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY));

    Driver().removeTexture(texture);
    std::ofstream(path) << "not a picture";
    EXPECT_EQ(LoadTextureFile(Driver(), path), nullptr);
}

TEST_F(TextureFilesTest, PalettePicturesAndMissingFilesGiveNone)
{
    const std::string palette = test::WritePicture(folder.Path() / "palette.png", QImage::Format_Indexed8);
    EXPECT_EQ(LoadTextureFile(Driver(), palette), nullptr);
    EXPECT_TRUE(IsReadableImageFile(palette));  // readable all the same: the format plays no part

    const std::string missing = (folder.Path() / "missing.jpg").string();
    EXPECT_EQ(LoadTextureFile(Driver(), missing), nullptr);
    EXPECT_FALSE(IsReadableImageFile(missing));
    const std::string notPicture = folder.Path() / "notes.png";
    std::ofstream(notPicture) << "not a picture";
    EXPECT_FALSE(IsReadableImageFile(notPicture));
}

TEST_F(TextureFilesTest, APictureThatIsAFifoIsRefusedAtOnce)
{
    for (const char* name : {"sky.jpg", "cut.tga"}) {
        SCOPED_TRACE(name);
        const tests::support::Fifo fifo(folder.Path() / name);
        tests::support::ExpectRefused(
            [&] { return LoadTextureFile(Driver(), fifo.Path().string()) != nullptr; }, fifo);
    }
    const tests::support::Fifo fifo(folder.Path() / "wood.png");
    tests::support::ExpectRefused([&] { return IsReadableImageFile(fifo.Path().string()); }, fifo);
}

TEST_F(TextureFilesTest, TgaPathsLoadAsTheyAre)
{
    const std::string path = test::WriteTga(folder.Path() / "CUT.TGA");
    irr::video::ITexture* texture = LoadTextureFile(Driver(), path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(NameOf(texture), path);
    EXPECT_TRUE(IsReadableImageFile((folder.Path() / "absent.tga").string()));
    EXPECT_FALSE(IsReadableImageFile(".tga"));  // ".tga" must stand after the first character
}

}  // namespace
