// The material dialog's preview picture is read as bytes from a regular file and then decoded: a
// FIFO at the texture's name is refused, not waited on.
#include "lib3d/dialogs/PicturePreview.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using tests::support::TempProgramFolder;

TEST(MaterialPreviewTest, ReadsRegularFilesAndRefusesAFifo)
{
    const TempProgramFolder folder;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::filesystem::path wood = folder.WriteBytes("\\textures\\wood.jpg", bytes.toStdString());
    EXPECT_EQ(lib3d::LoadPreviewPicture(wood.string(), nullptr).size(), QSize(6, 4));

    const tests::support::Fifo fifo(folder.Path() / "textures" / "oak.jpg");
    tests::support::ExpectRefused(
        [&] { return !lib3d::LoadPreviewPicture(fifo.Path().string(), nullptr).isNull(); }, fifo);
}

}  // namespace
