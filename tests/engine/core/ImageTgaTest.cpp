/*
 * Builds TGA files with Tools::TgaFile and checks how Image::Load decodes them: origin corners,
 * 8-, 16-, 24- and 32-bit pixels, run-length packets and colour maps, plus the refusals logged for
 * layouts it does not decode or files that end early. Header fills a Tools::TgaHeader whose type
 * and descriptor follow the TGA layout. Types 1, 2 and 3 are colour-mapped, true colour and grey,
 * and 9, 10 and 11 are their run-length forms. Descriptor bits 0 to 3 count alpha bits, bit 4
 * stores pixels right to left, and bit 5 stores rows top to bottom. The fixture base works on
 * "pic.tga", and Bytes gives the loaded pixels bottom row first in red, green, blue order.
 */
#include "engine/core/Image.h"

#include "tests/support/ImageFiles.h"
#include "tools/ImageWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Halvard;
using ::testing::ElementsAre;

namespace {

// Image type 10, run-length true colour.
constexpr u8 kRunLength = 10;
// Descriptor bit 5: rows are stored from the top.
constexpr u8 kTopLeft = 32;
// Descriptor low bits giving one alpha bit per pixel.
constexpr u8 kOneAlphaBit = 1;

// Type defaults to 2, uncompressed true colour, and descriptor to 0, bottom-left origin with no
// alpha bits.
Tools::TgaHeader Header(u16 width, u16 height, u8 depth, u8 type = 2, u8 descriptor = 0)
{
    Tools::TgaHeader header;
    header.width = width;
    header.height = height;
    header.depth = depth;
    header.imageType = type;
    header.descriptor = descriptor;
    return header;
}

class ImageTgaTest : public Testing::ImageFormatTest {
protected:
    ImageTgaTest() : ImageFormatTest("pic.tga") {}
};

} // namespace

TEST_F(ImageTgaTest, BottomLeftOriginKeepsTheFileRowsBottomUp)
{
    // Each file pixel is blue, green, red, so (3, 2, 1) loads as 1, 2, 3; the first row in the
    // file is the bottom row and stays first.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(1, 2, 24), {3, 2, 1, 6, 5, 4})));
    EXPECT_EQ(image.GetBitsPerPixel(), 24u);
    EXPECT_THAT(Bytes(), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(ImageTgaTest, TopLeftAndBottomLeftOriginsOfOnePictureLoadAlike)
{
    // With the top-left flag the file's first row (30, 40) is the top, so the loader puts the
    // second row (10, 20) first.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(2, 2, 8, 3, kTopLeft), {30, 40, 10, 20})));
    EXPECT_THAT(Bytes(), ElementsAre(10, 20, 30, 40));
    ASSERT_TRUE(Load(Tools::TgaFile(Header(2, 2, 8, 3), {10, 20, 30, 40})));
    EXPECT_THAT(Bytes(), ElementsAre(10, 20, 30, 40));
}

TEST_F(ImageTgaTest, SixteenBitPixelsWithOneAlphaBitWidenToThirtyTwoBits)
{
    // Little-endian 0x801F has the top (alpha) bit set and blue 31, and 0x7C00 has red 31 and
    // alpha clear; 5-bit channels scale by eight, so 31 becomes 248 and the alpha bit becomes 255
    // or 0.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(2, 1, 16, 2, kOneAlphaBit), {0x1F, 0x80, 0x00, 0x7C})));
    EXPECT_EQ(image.GetBitsPerPixel(), 32u);
    EXPECT_THAT(Bytes(), ElementsAre(0, 0, 248, 255, 248, 0, 0, 0));
}

TEST_F(ImageTgaTest, ThirtyTwoBitPixelsBecomeRedGreenBlueAlpha)
{
    // Blue, green, red, alpha (3, 2, 1, 4) is reordered to 1, 2, 3, 4.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(1, 1, 32), {3, 2, 1, 4})));
    EXPECT_THAT(Bytes(), ElementsAre(1, 2, 3, 4));
}

TEST_F(ImageTgaTest, IdentificationAndColourMapAreSkipped)
{
    // A grey picture with an identification string and a three-entry map it does not use; both
    // must be skipped to reach the one pixel.
    Tools::TgaHeader header = Header(1, 1, 8, 3);
    header.id = "made by a test";
    header.colorMapLength = 3;
    header.colorMapEntryBits = 24;
    ASSERT_TRUE(Load(Tools::TgaFile(header, {99})));
    EXPECT_THAT(Bytes(), ElementsAre(99));
}

TEST_F(ImageTgaTest, RunLengthPacketsRepeatAndCopyPixels)
{
    // Type 11 is run-length grey: 0x82 has the top bit set and repeats the next pixel 0x02 + 1 = 3
    // times, while 0x01 copies the next 2 pixels as they are.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(5, 1, 8, 11, kTopLeft), {0x82, 7, 0x01, 8, 9})));
    EXPECT_THAT(Bytes(), ElementsAre(7, 7, 7, 8, 9));
}

TEST_F(ImageTgaTest, RunLengthPacketRunningPastThePictureIsCut)
{
    // 0xFF is a run of 128 pixels, but only 3 fit in the picture, so the loader stops after 3
    // instead of overflowing.
    ASSERT_TRUE(Load(Tools::TgaFile(Header(3, 1, 24, kRunLength), {0xFF, 3, 2, 1})));
    EXPECT_THAT(Bytes(), ElementsAre(1, 2, 3, 1, 2, 3, 1, 2, 3));
}

TEST_F(ImageTgaTest, UnsupportedDepthIsRejected)
{
    // 15 bits per pixel is not a depth the true-colour loader takes.
    ExpectRejected(Tools::TgaFile(Header(1, 1, 15), {0, 0}), "Unsupported \"pic.tga\" file format");
}

TEST_F(ImageTgaTest, MissingPixelsAreIncorrect)
{
    // A 2 x 2 picture at 24 bits needs 12 bytes of pixels; 11 are given.
    ExpectRejected(Tools::TgaFile(Header(2, 2, 24), std::vector<u8>(11, 0)),
                   "Incorrect \"pic.tga\" file format (the file ends before its pixels do)!");
}

TEST_F(ImageTgaTest, RunLengthDataEndingEarlyIsIncorrect)
{
    const std::string refusal = "Incorrect \"pic.tga\" file format (the file ends before its pixels do)!";
    // A run of 2 covers only half of the 4 pixels before the data ends.
    ExpectRejected(Tools::TgaFile(Header(4, 1, 24, kRunLength), {0x81, 1, 2, 3}), refusal);
    // A raw packet of 4 pixels needs 12 bytes but only 5 follow.
    ExpectRejected(Tools::TgaFile(Header(4, 1, 24, kRunLength), {0x03, 1, 2, 3, 4, 5}), refusal);
}

TEST_F(ImageTgaTest, RunLengthSizeBeyondWhatTheDataCanHoldIsIncorrect)
{
    // One run-length packet cannot fill 65535 x 65535 pixels of 4 bytes; only the prefix of the
    // refusal is checked.
    ExpectRejected(Tools::TgaFile(Header(65535, 65535, 32, kRunLength), {0xFF, 1, 2, 3, 4}),
                   "Incorrect \"pic.tga\" file format");
}

TEST_F(ImageTgaTest, ZeroSizeOrSkipPastTheEndIsIncorrect)
{
    ExpectRejected(Tools::TgaFile(Header(0, 1, 8, 3), {}), "Incorrect \"pic.tga\" file format (0 x 1 pixels)!");
    Tools::TgaHeader header = Header(1, 1, 8, 3);
    // 1000 map entries of 3 bytes need 3000 bytes to skip, but the file is cut to 100 bytes.
    header.colorMapLength = 1000;
    header.colorMapEntryBits = 24;
    ExpectRejected(Tools::TgaFile(header, {1}).substr(0, 100),
                   "Incorrect \"pic.tga\" file format (the file ends before its colour map does)!");
}

TEST_F(ImageTgaTest, ShortHeaderLogsTheReadError)
{
    // A TGA header is 18 bytes, so a 10-byte file fails on the first read.
    ExpectRejected(std::string(10, '\0'), "Failed to read 18 bytes");
}

// A 2 x 2 grey picture, bottom row 10, 20, stored from each corner.
TEST_F(ImageTgaTest, EveryOriginCornerGivesTheSamePicture)
{
    // Bit 4 (16) stores pixels right to left and bit 5 (32) stores rows top to bottom, so the four
    // descriptors cover the four corners.
    const struct {
        const char* corner;
        u8 descriptor;
        std::vector<u8> pixels;
    } cases[] = {
        {"bottom left", 0, {10, 20, 30, 40}},
        {"bottom right", 16, {20, 10, 40, 30}},
        {"top left", 32, {30, 40, 10, 20}},
        {"top right", 48, {40, 30, 20, 10}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.corner);
        ASSERT_TRUE(Load(Tools::TgaFile(Header(2, 2, 8, 3, test.descriptor), test.pixels)));
        EXPECT_THAT(Bytes(), ElementsAre(10, 20, 30, 40));
        // A single 24-bit row where only the right-to-left bit changes the file's order: with it
        // the pixel (4, 5, 6) comes first.
        ASSERT_TRUE(Load(Tools::TgaFile(Header(2, 1, 24, 2, test.descriptor),
                                        test.descriptor & 16 ? std::vector<u8>{6, 5, 4, 3, 2, 1}
                                                             : std::vector<u8>{3, 2, 1, 6, 5, 4})));
        EXPECT_THAT(Bytes(), ElementsAre(1, 2, 3, 4, 5, 6));
    }
}

TEST_F(ImageTgaTest, SixteenBitGreyIsGreyAndAlpha)
{
    for (const u8 type : {u8{3}, u8{11}}) {
        SCOPED_TRACE(int{type});
        const std::vector<u8> data =
            type == 3 ? std::vector<u8>{100, 200, 50, 0, 7, 255} : std::vector<u8>{0x02, 100, 200, 50, 0, 7, 255};
        ASSERT_TRUE(Load(Tools::TgaFile(Header(3, 1, 16, type), data)));
        EXPECT_EQ(image.GetBitsPerPixel(), 32u);
        // Grey 100 with alpha 200 widens to red, green and blue 100 with alpha 200.
        EXPECT_THAT(Bytes(), ElementsAre(100, 100, 100, 200, 50, 50, 50, 0, 7, 7, 7, 255));
    }
}

TEST_F(ImageTgaTest, ColourMappedPixelsTakeTheirMapEntries)
{
    Tools::TgaHeader header = Header(3, 1, 8, 1);
    header.colorMapLength = 3;
    header.colorMapEntryBits = 24;
    header.colorMap = {3, 2, 1, 6, 5, 4, 9, 8, 7};
    // Indices 2, 0 and 1 pick map entries stored blue, green, red, so entry 2 (9, 8, 7) loads
    // first as 7, 8, 9.
    ASSERT_TRUE(Load(Tools::TgaFile(header, {2, 0, 1})));
    EXPECT_EQ(image.GetBitsPerPixel(), 24u);
    EXPECT_THAT(Bytes(), ElementsAre(7, 8, 9, 1, 2, 3, 4, 5, 6));

    // Run-length encoded, 32-bit entries, the map starting at index 5.
    header = Header(3, 1, 8, 9, kTopLeft);
    header.id = "id";
    header.colorMapFirst = 5;
    header.colorMapLength = 2;
    header.colorMapEntryBits = 32;
    header.colorMap = {3, 2, 1, 4, 7, 6, 5, 8};
    // Indices count from colorMapFirst 5: 0x81 repeats index 6 (stored 7, 6, 5, 8) twice, then the
    // raw packet 0x00 gives index 5 once.
    ASSERT_TRUE(Load(Tools::TgaFile(header, {0x81, 6, 0x00, 5})));
    EXPECT_EQ(image.GetBitsPerPixel(), 32u);
    EXPECT_THAT(Bytes(), ElementsAre(5, 6, 7, 8, 5, 6, 7, 8, 1, 2, 3, 4));
}

TEST_F(ImageTgaTest, LayoutsNotDecodedAreRefusedNamingTheFile)
{
    // Two pixels of index 1 for 8-bit indices, or two 16-bit values for 16-bit indices, after a
    // two-entry map starting at first.
    const auto mapped = [](u8 depth, u8 entryBits, u16 first) {
        Tools::TgaHeader header = Header(2, 1, depth, 1);
        header.colorMapFirst = first;
        header.colorMapLength = 2;
        header.colorMapEntryBits = entryBits;
        return Tools::TgaFile(header, std::vector<u8>(2 * depth / 8, 1));
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"16-bit map entries", mapped(8, 16, 0), "Unsupported \"pic.tga\" file format!"},
        {"15-bit map entries", mapped(8, 15, 0), "Unsupported \"pic.tga\" file format!"},
        {"16-bit indices", mapped(16, 24, 0), "Unsupported \"pic.tga\" file format!"},
        {"index below the map", mapped(8, 24, 2),
         "Incorrect \"pic.tga\" file format (a colour index outside the colour map)!"},
        {"index past the map", mapped(8, 24, 0).substr(0, 24) + std::string{'\0', '\2'},
         "Incorrect \"pic.tga\" file format (a colour index outside the colour map)!"},
        {"no image data", Tools::TgaFile(Header(1, 1, 8, 0), {1}), "Unsupported \"pic.tga\" file format!"},
        {"Huffman coded", Tools::TgaFile(Header(1, 1, 8, 32), {1}), "Unsupported \"pic.tga\" file format!"},
        {"wider than 2048", Tools::TgaFile(Header(2049, 1, 8, 3), std::vector<u8>(2049, 1)),
         "Incorrect \"pic.tga\" file format (2049 x 1 pixels, more than 2048 a side)!"},
        {"higher than 2048", Tools::TgaFile(Header(1, 2049, 8, 3), std::vector<u8>(2049, 1)),
         "Incorrect \"pic.tga\" file format (1 x 2049 pixels, more than 2048 a side)!"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectRejected(test.bytes, test.refusal);
    }
}

namespace {

// A 24-bit true-colour picture of 2 x 1 pixels, (1, 2, 3) and (4, 5, 6),
// after a colour map of three entries of the given size that it does not use.
std::string TrueColourAfterAMap(u8 entryBits, u8 type = 2)
{
    Tools::TgaHeader header = Header(2, 1, 24, type);
    header.colorMapLength = 3;
    header.colorMapEntryBits = entryBits;
    // Entries take (entryBits + 7) / 8 bytes, so 15-bit entries take 2 bytes each and the map is 6
    // bytes the loader must skip.
    header.colorMap = std::vector<u8>(3 * ((entryBits + 7) / 8), 0x5A);
    const std::vector<u8> pixels = {3, 2, 1, 6, 5, 4};
    // A raw packet, 0x01 for two pixels, holding the same two pixels.
    const std::vector<u8> packets = {0x01, 3, 2, 1, 6, 5, 4};
    return Tools::TgaFile(header, type == kRunLength ? packets : pixels);
}

// Two pixels of the one entry of a 32-bit colour map, (1, 2, 3, alpha).
std::string MappedOfAlpha(u8 alpha)
{
    Tools::TgaHeader header = Header(2, 1, 8, 1);
    header.colorMapLength = 1;
    header.colorMapEntryBits = 32;
    // One entry stored blue, green, red, alpha, used by both pixels.
    header.colorMap = {3, 2, 1, alpha};
    return Tools::TgaFile(header, {0, 0});
}

} // namespace

// Headers that other programs write for pictures the reader takes: each
// loads with the pixels the file holds.
TEST_F(ImageTgaTest, PicturesLoadWithThePixelsTheFileHolds)
{
    const struct {
        const char* name;
        std::string bytes;
        std::vector<u8> pixels;
    } cases[] = {
        {"16 bits, no alpha bits: opaque", Tools::TgaFile(Header(2, 1, 16), {0x1F, 0x80, 0x00, 0x7C}),
         {0, 0, 248, 255, 248, 0, 0, 255}},
        {"16 bits, run-length, no alpha bits: opaque",
         Tools::TgaFile(Header(2, 1, 16, kRunLength), {0x81, 0x00, 0x7C}), {248, 0, 0, 255, 248, 0, 0, 255}},
        {"16 bits, one alpha bit: the top bit",
         Tools::TgaFile(Header(2, 1, 16, 2, kOneAlphaBit), {0x00, 0x7C, 0x00, 0xFC}), {248, 0, 0, 0, 248, 0, 0, 255}},
        {"after a 15-bit map", TrueColourAfterAMap(15), {1, 2, 3, 4, 5, 6}},
        {"after a 16-bit map", TrueColourAfterAMap(16), {1, 2, 3, 4, 5, 6}},
        {"run-length after a 15-bit map", TrueColourAfterAMap(15, kRunLength), {1, 2, 3, 4, 5, 6}},
        {"after a 24-bit map", TrueColourAfterAMap(24), {1, 2, 3, 4, 5, 6}},
        {"32 bits, no alpha bits, fourth byte 0: opaque", Tools::TgaFile(Header(2, 1, 32), {3, 2, 1, 0, 6, 5, 4, 0}),
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"32 bits, no alpha bits, a fourth byte not 0: alpha",
         Tools::TgaFile(Header(2, 1, 32), {3, 2, 1, 0, 6, 5, 4, 9}), {1, 2, 3, 0, 4, 5, 6, 9}},
        {"32 bits, eight alpha bits, alpha 0", Tools::TgaFile(Header(2, 1, 32, 2, 8), {3, 2, 1, 0, 6, 5, 4, 0}),
         {1, 2, 3, 0, 4, 5, 6, 0}},
        {"32 bits, run-length, no alpha bits, fourth byte 0: opaque",
         Tools::TgaFile(Header(2, 1, 32, kRunLength), {0x81, 3, 2, 1, 0}), {1, 2, 3, 255, 1, 2, 3, 255}},
        {"32-bit map entries, no alpha bits, fourth byte 0: opaque", MappedOfAlpha(0), {1, 2, 3, 255, 1, 2, 3, 255}},
        {"32-bit map entries, no alpha bits, a fourth byte not 0: alpha", MappedOfAlpha(7), {1, 2, 3, 7, 1, 2, 3, 7}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The log is printed on failure, so a refused case shows its reason.
        ASSERT_TRUE(Load(test.bytes)) << folder.LogText();
        EXPECT_EQ(Bytes(), test.pixels);
    }
}

// Pixel sizes no picture of the type is written with: reading them as the
// type's would show their bytes as garbage.
TEST_F(ImageTgaTest, PixelSizesTheTypeCannotHoldAreIncorrect)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"true colour of 8 bits", Tools::TgaFile(Header(2, 1, 8), {7, 7}), "true-colour pixels of 8 bits"},
        {"run-length true colour of 8 bits", Tools::TgaFile(Header(2, 1, 8, kRunLength), {0x81, 7}),
         "true-colour pixels of 8 bits"},
        {"grey of 24 bits", Tools::TgaFile(Header(2, 1, 24, 3), {1, 2, 3, 4, 5, 6}), "grey pixels of 24 bits"},
        {"run-length grey of 24 bits", Tools::TgaFile(Header(2, 1, 24, 11), {0x81, 1, 2, 3}), "grey pixels of 24 bits"},
        {"grey of 32 bits", Tools::TgaFile(Header(1, 1, 32, 3), {1, 2, 3, 4}), "grey pixels of 32 bits"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectRejected(test.bytes, "Incorrect \"pic.tga\" file format (" + std::string(test.reason) + ")!");
    }
}
