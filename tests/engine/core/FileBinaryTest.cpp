/*
 * Exercises FileBinary, which reads a file from memory or from disk piece by piece, and whose
 * writes reach the target only when Close succeeds. Each test either opens a file that the fixture
 * has just written into a TempFolder, or writes one through a callback and reads the raw bytes
 * back. It then checks positions, counts, byte layouts and the FileError text. Seek clamps to the
 * file, numbers are little-endian, and strings start with a count byte that includes their closing
 * zero.
 */
#include "engine/core/FileBinary.h"

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogProbe.h"
#include "tests/support/QuietLog.h"
#include "tests/support/ScopedProgramFolder.h"
#include "tests/support/TempFolder.h"

#include <functional>

namespace {

using namespace Halvard;
using Testing::TempFolder;

class FileBinaryTest : public testing::Test {
protected:
    // The contents are written first because opening a missing file for reading throws. The name
    // is joined to the folder with a backslash, while error texts name the file by its native
    // path.
    std::unique_ptr<FileBinary> OpenRead(const std::string& name, const std::string& contents)
    {
        folder.WriteFile(name, contents);
        return std::make_unique<FileBinary>(&messages, folder.Internal() + "\\" + name, FileAccess::kRead);
    }

    // Close comes before the read-back because the target keeps its old contents, or stays absent,
    // until Close.
    std::string WrittenBytes(const std::string& name, const std::function<void(FileBinary&)>& write)
    {
        FileBinary file(&messages, folder.Internal() + "\\" + name, FileAccess::kWrite);
        write(file);
        file.Close();
        return folder.ReadFile(name);
    }

    bool Logged(const std::string& text) const { return Testing::LogProbe(messages).Contains(text); }

    TempFolder folder;
    Testing::QuietLog messages;
};

// Seek keeps the position within 0..size-1 and returns false whenever it had to clamp. Origin 0
// counts from the start, origin 1 back from the end, and origin 2 from the current position. With
// ten bytes, (1, 0) asks for 10 and lands on 9, (1, 11) asks for -1 and lands on 0, and (2, -4)
// from 9 gives 5.
TEST_F(FileBinaryTest, SeeksAreClampedToTheFile)
{
    auto file = OpenRead("ten.bin", "0123456789");
    EXPECT_FALSE(file->Seek(1, 0));
    EXPECT_EQ(file->GetPosition(), 9u);
    EXPECT_TRUE(file->Seek(1, 10));
    EXPECT_EQ(file->GetPosition(), 0u);
    EXPECT_FALSE(file->Seek(1, 11));
    EXPECT_EQ(file->GetPosition(), 0u);
    EXPECT_FALSE(file->Seek(0, 15));
    EXPECT_EQ(file->GetPosition(), 9u);
    EXPECT_TRUE(file->Seek(0, 9));
    EXPECT_TRUE(file->Seek(2, -4));
    EXPECT_EQ(file->GetPosition(), 5u);
    EXPECT_FALSE(file->Seek(2, -6));
    EXPECT_EQ(file->GetPosition(), 0u);
}

// With no bytes the only position is 0, so every other target clamps there and fails. A read sets
// the count to 0 instead of leaving the 7 it held.
TEST_F(FileBinaryTest, SeekingInAnEmptyFileKeepsPositionZero)
{
    auto file = OpenRead("empty.bin", "");
    EXPECT_TRUE(file->Seek(0, 0));
    EXPECT_FALSE(file->Seek(0, 5));
    EXPECT_EQ(file->GetPosition(), 0u);
    EXPECT_FALSE(file->Seek(1, 3));
    EXPECT_EQ(file->GetPosition(), 0u);
    u32 read = 7;
    char byte = 0;
    file->Read(&byte, 1, &read);
    EXPECT_EQ(read, 0u);
}

// From position 6 only 4 of the 10 bytes exist. With a count pointer the read copies them and
// reports 4; without one it throws. Either way the position ends at 10, one past the last byte,
// which Seek alone never reaches.
TEST_F(FileBinaryTest, ReadingPastTheEndCopiesWhatIsThereThenReportsOrThrows)
{
    auto file = OpenRead("ten.bin", "0123456789");
    file->Seek(0, 6);
    char buffer[10] = {};
    u32 read = 0;
    file->Read(buffer, 10, &read);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");

    file->Seek(0, 6);
    try {
        file->Read(buffer, 10);
        FAIL() << "a short read without a count must throw";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetText(), "Failed to read 10 bytes from \"" + folder.Native("ten.bin").string() + "\" file");
    }
    EXPECT_EQ(file->GetPosition(), 10u);
}

TEST_F(FileBinaryTest, NumbersAndStringsAreLittleEndianWithACountByte)
{
    // The sixteen bytes are a 32-bit value, then a count byte of 4 covering "ab", a zero and a
    // stray byte, then a count of 3 wide units covering a, b and the zero. The narrow read stops
    // at the zero yet consumes all 4 counted bytes, so the position ends at the size.
    auto file = OpenRead("data.bin", std::string("\x78\x56\x34\x12\x04" "ab\0z\x03" "a\0b\0\0\0", 16));
    EXPECT_EQ(file->ReadUInt(), 0x12345678u);
    std::string narrow;
    file->ReadString(narrow);
    EXPECT_EQ(narrow, "ab");
    std::wstring wide;
    file->ReadWideString(wide);
    EXPECT_EQ(wide, L"ab");
    EXPECT_EQ(file->GetPosition(), file->GetSize());
}

// WriteByte keeps only the low byte, so 0x1FF is written as 0xFF. 1.5f is the IEEE 754 pattern
// 0x3FC00000, stored low byte first.
TEST_F(FileBinaryTest, BytesNumbersAndFloatsAreWrittenLittleEndianAndReadBack)
{
    const std::string bytes = WrittenBytes("numbers.bin", [](FileBinary& file) {
        file.WriteByte(0x1FF);
        file.WriteUInt(0x12345678u);
        file.WriteFloat(1.5f);
    });
    EXPECT_EQ(bytes, std::string("\xFF\x78\x56\x34\x12\0\0\xC0\x3F", 9));
    auto file = OpenRead("again.bin", bytes);
    EXPECT_EQ(file->ReadByte(), 0xFFu);
    EXPECT_EQ(file->ReadUInt(), 0x12345678u);
    EXPECT_EQ(file->ReadFloat(), 1.5f);
}

// ReadCount reads a 32-bit count and accepts it only when count times entrySize fits in the eight
// bytes left. 2 x 4 = 8 fits, while 3 x 3 = 9 does not. The last two cases overflow 32 bits:
// 0x80000000 x 2 wraps to 0 and 0xFFFFFFFF x 16 to 0xFFFFFFF0, and both must still be refused.
TEST_F(FileBinaryTest, ACountIsTakenOnlyWhenItsEntriesFitInTheBytesLeft)
{
    struct Case {
        std::uint32_t count;
        std::uint32_t entrySize;
        bool fits;
    };
    // Eight bytes follow the count.
    const Case cases[] = {{0, 16, true},  {2, 4, true},          {1, 8, true},          {3, 3, false},
                          {1, 9, false}, {0x80000000u, 2, false}, {0xFFFFFFFFu, 16, false}};
    for (const Case& c : cases) {
        // The count is stored low byte first, followed by eight filler bytes.
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(c.count >> (8 * i));
        auto file = OpenRead("count.bin", bytes + std::string(8, 'x'));
        if (c.fits)
            EXPECT_EQ(file->ReadCount(c.entrySize), c.count);
        else
            EXPECT_THROW(file->ReadCount(c.entrySize), FileError) << c.count << " x " << c.entrySize;
    }
}

TEST_F(FileBinaryTest, WideStringsAreWrittenAsSixteenBitUnitsWithTheirZero)
{
    // The count byte counts 16-bit units including the closing zero, so "abc" gives 4 and the
    // empty string gives 1. In the third case the first character fits one unit, written 0x16
    // 0x04, and the character above 0xFFFF becomes the single unit 0xFFFD.
    EXPECT_EQ(WrittenBytes("abc.bin", [](FileBinary& file) { file.WriteWideString(L"abc"); }),
              std::string("\x04" "a\0b\0c\0\0\0", 9));
    EXPECT_EQ(WrittenBytes("empty.bin", [](FileBinary& file) { file.WriteWideString(L""); }),
              std::string("\x01\0\0", 3));
    EXPECT_EQ(WrittenBytes("wide.bin", [](FileBinary& file) { file.WriteWideString(L"\x0416\x1F600"); }),
              std::string("\x03\x16\x04\xFD\xFF\0\0", 7));
}

TEST_F(FileBinaryTest, AWideStringTooLongForItsCountIsCutTo254Characters)
{
    // A count byte tops out at 255 units and one of them is the zero, so 300 characters become 254
    // plus the zero: 1 + 2 x 255 = 511 bytes.
    const std::wstring name(300, L'x');
    WrittenBytes("long.bin", [&name](FileBinary& file) { file.WriteWideString(name); });
    FileBinary file(&messages, folder.Internal() + "\\long.bin", FileAccess::kRead);
    EXPECT_EQ(file.GetSize(), 1u + 2u * 255u);
    std::wstring read;
    file.ReadWideString(read);
    EXPECT_EQ(read, std::wstring(254, L'x'));
}

// Files up to kWholeReadLimit load into memory unless kStreamed is asked for; larger ones stream
// unless kWhole is asked for. The 'z' placed 5 bytes past the limit shows a streamed seek and read
// reach data beyond it.
TEST_F(FileBinaryTest, SmallFilesAreHeldInMemoryLargeOnesReadPiecewise)
{
    std::string large(9 * 1024 * 1024, 'a');
    large[FileBinary::kWholeReadLimit + 5] = 'z';
    auto piecewise = OpenRead("large.bin", large);
    EXPECT_FALSE(piecewise->IsInMemory());
    piecewise->Seek(0, static_cast<i32>(FileBinary::kWholeReadLimit + 5));
    char byte = 0;
    piecewise->Read(&byte, 1);
    EXPECT_EQ(byte, 'z');

    FileBinary whole(&messages, folder.Internal() + "\\large.bin", FileAccess::kRead, FileLoading::kWhole);
    EXPECT_TRUE(whole.IsInMemory());
    EXPECT_TRUE(OpenRead("small.bin", "abc")->IsInMemory());
    EXPECT_FALSE(FileBinary(&messages, folder.Internal() + "\\small.bin", FileAccess::kRead, FileLoading::kStreamed)
                     .IsInMemory());
}

TEST_F(FileBinaryTest, RelativeNamesLieBelowTheProgramFolderAndCaseIsIgnored)
{
    // With the program folder set to the temporary folder, a relative name is looked up below it
    // regardless of letter case. GetName returns the name as it was passed in.
    Testing::ScopedProgramFolder program(folder.Path());
    folder.WriteFile("Data\\Level.bin", "xy");
    FileBinary file(&messages, "data\\LEVEL.bin", FileAccess::kRead);
    EXPECT_EQ(file.GetSize(), 2u);
    EXPECT_EQ(file.GetName(), "data\\LEVEL.bin");
}

TEST_F(FileBinaryTest, AMissingFileCannotBeOpened)
{
    try {
        FileBinary file(&messages, folder.Internal() + "\\none.bin", FileAccess::kRead);
        FAIL() << "opening a missing file must throw";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetText(), "Failed to open \"" + folder.Native("none.bin").string() + "\" file");
    }
    // A write into a folder that does not exist throws as well, since FileBinary does not create
    // folders.
    EXPECT_THROW(FileBinary(&messages, folder.Internal() + "\\no\\such\\folder.bin", FileAccess::kWrite), FileError);
}

TEST_F(FileBinaryTest, WritingReplacesTheTargetOnlyOnClose)
{
    folder.WriteFile("save.bin", "old");
    // Until Close the bytes stay apart from the target: GetSize already counts 3 while the disk
    // still holds "old". 0x141 is written as its low byte, 'A', and any write after Close throws.
    FileBinary file(&messages, folder.Internal() + "\\save.bin", FileAccess::kWrite);
    file.WriteByte(0x141);
    file.Write("bc", 2);
    EXPECT_EQ(file.GetSize(), 3u);
    EXPECT_EQ(folder.ReadFile("save.bin"), "old");
    file.Close();
    EXPECT_EQ(folder.ReadFile("save.bin"), "Abc");
    EXPECT_THROW(file.Write("d", 1), FileError);
}

TEST_F(FileBinaryTest, AWriterDroppedBeforeCloseKeepsTheOldFileAndSaysSo)
{
    folder.WriteFile("save.bin", "old");
    // Leaving scope without Close, here through an exception, keeps the old contents and logs that
    // the file was not saved.
    try {
        FileBinary file(&messages, folder.Internal() + "\\save.bin", FileAccess::kWrite);
        file.Write("new", 3);
        throw FileError("interrupted");
    } catch (const FileError&) {
    }
    EXPECT_EQ(folder.ReadFile("save.bin"), "old");
    EXPECT_TRUE(Logged("\"" + folder.Native("save.bin").string() + "\" was not saved"));
}

TEST_F(FileBinaryTest, AWriteThatFailsMidwayThrowsAndKeepsTheOldFile)
{
    folder.WriteFile("save.bin", "old");
    const std::string block(64 * 1024, 'n');
    {
        // Files written here may not exceed 16 KiB, so the 64 KiB write fails in Write or in
        // Close. Whichever one throws, its text starts with "Failed to ", and the old contents
        // remain.
        Testing::FileSizeLimit limit(16 * 1024);
        FileBinary file(&messages, folder.Internal() + "\\save.bin", FileAccess::kWrite);
        try {
            file.Write(block.data(), static_cast<u32>(block.size()));
            file.Close();
            FAIL() << "the write beyond the limit must fail";
        } catch (const FileError& error) {
            EXPECT_EQ(error.GetText().rfind("Failed to ", 0), 0u);
        }
    }
    EXPECT_EQ(folder.ReadFile("save.bin"), "old");
}

} // namespace
