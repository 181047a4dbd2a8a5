// Pictures load as driver textures named by their lower-case path; only 24-bit and 32-bit
// colour pictures load unless the path is a .tga one; a .tga path counts as readable unopened;
// a FIFO is never opened.
#include "NullScene.h"
#include "PictureFiles.h"
#include "lib3d/scene/TextureFiles.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <ITexture.h>

#include <cctype>

namespace {

using namespace lib3d;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class TextureFilesTest : public test::NullScene {
protected:
    irr::video::IVideoDriver& Driver() const { return engine->Driver(); }
    tests::support::TempFolder folder;
};

TEST_F(TextureFilesTest, ColourPicturesLoadOnceUnderTheirLowerCasePath)
{
    const std::string path = test::WritePicture(folder.Path() / "Wood.PNG");
    Driver().setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, false);
    irr::video::ITexture* texture = LoadTextureFile(Driver(), path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(std::string(texture->getName().getPath().c_str()), Lower((folder.Path() / "wood.png").string()));
    EXPECT_TRUE(Driver().getTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY));
    // Another spelling of the same path finds the same texture.
    EXPECT_EQ(LoadTextureFile(Driver(), (folder.Path() / "WOOD.png").string()), texture);

    const std::string argb = test::WritePicture(folder.Path() / "glass.png", QImage::Format_ARGB32);
    EXPECT_NE(LoadTextureFile(Driver(), argb), nullptr);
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
    EXPECT_EQ(std::string(texture->getName().getPath().c_str()), Lower((folder.Path() / "cut.tga").string()));
    EXPECT_TRUE(IsReadableImageFile((folder.Path() / "absent.tga").string()));
    EXPECT_FALSE(IsReadableImageFile(".tga"));  // ".tga" must stand after the first character
}

}  // namespace
