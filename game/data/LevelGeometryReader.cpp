/*
 * Reads one level geometry file through a versioned file and checks it as it goes. The file holds
 * the key frame count and animation speed, then a table of texture names, then the blocks, and
 * after all blocks, for each block, two lists of block indices (supports and blocks above).
 * Textures come before blocks so each block's two texture indices can be resolved at once. The
 * index lists come after every block so each index can be checked against the full block count.
 * Once the file is closed, both lists are walked for loops. Every fault throws through Fail.
 */
#include "game/data/LevelGeometryReader.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/StringUtils.h"
#include "engine/render/AnimationControl.h"
#include "game/data/DataBounds.h"
#include "game_tools/VersionedFile.h"

namespace Tamrisk {

using namespace Halvard;

namespace {

// Given to the versioned file together with kVersion when it is opened.
constexpr const char* kMagic = "TKTKG";
constexpr const char* kTextureFolder = "game_objects\\blocks\\textures\\";
// Position and rotation quaternion.
constexpr u32 kKeyFrameSize = 7 * 4;
// Block indices and relation counts are stored as 16-bit values. With this, the least block size
// below comes to 1 + 4 + 4 + 4 + 12 + 1 + 28 + 4 = 58 bytes.
constexpr u32 kIndexSize = 2;
// The name's count byte, flags, two texture indices, scale, the animated
// flag, one key frame; then the two relation counts after all blocks.
constexpr u32 kLeastBlockSize = 1 + 4 + 4 + 4 + 3 * 4 + 1 + kKeyFrameSize + 2 * kIndexSize;

// Gives 0 rather than a wrapped unsigned difference when the position stands at or past the end.
u32 BytesLeft(const FileBinary& file)
{
    return file.GetPosition() < file.GetSize() ? file.GetSize() - file.GetPosition() : 0;
}

// Decodes as little-endian whatever the host's byte order.
u16 ReadShort(FileBinary& file)
{
    u8 bytes[2];
    file.Read(bytes, 2);
    return ReadLittleEndian16(bytes);
}

// Seven floats, kKeyFrameSize bytes: the position, then the quaternion in x, y, z, w order.
BlockKeyFrame ReadKeyFrame(FileBinary& file)
{
    BlockKeyFrame frame;
    frame.position = file.ReadVector3();
    frame.rotation.x = file.ReadFloat();
    frame.rotation.y = file.ReadFloat();
    frame.rotation.z = file.ReadFloat();
    frame.rotation.w = file.ReadFloat();
    return frame;
}

} // namespace

// The order of reads follows the file. keyFrameCount_ must be known before any block, since an
// animated block reads that many frames.
LevelGeometryReader::LevelGeometryReader(FileManager* files, const std::string& path) : path_(path)
{
    GameTools::VersionedFile versioned(files, kMagic, kVersion);
    versioned.Open(path, FileAccess::kRead);
    FileBinary& file = *versioned.GetFile();
    keyFrameCount_ = file.ReadUInt();
    // Zero would leave animated blocks with no key frame at all.
    if (keyFrameCount_ == 0)
        Fail("Incorrect key frame count 0");
    animationSpeed_ = AnimationControl::CheckSpeed(file.ReadFloat(), ErrorText("Incorrect animation speed"));
    ReadTextures(file);
    // Passing the least block size lets the count be weighed against the bytes left before blocks_
    // is sized from it.
    const u32 count = file.ReadCount(kLeastBlockSize);
    if (count > DataBounds::kMostLevelBlocks)
        Fail("Incorrect block count " + UIntToString(count) + ": more than " +
             UIntToString(DataBounds::kMostLevelBlocks) + " blocks");
    blocks_.reserve(count);
    for (u32 i = 0; i < count; ++i)
        ReadBlock(file);
    // Second pass over the file, in block order, once blocks_ is complete.
    for (Block& block : blocks_) {
        ReadRelations(file, block.supports);
        ReadRelations(file, block.above);
    }
    versioned.Close();
    // Works on memory only, so it runs after the file is closed.
    CheckStacks(&Block::supports, "supports");
    CheckStacks(&Block::above, "blocks above");
}

// Always throws, so callers may treat the rest of their line as unreachable after it.
void LevelGeometryReader::Fail(const std::string& what) const { throw FileError(ErrorText(what)); }

std::string LevelGeometryReader::ErrorText(const std::string& what) const
{
    return what + " in \"" + path_ + "\" file";
}

// An empty name stays empty and marks no texture. Any other name gets the texture folder in front,
// so "a.dds" becomes the folder path plus "a.dds".
void LevelGeometryReader::ReadTextures(FileBinary& file)
{
    // A name takes at least its count byte.
    const u32 count = file.ReadCount(1);
    textures_.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        std::string name;
        file.ReadString(name);
        textures_.push_back(name.empty() ? name : kTextureFolder + name);
    }
}

// Returns a reference into textures_, which the caller's assignment copies into the block.
const std::string& LevelGeometryReader::ReadTexture(FileBinary& file) const
{
    const u32 index = file.ReadUInt();
    if (index >= textures_.size())
        Fail("Incorrect texture index " + UIntToString(index) + " of " +
             UIntToString(static_cast<u32>(textures_.size())) + " textures");
    return textures_[index];
}

void LevelGeometryReader::ReadBlock(FileBinary& file)
{
    Block block;
    file.ReadString(block.name);
    // Names are lower-cased once here, so later lookups need not fold case.
    block.name = ToLower(block.name);
    block.flags = file.ReadUInt();
    block.texture = ReadTexture(file);
    block.opacityTexture = ReadTexture(file);
    block.scale = file.ReadVector3();
    // Any nonzero flag byte makes the block animated, with keyFrameCount_ frames. Otherwise the
    // block has a single fixed frame.
    const u32 frames = file.ReadByte() != 0 ? keyFrameCount_ : 1;
    // Widened to 64 bits because a u32 product can wrap. For example, 200000000 frames times 28
    // bytes is 5.6e9, which is beyond u32.
    if (static_cast<u64>(frames) * kKeyFrameSize > BytesLeft(file))
        Fail("Incorrect key frame count " + UIntToString(frames) + ": " + UIntToString(BytesLeft(file)) +
             " bytes left");
    block.keyFrames.reserve(frames);
    for (u32 i = 0; i < frames; ++i)
        block.keyFrames.push_back(ReadKeyFrame(file));
    blocks_.push_back(std::move(block));
}

void LevelGeometryReader::ReadRelations(FileBinary& file, std::vector<u16>& out) const
{
    // At most 65535 × 2 = 131070 bytes, so the u32 product cannot wrap.
    const u16 count = ReadShort(file);
    if (static_cast<u32>(count) * kIndexSize > BytesLeft(file))
        Fail("Incorrect count " + UIntToString(count) + ": " + UIntToString(BytesLeft(file)) + " bytes left");
    out.reserve(count);
    for (u16 i = 0; i < count; ++i) {
        const u16 index = ReadShort(file);
        // Checked against the whole block list, since all blocks are read by now. A block naming
        // itself passes here and is refused by CheckStacks.
        if (index >= blocks_.size())
            Fail("Incorrect block index " + UIntToString(index) + " of " +
                 UIntToString(static_cast<u32>(blocks_.size())) + " blocks");
        out.push_back(index);
    }
}

// Depth-first over the list's links without recursion, so that a deep but
// sound stack of many blocks costs no call stack: a link back to a block
// still on the path closes a loop.
void LevelGeometryReader::CheckStacks(std::vector<u16> Block::*list, const char* listName) const
{
    // kDone marks a block whose whole chain is known to be loop-free. Reaching it again is
    // skipped, so each block is entered once per list.
    enum : u8 { kUnseen, kOnPath, kDone };
    std::vector<u8> state(blocks_.size(), kUnseen);
    // Each entry: a block on the path and how many of its links were taken.
    std::vector<std::pair<u16, size_t>> path;
    // Every block is tried as a start, so groups not linked to one another are walked too.
    for (size_t start = 0; start < blocks_.size(); ++start) {
        if (state[start] != kUnseen)
            continue;
        state[start] = kOnPath;
        path.emplace_back(static_cast<u16>(start), 0);
        while (!path.empty()) {
            auto& [block, taken] = path.back();
            const std::vector<u16>& links = blocks_[block].*list;
            // All links of this block are followed: it leaves the path and is never walked again.
            if (taken == links.size()) {
                state[block] = kDone;
                path.pop_back();
                continue;
            }
            const u16 next = links[taken++];
            // For example, if block 0 lists 1 and block 1 lists 0, the path holds 0 and 1 when 1's
            // link to 0 is taken. This fails with "Block 0".
            if (state[next] == kOnPath)
                Fail("Block " + UIntToString(next) + " is among its own " + listName);
            if (state[next] == kUnseen) {
                state[next] = kOnPath;
                path.emplace_back(next, 0);
            }
        }
    }
}

} // namespace Tamrisk
