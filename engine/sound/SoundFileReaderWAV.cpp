/*
 * Reads the PCM sound data of a RIFF WAVE file. The constructor checks the RIFF header, takes the
 * format from the first "fmt " chunk and finds the "data" chunk, leaving the file at the start of
 * that chunk's body. Read then hands out bytes of that body until the recorded size is used up,
 * and Rewind goes back to its start.
 */
#include "engine/sound/SoundFileReaderWAV.h"

#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Halvard {

namespace {

constexpr u32 kRiffHeaderSize = 12;
constexpr u32 kChunkHeaderSize = 8;
constexpr u32 kFormatSize = 16;
constexpr u32 kPcmTag = 1;
constexpr const char* kNoFormatChunk = " sound file - no format chunk";
// A rate the device does not play comes from a format chunk that is there,
// worded as the Ogg reader words the same refusal.
constexpr const char* kIncorrectFormat = " sound file - incorrect format";

} // namespace

SoundFileReaderWAV::SoundFileReaderWAV(MessageManager* messages, FileManager* files, const std::string& name)
    : SoundFileReader(messages, files, name)
{
    ReadRiffHeader();
    ReadFormatChunk();
    FindDataChunk();
}

void SoundFileReaderWAV::ReadRiffHeader()
{
    u8 header[kRiffHeaderSize];
    u32 count = 0;
    file_->Read(header, kRiffHeaderSize, &count);
    if (count < kRiffHeaderSize || std::memcmp(header, "RIFF", 4) != 0 || ReadLittleEndian32(header + 4) == 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        Fail(" sound file - no RIFF header");
}

// Walks the chunk headers that follow the RIFF header and stops at the first whose id matches and
// whose size is at least minSize. For example, a "LIST" chunk of size 25 at offset 12 moves the
// walk to 12 + 8 + 25 + 1 = 46. A found chunk leaves the file just past its header, which is where
// ReadFormatChunk reads from next.
bool SoundFileReaderWAV::FindChunk(const char* id, u32 minSize, Chunk& chunk)
{
    const u64 fileSize = file_->GetSize();
    u64 position = kRiffHeaderSize;
    while (position + kChunkHeaderSize <= fileSize) {
        file_->Seek(0, static_cast<i32>(position));
        u8 header[kChunkHeaderSize];
        file_->Read(header, kChunkHeaderSize);
        const u32 size = ReadLittleEndian32(header + 4);
        if (std::memcmp(header, id, 4) == 0 && size >= minSize) {
            chunk = {position + kChunkHeaderSize, size};
            return true;
        }
        // A chunk of odd size is followed by a pad byte.
        position += kChunkHeaderSize + static_cast<u64>(size) + (size & 1);
    }
    return false;
}

void SoundFileReaderWAV::ReadFormatChunk()
{
    Chunk chunk;
    // The format body must lie entirely within the file.
    if (!FindChunk("fmt ", kFormatSize, chunk) || chunk.bodyOffset + chunk.size > file_->GetSize())
        Fail(kNoFormatChunk);
    u8 format[kFormatSize];
    file_->Read(format, kFormatSize);
    const u32 tag = ReadLittleEndian16(format);
    channels_ = ReadLittleEndian16(format + 2);
    sampleRate_ = ReadLittleEndian32(format + 4);
    bitsPerSample_ = ReadLittleEndian16(format + 14);
    if (tag != kPcmTag || channels_ < 1 || channels_ > 2 || (bitsPerSample_ != 8 && bitsPerSample_ != 16))
        Fail(kNoFormatChunk);
    if (const std::optional<std::string> unplayable = UnplayableRate(sampleRate_))
        Fail(kIncorrectFormat, *unplayable);
}

void SoundFileReaderWAV::FindDataChunk()
{
    Chunk chunk;
    if (!FindChunk("data", 0, chunk))
        Fail(" sound file - no data chunk");
    dataOffset_ = static_cast<u32>(chunk.bodyOffset);
    // A size that claims more than the file holds would have the sound play
    // silence for as long as the claim.
    dataSize_ = std::min(chunk.size, file_->GetSize() - dataOffset_);
    // Read counts down from the clamped size, so the end is reported at the real end of the data.
    bytesRemaining_ = dataSize_;
    file_->Seek(0, static_cast<i32>(dataOffset_));
}

void SoundFileReaderWAV::Read(u8* destination, u32 count, u32& bytesRead, bool& end)
{
    bytesRead = 0;
    end = true;
    if (count == 0)
        return;
    // Asks for no more than what remains. With 100 bytes left and a count of 256, it reads 100 and
    // reports the end.
    const u32 wanted = std::min(count, bytesRemaining_);
    bytesRemaining_ -= wanted;
    if (wanted > 0)
        file_->Read(destination, wanted, &bytesRead);
    // A short read means the file ran out early, so nothing is left to read and the end is
    // reported.
    if (bytesRead < wanted)
        bytesRemaining_ = 0;
    end = bytesRemaining_ == 0;
}

void SoundFileReaderWAV::Rewind()
{
    bytesRemaining_ = dataSize_;
    file_->Seek(0, static_cast<i32>(dataOffset_));
}

} // namespace Halvard
