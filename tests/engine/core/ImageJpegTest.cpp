/*
 * Writes small JPEG pictures with Tools::JpegFile into an in-memory folder, loads them through
 * Image::Load, and checks the loaded sizes, depths and pixel values. The fixture writes the bytes
 * under a name, loads them, and reads pixels straight from GetData using the width and bytes per
 * pixel. ExpectRejected checks that a refused load leaves the image empty and logs the "Incorrect"
 * message. Several tests damage a written file at its SOF0 frame header or its scan data to force
 * a refusal.
 */
#include "engine/core/Image.h"

#include "tests/support/ImageFiles.h"
#include "tools/ImageWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Halvard;
using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

// 16 x 16, the top half red and the bottom half blue.
std::string RedOverBlue()
{
    // Rows run from y = 0 down, three bytes per pixel in red, green, blue order, so the first
    // eight rows written are the red ones.
    std::vector<u8> rows;
    for (u32 y = 0; y < 16; ++y) {
        for (u32 x = 0; x < 16; ++x) {
            const bool top = y < 8;
            rows.insert(rows.end(), {u8(top ? 255 : 0), 0, u8(top ? 0 : 255)});
        }
    }
    return Tools::JpegFile(16, 16, 3, rows);
}

class ImageJpegTest : public ::testing::Test {
protected:
    bool Load(const std::string& bytes, const std::string& name = "pic.jpg")
    {
        folder.Write(name, bytes);
        return image.Load(&folder.Log(), &folder.Files(), name);
    }

    // JPEG compression is lossy, so each channel may differ from the expected value by up to 4;
    // expected gives as many leading channels as the test wants checked.
    void ExpectNear(u32 x, u32 y, std::initializer_list<int> expected) const
    {
        const u32 bytes = image.GetBitsPerPixel() / 8;
        // The pixel at (x, y) sits (y * width + x) * bytes into the data, as in a 16-pixel-wide
        // RGB picture where (3, 15) starts at (15 * 16 + 3) * 3 = 729.
        const u8* pixel = image.GetData() + (y * image.GetWidth() + x) * bytes;
        u32 channel = 0;
        for (int value : expected)
            EXPECT_LE(std::abs(pixel[channel++] - value), 4) << "pixel " << x << ", " << y;
    }

    // Checks only the shared prefix of the refusal; callers that care about the reason match the
    // rest of the log themselves.
    void ExpectRejected(const std::string& bytes)
    {
        EXPECT_FALSE(Load(bytes));
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_THAT(folder.LogText(), HasSubstr("Incorrect \"pic.jpg\" file format"));
    }

    Testing::ImageFolder folder;
    Image image;
};

} // namespace

TEST_F(ImageJpegTest, ColourPictureLoadsBottomRowFirst)
{
    ASSERT_TRUE(Load(RedOverBlue()));
    EXPECT_EQ(image.GetWidth(), 16u);
    EXPECT_EQ(image.GetHeight(), 16u);
    EXPECT_EQ(image.GetBitsPerPixel(), 24u);
    // Row 0 of the loaded data is blue, which was the bottom half of the picture as written, so
    // the loader stores the bottom row first.
    ExpectNear(3, 0, {0, 0, 255});
    ExpectNear(3, 15, {255, 0, 0});
}

TEST_F(ImageJpegTest, GreyPictureLoadsAsEightBits)
{
    // An 8 x 8 single-channel picture, every byte 200, which must load as 8 bits per pixel rather
    // than being widened.
    std::vector<u8> rows(8 * 8, 200);
    ASSERT_TRUE(Load(Tools::JpegFile(8, 8, 1, rows)));
    EXPECT_EQ(image.GetBitsPerPixel(), 8u);
    ExpectNear(4, 4, {200});
}

TEST_F(ImageJpegTest, BothExtensionsInAnyCaseReachTheJpegLoader)
{
    // Upper-case ".JPEG" and lower-case ".jpg" must both be picked up as JPEG.
    EXPECT_TRUE(Load(RedOverBlue(), "PIC.JPEG"));
    EXPECT_TRUE(Load(RedOverBlue(), "pic.jpg"));
}

TEST_F(ImageJpegTest, PictureLargerThanTheReadBufferLoads)
{
    std::vector<u8> rows(128 * 96 * 3);
    // Varied bytes keep the compressed file large; a flat picture would compress below 4096 bytes
    // and never make the reader refill.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<u8>(i * 7919 % 251);
    const std::string bytes = Tools::JpegFile(128, 96, 3, rows);
    // Guards the premise: if the encoded file fit in 4096 bytes, the test would not exercise more
    // than one read.
    ASSERT_GT(bytes.size(), 4096u);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(image.GetWidth(), 128u);
}

namespace {

std::vector<u8> Noise(std::size_t count)
{
    std::vector<u8> rows(count);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<u8>(i * 31 % 256);
    return rows;
}

} // namespace

// The library reads on past damaged or missing data, leaving what it lacks
// grey, and past any number of scans. The log says which, in the library's
// own words for the damage.
TEST_F(ImageJpegTest, DamagedDataAndScansPastTheBoundAreRejected)
{
    const std::string whole = Tools::JpegFile(64, 64, 3, Noise(64 * 64 * 3));
    // The SOF0 marker starts the frame header and the SOS marker starts the scan; offsets from
    // them address the header fields and the compressed data.
    const std::size_t frame = whole.find("\xFF\xC0");
    const std::size_t data = whole.find("\xFF\xDA");
    ASSERT_NE(data, std::string::npos);
    // Halfway between the start of the scan and the end of the file, so the cuts below land inside
    // the compressed data.
    const std::size_t middle = (data + whole.size()) / 2;
    std::string claimsMore = whole;
    // In SOF0, after the marker, the two-byte length and the precision byte, height and width
    // follow at offsets 5 and 7; writing 0x0800 to both claims 2048 x 2048 over data encoded for
    // 64 x 64.
    claimsMore.replace(frame + 5, 4, std::string("\x08\x00\x08\x00", 4));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut", whole.substr(0, whole.size() / 2), "Premature end of input file"},
        {"cut, then its end marker", whole.substr(0, middle) + "\xFF\xD9",
         "Corrupt JPEG data: premature end of data segment"},
        {"a stray marker in its data", whole.substr(0, middle) + "\xFF\xD0" + whole.substr(middle),
         "Corrupt JPEG data: premature end of data segment"},
        {"a header of 2048 x 2048 over 64 x 64 data", claimsMore, "Corrupt JPEG data: premature end of data segment"},
        {"101 scans", Tools::JpegFile(16, 16, 3, Noise(16 * 16 * 3), 100, 101), "more than 100 scans"},
        {"2049 pixels high", Tools::JpegFile(1, 2049, 1, Noise(2049)), "1 x 2049 pixels, more than 2048 a side"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectRejected(test.bytes);
        // EndsWith pins the reason to the last refusal logged, so each case's message must close
        // the log.
        EXPECT_THAT(folder.LogText(),
                    EndsWith("Incorrect \"pic.jpg\" file format (" + std::string(test.reason) + ")!\n\n"));
    }
}

TEST_F(ImageJpegTest, ProgressivePicturesUpToTheBoundOfScansLoad)
{
    // One scan count at or under the bound of 100 and one exactly at it must both load, mirroring
    // the 101-scan refusal above.
    ASSERT_TRUE(Load(Tools::JpegFile(8, 8, 1, std::vector<u8>(8 * 8, 200), 100, 64)));
    ExpectNear(4, 4, {200});
    ASSERT_TRUE(Load(Tools::JpegFile(16, 16, 3, Noise(16 * 16 * 3), 100, 100)));
}

TEST_F(ImageJpegTest, CorruptHeaderReturnsToTheLoader)
{
    std::string bytes = RedOverBlue();
    // Bytes 0 and 1, the start-of-image marker, are kept so the header parsing begins and then
    // fails on bytes 2 to 199, all set to 0xA5.
    for (std::size_t i = 2; i < 200 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    ExpectRejected(bytes);
}

TEST_F(ImageJpegTest, FileThatIsNoJpegAtAllIsRejected)
{
    ExpectRejected("this is plain text, not a picture");
    // An empty file must be refused with the same message as text that is not a JPEG.
    ExpectRejected("");
}

TEST_F(ImageJpegTest, ZeroHeightInTheFrameHeaderIsRejected)
{
    std::string bytes = RedOverBlue();
    const std::size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Offsets 5 and 6 are the two bytes of the frame height, so this sets it to 0 and leaves the
    // width at 16.
    bytes[frame + 5] = 0;
    bytes[frame + 6] = 0;
    ExpectRejected(bytes);
}
