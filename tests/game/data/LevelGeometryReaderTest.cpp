/*
 * Tests the level geometry reader on files that the tool writer builds and the fake engine's
 * folder holds. A sound three-block file must read back whole, with its texture paths, supports,
 * blocks above and key frames. Truncated files, bad indices, support loops, non-finite speeds, too
 * many blocks, and counts larger than the bytes left must each throw a FileError whose text names
 * the file. Every broken case starts from Sound() and changes one thing, so each failure points at
 * one check.
 */
#include "game/data/LevelGeometryReader.h"

#include "engine/core/Error.h"
#include "game/data/DataBounds.h"
#include "tests/support/FakeEngine.h"
#include "tools/LevelGeometryWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using Halvard::FileError;
using Tamrisk::LevelGeometryReader;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr const char* kPath = "data\\levels_geometry\\01_02.tkg";
// The reader names the file as the data set does; a failed read, as the disk does.
const auto kNamesTheFile = ::testing::AnyOf(HasSubstr(kPath), HasSubstr("data/levels_geometry/01_02.tkg"));
// The first four header bytes hold the file's total size, as Truncated shows by writing there, so
// only cuts at least this long leave a header that can be rewritten.
constexpr std::size_t kHeaderSize = 13;

using Bytes = std::vector<std::uint8_t>;

// Every block is named brick and shows texture 1, the second of Sound's two names, with one key
// frame; callers supply only the links between blocks.
Tools::LevelBlock Block(std::vector<std::uint16_t> supports, std::vector<std::uint16_t> above)
{
    Tools::LevelBlock block;
    block.name = "brick";
    block.texture = 1;
    block.keyFrames.resize(1);
    block.supports = std::move(supports);
    block.above = std::move(above);
    return block;
}

// Three blocks: 0 stands on 1 and 2, which both stand on nothing; block 2
// moves along the level's two key frames.
Tools::LevelGeometry Sound()
{
    Tools::LevelGeometry geometry;
    geometry.keyFrameCount = 2;
    geometry.textures = {"", "brick.tga"};
    geometry.blocks = {Block({1, 2}, {}), Block({}, {0}), Block({}, {0})};
    // Only the animated block carries as many key frames as the level; the reader keeps one for
    // the others.
    geometry.blocks[2].animated = true;
    geometry.blocks[2].keyFrames.resize(2);
    return geometry;
}

// Writes the value little-endian over four bytes, so 0x10000000 becomes 00 00 00 10; at() throws
// instead of writing past the end.
void PutUInt(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// The header's total size follows the bytes, so that the body's own reading
// meets the fault.
Bytes Truncated(Bytes bytes, std::size_t length)
{
    bytes.resize(length);
    PutUInt(bytes, 0, static_cast<std::uint32_t>(length));
    return bytes;
}

class LevelGeometryFile : public ::testing::Test {
protected:
    LevelGeometryFile() { engine.Start(); }

    // The reader does its reading while it is constructed, so every fault in the bytes throws out
    // of this call, which ErrorOf relies on.
    LevelGeometryReader Read(const Bytes& bytes)
    {
        engine.folder.WriteFile(kPath, std::string(bytes.begin(), bytes.end()));
        return LevelGeometryReader(engine->GetFileManager(), kPath);
    }

    // The text of the FileError, or "" when the file was read.
    std::string ErrorOf(const Bytes& bytes)
    {
        try {
            Read(bytes);
        } catch (const FileError& error) {
            return error.GetText();
        }
        return "";
    }

    Testing::FakeEngine engine;
};

TEST_F(LevelGeometryFile, ASoundFileIsReadWhole)
{
    LevelGeometryReader reader = Read(Tools::BuildLevelGeometryFile(Sound()));
    EXPECT_EQ(reader.GetKeyFrameCount(), 2u);
    const auto& blocks = reader.GetBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].texture, "game_objects\\blocks\\textures\\brick.tga");
    // The opacity texture, left unset by Block, reads back as an empty path rather than a folder
    // name.
    EXPECT_EQ(blocks[0].opacityTexture, "");
    EXPECT_THAT(blocks[0].supports, ElementsAre(1, 2));
    EXPECT_THAT(blocks[2].above, ElementsAre(0));
    EXPECT_EQ(blocks[1].keyFrames.size(), 1u);
    EXPECT_EQ(blocks[2].keyFrames.size(), 2u);
}

TEST_F(LevelGeometryFile, EveryTruncationIsAFileErrorNamingTheFile)
{
    const Bytes sound = Tools::BuildLevelGeometryFile(Sound());
    // Every proper prefix, from no bytes up to one short of the whole, must fail; past the header,
    // the same cut is tried again with the size field matching it.
    for (std::size_t length = 0; length < sound.size(); ++length) {
        const Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THAT(ErrorOf(cut), kNamesTheFile) << length;
        if (length >= kHeaderSize) {
            EXPECT_THAT(ErrorOf(Truncated(sound, length)), kNamesTheFile) << length;
        }
    }
}

TEST_F(LevelGeometryFile, BadIndicesLoopsAndSpeedsAreFileErrorsNamingTheFile)
{
    using Edit = std::function<void(Tools::LevelGeometry&)>;
    // Sound has two textures and three blocks, so 2, 0xFFFFFFFF, 3 and 0xFFFF are out of range;
    // giving block 1 support 0, or block 0 block 2 above, closes a loop because 0 already stands
    // on 1 and 2.
    const std::pair<const char*, Edit> cases[] = {
        {"no key frame", [](auto& g) { g.keyFrameCount = 0; }},
        {"texture index", [](auto& g) { g.blocks[1].texture = 2; }},
        {"opacity texture index", [](auto& g) { g.blocks[2].opacityTexture = 0xFFFFFFFF; }},
        {"support index", [](auto& g) { g.blocks[0].supports = {1, 3}; }},
        {"above index", [](auto& g) { g.blocks[2].above = {0xFFFF}; }},
        {"standing on itself", [](auto& g) { g.blocks[1].supports = {1}; }},
        {"a loop of supports", [](auto& g) { g.blocks[1].supports = {0}; }},
        {"a loop of blocks above", [](auto& g) { g.blocks[0].above = {2}; }},
        {"above itself", [](auto& g) { g.blocks[2].above = {0, 2}; }},
        {"infinite animation speed", [](auto& g) { g.animationSpeed = std::numeric_limits<float>::infinity(); }},
        {"animation speed not a number", [](auto& g) { g.animationSpeed = std::numeric_limits<float>::quiet_NaN(); }},
        {"a block too many", [](auto& g) { g.blocks.resize(Tamrisk::DataBounds::kMostLevelBlocks + 1, g.blocks[1]); }},
    };
    for (const auto& [name, edit] : cases) {
        Tools::LevelGeometry geometry = Sound();
        edit(geometry);
        // These faults are found by the reader's own checks, so only the data set's backslash
        // spelling of the path, in its in-file form, is accepted.
        EXPECT_THAT(ErrorOf(Tools::BuildLevelGeometryFile(geometry)),
                    HasSubstr(std::string(" in \"") + kPath + "\" file"))
            << name;
    }
}

TEST_F(LevelGeometryFile, CountsBeyondTheBytesLeftAreFileErrorsNamingTheFile)
{
    const Bytes sound = Tools::BuildLevelGeometryFile(Sound());
    // Where the sound file keeps its counts: the texture names "" and
    // "brick.tga" take a count byte, their characters and a zero each.
    const std::size_t keyFrames = kHeaderSize;
    const std::size_t textures = keyFrames + 8;
    // Past the four-byte texture count, "" takes 2 bytes (count and zero) and "brick.tga" takes 11
    // (count, nine characters, zero).
    const std::size_t blocks = textures + 4 + 2 + 11;
    // Each count is far beyond the bytes behind it; 0x7FFFFFFF and 0xFFFFFFFF also test sizes near
    // the signed and unsigned limits.
    const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
        {"key frames", [](Bytes& b) { PutUInt(b, keyFrames, 0x10000000); }},
        {"textures", [](Bytes& b) { PutUInt(b, textures, 0xFFFFFFFF); }},
        {"blocks", [](Bytes& b) { PutUInt(b, blocks, 0x7FFFFFFF); }},
        // The last block's list of blocks above: its count, then one index.
        {"blocks above", [](Bytes& b) { b[b.size() - 4] = b[b.size() - 3] = 0xFF; }},
    };
    for (const auto& [name, patch] : cases) {
        Bytes bytes = sound;
        patch(bytes);
        EXPECT_THAT(ErrorOf(bytes), kNamesTheFile) << name;
    }
}

} // namespace
