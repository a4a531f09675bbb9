/*
 * Tests for the WAV reader and for the silent reader used when a file cannot be read. The WAV
 * reader walks RIFF chunks in any order, skipping odd-size pads and format chunks that are too
 * short. It accepts only 8-bit or 16-bit PCM in one or two channels at 100 to 200000 a second. It
 * clips a data size to what the file holds and refuses bad headers with the messages compared here
 * through Ending.
 */
#include "engine/core/Error.h"
#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderWAV.h"
#include "tests/support/SoundTestBed.h"
#include "tools/SoundWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvard;
using namespace Testing;

namespace {

class SoundFileReaderWAVTest : public SoundTestBed {
protected:
    SoundFileReaderWAV Open(const std::string& bytes)
    {
        WriteSound("test.wav", bytes);
        // The reader is returned by value, so each test gets the one just opened on test.wav.
        return SoundFileReaderWAV(&messages, &files, "test.wav");
    }

    // The message the reader throws, or empty when it opens.
    std::string Refusal(const std::string& bytes)
    {
        WriteSound("test.wav", bytes);
        try {
            SoundFileReaderWAV reader(&messages, &files, "test.wav");
        } catch (const FileError& error) {
            // Only FileError is caught; any other exception escapes the test.
            return error.GetTextWithReason();
        }
        return "";
    }

    // Six 16-bit samples make 12 bytes, that is, 3 stereo frames.
    const std::string stereo = Tools::Pcm16({1, -1, 2, -2, 3, -3});
};

std::string Ending(const std::string& ending) { return "Failed to load \"data\\test.wav\" sound file - " + ending; }

} // namespace

TEST_F(SoundFileReaderWAVTest, StereoSixteenBitReportsTheFormatOfItsChunks)
{
    SoundFileReaderWAV reader = Open(Tools::MakeWav(2, 44100, 16, stereo));
    EXPECT_EQ(reader.GetChannels(), 2u);
    EXPECT_EQ(reader.GetBitsPerSample(), 16u);
    EXPECT_EQ(reader.GetSampleRate(), 44100u);
    EXPECT_EQ(reader.GetDataSize(), 12u);
    EXPECT_EQ(reader.GetDataPath(), "data\\test.wav");
}

TEST_F(SoundFileReaderWAVTest, DataComesOutAsStoredThenTheEndAndAgainAfterRewind)
{
    SoundFileReaderWAV reader = Open(Tools::MakeWav(2, 22050, 16, stereo));
    std::vector<u8> bytes(20, 0xEE);
    u32 count = 0;
    bool end = false;
    reader.Read(bytes.data(), 8, count, end);
    EXPECT_EQ(count, 8u);
    EXPECT_FALSE(end);
    reader.Read(bytes.data() + 8, 8, count, end);
    // Only 4 of the 12 bytes remain after the first 8, and the read that drains them also reports
    // the end.
    EXPECT_EQ(count, 4u);
    EXPECT_TRUE(end);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), stereo);
    reader.Rewind();
    reader.Read(bytes.data(), 2, count, end);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), stereo.substr(0, 2));
    // Asking for 0 bytes returns 0 and reports the end, here after only 2 of the 12 bytes were
    // read.
    reader.Read(bytes.data(), 0, count, end);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(end);
}

TEST_F(SoundFileReaderWAVTest, FormatChunkAfterTheDataChunkIsStillFound)
{
    // The data chunk comes before the format chunk, and the rate 11025 is still taken from the
    // format chunk.
    SoundFileReaderWAV reader = Open(Tools::MakeWav({{"data", stereo}, {"fmt ", Tools::FormatBody(1, 2, 11025, 16)}}));
    EXPECT_EQ(reader.GetSampleRate(), 11025u);
    EXPECT_EQ(reader.GetDataSize(), 12u);
}

TEST_F(SoundFileReaderWAVTest, ChunkOfOddSizeIsFollowedByItsPadByte)
{
    SoundFileReaderWAV reader =
        Open(Tools::MakeWav({{"LIST", "abc"}, {"fmt ", Tools::FormatBody(1, 1, 8000, 8)}, {"note", "x"}, {"data", "\x80\x81"}}));
    EXPECT_EQ(reader.GetSampleRate(), 8000u);
    EXPECT_EQ(reader.GetDataSize(), 2u);
}

TEST_F(SoundFileReaderWAVTest, ShortFormatChunkIsSkippedAndWithoutAnotherThereIsNone)
{
    // The first 14 bytes of a format body are too few to count as a format chunk.
    const std::string shortFormat = Tools::FormatBody(1, 2, 22050, 16).substr(0, 14);
    EXPECT_EQ(Refusal(Tools::MakeWav({{"fmt ", shortFormat}, {"data", stereo}})), Ending("no format chunk"));
    SoundFileReaderWAV reader =
        Open(Tools::MakeWav({{"fmt ", shortFormat}, {"fmt ", Tools::FormatBody(1, 1, 8000, 16)}, {"data", stereo}}));
    EXPECT_EQ(reader.GetChannels(), 1u);
}

TEST_F(SoundFileReaderWAVTest, OnlyEightOrSixteenBitPcmInOneOrTwoChannelsIsRead)
{
    EXPECT_EQ(Refusal(Tools::MakeWav(2, 22050, 24, stereo)), Ending("no format chunk"));
    EXPECT_EQ(Refusal(Tools::MakeWav(3, 22050, 16, stereo)), Ending("no format chunk"));
    EXPECT_EQ(Refusal(Tools::MakeWav(0, 22050, 16, stereo)), Ending("no format chunk"));
    // A first FormatBody field of 3 instead of 1 is refused the same way as a 24-bit depth or 3 or
    // 0 channels.
    EXPECT_EQ(Refusal(Tools::MakeWav({{"fmt ", Tools::FormatBody(3, 2, 22050, 16)}, {"data", stereo}})), Ending("no format chunk"));
    EXPECT_EQ(Refusal(Tools::MakeWav(1, 22050, 8, "\x80")), "");
}

// A rate the device does not play would make a buffer that plays nothing
// and names no file.
TEST_F(SoundFileReaderWAVTest, OnlyARateTheDevicePlaysIsRead)
{
    for (const u32 rate : {0u, 1u, 99u, 100u, 48000u, 200000u, 200001u, 4294967295u}) {
        SCOPED_TRACE(rate);
        const bool plays = rate >= 100 && rate <= 200000;
        const std::string refused =
            Ending("incorrect format (a rate of " + std::to_string(rate) + " a second, outside 100 to 200000)");
        EXPECT_EQ(Refusal(Tools::MakeWav(2, rate, 16, stereo)), plays ? "" : refused);
        EXPECT_EQ(Refusal(Tools::MakeWav(1, rate, 8, "\x80")), plays ? "" : refused);
    }
}

TEST_F(SoundFileReaderWAVTest, HeaderOtherThanRiffWaveIsRefused)
{
    std::string wave = Tools::MakeWav(2, 22050, 16, stereo);
    EXPECT_EQ(Refusal("RIFX" + wave.substr(4)), Ending("no RIFF header"));
    EXPECT_EQ(Refusal(wave.substr(0, 8) + "AVI " + wave.substr(12)), Ending("no RIFF header"));
    // A RIFF size of 0, like a file of only 4 bytes, counts as no header.
    EXPECT_EQ(Refusal("RIFF" + Tools::LittleEndian32(0) + wave.substr(8)), Ending("no RIFF header"));
    EXPECT_EQ(Refusal("RIFF"), Ending("no RIFF header"));
}

TEST_F(SoundFileReaderWAVTest, FileWithoutDataChunkIsRefused)
{
    EXPECT_EQ(Refusal(Tools::MakeWav({{"fmt ", Tools::FormatBody(1, 2, 22050, 16)}, {"LIST", "info"}})), Ending("no data chunk"));
}

TEST_F(SoundFileReaderWAVTest, ChunkSizeBeyondTheFileEndsTheSearch)
{
    std::string wave = Tools::MakeWav({{"junk", "abcd"}, {"fmt ", Tools::FormatBody(1, 2, 22050, 16)}, {"data", stereo}});
    // Offset 16 is the size field of the "junk" chunk, after the 12-byte RIFF header and the chunk
    // id; a size that runs past the file stops the search before the format chunk is reached.
    wave.replace(16, 4, Tools::LittleEndian32(0xFFFFFFF0));
    EXPECT_EQ(Refusal(wave), Ending("no format chunk"));
}

TEST_F(SoundFileReaderWAVTest, DataSizeClaimingMoreThanTheFileHoldsIsCutToWhatItHolds)
{
    std::string wave = Tools::MakeWav(2, 22050, 16, stereo);
    // The data chunk's size field sits 4 bytes before its 12 data bytes at the end, so it is at
    // size - 16; 0x7FFFFFFF is cut back to those 12 bytes.
    wave.replace(wave.size() - 16, 4, Tools::LittleEndian32(0x7FFFFFFF));
    SoundFileReaderWAV reader = Open(wave);
    EXPECT_EQ(reader.GetDataSize(), 12u);
}

TEST_F(SoundFileReaderWAVTest, MissingFileRaisesTheFileManagersError)
{
    EXPECT_THROW(SoundFileReaderWAV(&messages, &files, "absent.wav"), FileError);
}

TEST_F(SoundFileReaderWAVTest, SilentReaderGivesEightMiddleBytesThenTheEndAndAgainAfterRewind)
{
    SoundFileReaderEMP reader(&messages, &files);
    EXPECT_EQ(reader.GetDataSize(), 8u);
    EXPECT_EQ(reader.GetChannels(), 1u);
    EXPECT_EQ(reader.GetBitsPerSample(), 8u);
    EXPECT_EQ(reader.GetSampleRate(), 22050u);
    std::vector<u8> bytes(16, 0);
    u32 count = 0;
    bool end = false;
    reader.Read(bytes.data(), 16, count, end);
    EXPECT_EQ(count, 8u);
    EXPECT_TRUE(end);
    EXPECT_EQ(std::vector<u8>(bytes.begin(), bytes.begin() + 8), std::vector<u8>(8, 128));
    // Only 8 bytes were written, so the ninth keeps its 0.
    EXPECT_EQ(bytes[8], 0);
    reader.Read(bytes.data(), 16, count, end);
    EXPECT_EQ(count, 0u);
    reader.Rewind();
    // After Rewind, a read of 5 of the 8 bytes returns them without reporting the end.
    reader.Read(bytes.data(), 5, count, end);
    EXPECT_EQ(count, 5u);
    EXPECT_FALSE(end);
}
