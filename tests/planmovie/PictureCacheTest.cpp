// The plan's pictures are read as bytes from regular files and then decoded: a picture is found
// whatever its name's extension says, a thumbnail written again is read again once forgotten,
// and a FIFO at a picture's name is refused, not waited on.
#include "planmovie/view/PictureCache.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using tests::support::TempProgramFolder;

std::string PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(PictureCacheTest, ReadsRegularFilesAndRefusesAFifo)
{
    const TempProgramFolder folder;
    folder.WriteBytes("\\temp\\plan.jpg", PngBytes(7, 5));
    planmovie::PictureCache cache;
    cache.SetProgramFolder(folder.Path().string());
    const QImage* thumbnail = cache.FindThumbnail("c:\\pictures\\plan.jpg");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->size(), QSize(7, 5));
    // The host writes a thumbnail again: the one kept is dropped and the new one read.
    folder.WriteBytes("\\temp\\plan.jpg", PngBytes(3, 2));
    EXPECT_EQ(cache.FindThumbnail("c:\\pictures\\plan.jpg")->size(), QSize(7, 5));
    cache.ForgetThumbnail("d:\\other\\plan.jpg");
    thumbnail = cache.FindThumbnail("c:\\pictures\\plan.jpg");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->size(), QSize(3, 2));

    const tests::support::Fifo fifo(folder.Path() / "temp" / "floor.jpg");
    tests::support::ExpectRefused([&] { return cache.Find(fifo.Path().string()) != nullptr; }, fifo);
}

}  // namespace
