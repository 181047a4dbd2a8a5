// stdio files open by path texts; text-mode reading delivers Windows text with LF line ends.
#include "platform/fs/StdioFile.h"

#include "platform/fs/ProgramFolder.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace platform::fs;
using tests::support::TempProgramFolder;

// Reads from the stream's present position until fread delivers nothing. An error ends the loop
// just as the end of the file does, so a failed read shows up as missing bytes in the caller's
// comparison.
std::string ReadAll(std::FILE* file)
{
    std::string bytes;
    char buffer[7];  // small, so reads cross CR LF pairs
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

TEST(StdioFile, TextReadingTurnsCrLfIntoLfAndBinaryReadingKeepsTheBytes)
{
    const TempProgramFolder prog;
    // Only a CR directly before an LF may vanish. The lone CR before "x" and the one that ends the
    // file, with nothing after it, have to survive.
    const std::string windowsText = "line1\r\nline2\rx\r\n\r\n床\r";
    prog.WriteBytes("\\Sects\\Line.TXT", windowsText);
    const std::string path = ProgramPath("\\sects\\line.txt");

    for (const char* mode : {"r", "rt"}) {
        SCOPED_TRACE(mode);
        FilePtr text = OpenFile(path, mode);
        ASSERT_TRUE(text);
        EXPECT_EQ(ReadAll(text.get()), "line1\nline2\rx\n\n床\r");
    }
    FilePtr binary = OpenFile(path, "rb");
    ASSERT_TRUE(binary);
    EXPECT_EQ(ReadAll(binary.get()), windowsText);
}

TEST(StdioFile, TextStreamLinesAndPositions)
{
    const TempProgramFolder prog;
    prog.WriteBytes("\\a.qvm", "first\r\nsecond\r\n");
    FilePtr file = OpenFile(ProgramPath("\\A.QVM"), "r");
    ASSERT_TRUE(file);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, file.get()), nullptr);
    EXPECT_STREQ(line, "first\n");
    // The position is taken after the first line and used again below, which proves that ftell and
    // fseek agree on a stream whose line ends are converted.
    const long second = std::ftell(file.get());
    ASSERT_EQ(std::fseek(file.get(), 0, SEEK_END), 0);
    // Positions count the delivered text: "first\n" and "second\n" make 6 + 7 = 13, while the file
    // on disk holds 15 bytes.
    EXPECT_EQ(std::ftell(file.get()), 13);
    ASSERT_EQ(std::fseek(file.get(), second, SEEK_SET), 0);
    ASSERT_NE(std::fgets(line, sizeof line, file.get()), nullptr);
    EXPECT_STREQ(line, "second\n");
    EXPECT_EQ(std::fgets(line, sizeof line, file.get()), nullptr);

    prog.WriteBytes("\\empty.txt", "");
    FilePtr empty = OpenFile(ProgramPath("\\empty.txt"), "r");
    ASSERT_TRUE(empty);
    // An empty file opens normally and is at its end with the first read.
    EXPECT_EQ(std::fgetc(empty.get()), EOF);
}

TEST(StdioFile, WritingFindsTheFolderWithoutCaseAndWritesLinesAsTheyAre)
{
    const TempProgramFolder prog;
    const auto existing = prog.WriteBytes("\\Render\\Render.QVR", "old");
    {
        // The folder is asked for in another case, but the file name is the exact one, so the
        // existing file is the one replaced. The block closes the stream, and so flushes it,
        // before the next open.
        FilePtr file = OpenFile(ProgramPath("\\render\\Render.QVR"), "w");
        ASSERT_TRUE(file);
        std::fputs("camera{}\n", file.get());
    }
    {
        FilePtr file = OpenFile(ProgramPath("\\render\\Render.QVR"), "ab");
        ASSERT_TRUE(file);
        std::fputs("light{}\n", file.get());
    }
    // Opened by the path of the first write, so the text must have gone into that very file and
    // not into a twin beside it.
    FilePtr back = OpenFile(existing.string(), "rb");
    ASSERT_TRUE(back);
    EXPECT_EQ(ReadAll(back.get()), "camera{}\nlight{}\n");
}

TEST(StdioFile, RefusesBadModesFoldersAndMissingPlaces)
{
    const TempProgramFolder prog;
    prog.WriteBytes("\\db\\product.cdb", "x");
    // The file exists, so only the mode can be the reason for the refusal.
    for (const char* mode : {"", "x", "rw", "rb+x", "br"}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(OpenFile(ProgramPath("\\db\\product.cdb"), mode));
    }
    EXPECT_TRUE(OpenFile(ProgramPath("\\db\\product.cdb"), "r+b"));
    EXPECT_FALSE(OpenFile(ProgramPath("\\db"), "rb"));
    EXPECT_FALSE(OpenFile(ProgramPath("\\db\\missing.cdb"), "r"));
    // Opening for writing creates a file but not the folder it belongs in.
    EXPECT_FALSE(OpenFile(ProgramPath("\\missing\\new.cdb"), "wb"));
}

TEST(StdioFile, WritingRefusesLinksFifosAndDevicesAndLeavesTheirTargets)
{
    const TempProgramFolder prog;
    const auto victim = prog.WriteBytes("\\elsewhere\\victim.txt", "kept");
    prog.MakeFolder("\\out");
    std::filesystem::create_symlink(victim, prog.OnDisk("\\out\\link.txt"));
    const tests::support::Fifo fifo(prog.OnDisk("\\out\\fifo.txt"));
    for (const char* mode : {"w", "wb", "a", "a+", "w+b"}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(OpenFile(ProgramPath("\\out\\link.txt"), mode));
        // Opening a FIFO for writing normally waits until a reader comes, so a missing refusal
        // could hang instead of failing; the helper gets the open as a function to run against the
        // FIFO.
        tests::support::ExpectRefused(
            [&] { return OpenFile(ProgramPath("\\out\\fifo.txt"), mode) != nullptr; }, fifo);
    }
    EXPECT_FALSE(OpenFile("/dev/null", "w"));
    // Read by its own path and not through the link: a "w" that had followed the link would have
    // emptied it.
    FilePtr back = OpenFile(victim.string(), "rb");
    ASSERT_TRUE(back);
    EXPECT_EQ(ReadAll(back.get()), "kept");
}

}  // namespace
