/*
 * Brings one sound file into the device, either whole or as a stream of chunks. Fill takes the
 * format from the file's reader, or from a source buffer, before CreateBuffer runs. A small file
 * is read as one chunk, after which the reader and the staging bytes are dropped. A file larger
 * than kStreamSize keeps its reader. Starting playback from stopped refills the ring of
 * kStreamChunks chunks from the start, and each Update reads the chunks that have played again.
 */
#include "engine/sound/SoundBuffer.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"

#include <algorithm>

namespace Halvard {

// The name is lowered here, so the extension tests in OpenReader see lower case.
SoundBuffer::SoundBuffer(MessageManager* messages, FileManager* files, const std::string& name)
    : messages_(messages), files_(files), name_(ToLower(name))
{
}

SoundBuffer::~SoundBuffer() = default;

void SoundBuffer::Close() { reader_.reset(); }

void SoundBuffer::Fill(const SoundBuffer* source)
{
    Open(source);
    CreateBuffer(source);
    // A buffer filled from a source reads no file: Open has copied the format and turned streaming
    // off.
    if (source != nullptr)
        return;
    // A stream reads nothing yet; its chunks are read when SetStreamState moves it from stopped to
    // playing.
    if (streaming_) {
        looping_ = false;
        streamState_ = kStreamStopped;
        return;
    }
    // The whole file goes in as one chunk of dataSize_ bytes. A size of 0, or a short read,
    // returns false and logs.
    if (!ReadChunk(0, chunk_, dataSize_))
        messages_->LogError("\"" + name_ + "\" sound file - incorrect format");
    reader_.reset();
    // The samples live in the device now.
    std::vector<u8>().swap(chunk_);
}

void SoundBuffer::Open(const SoundBuffer* source)
{
    if (source != nullptr) {
        dataSize_ = source->dataSize_;
        sampleRate_ = source->sampleRate_;
        bitsPerSample_ = source->bitsPerSample_;
        channels_ = source->channels_;
        streaming_ = false;
        return;
    }
    // A reader kept from an earlier Fill is reused. Every path of OpenReader returns one, so
    // reader_ is set below.
    if (reader_ == nullptr)
        reader_ = OpenReader();
    dataSize_ = reader_->GetDataSize();
    sampleRate_ = reader_->GetSampleRate();
    bitsPerSample_ = reader_->GetBitsPerSample();
    channels_ = reader_->GetChannels();
    // Only data larger than kStreamSize streams.
    streaming_ = dataSize_ > kStreamSize;
}

std::unique_ptr<SoundFileReader> SoundBuffer::OpenReader() const
{
    // An empty name, a file that fails to open and an unknown extension all fall back to the EMP
    // reader.
    if (name_.empty())
        return std::make_unique<SoundFileReaderEMP>(messages_, files_);
    const std::string extension = GetFileExtension(name_);
    try {
        if (extension == "wav")
            return std::make_unique<SoundFileReaderWAV>(messages_, files_, name_);
        if (extension == "ogg")
            return std::make_unique<SoundFileReaderOGG>(messages_, files_, name_);
    } catch (const FileError& error) {
        messages_->LogError(error.GetTextWithReason());
        return std::make_unique<SoundFileReaderEMP>(messages_, files_);
    }
    messages_->LogError(SoundFileReader::LoadMessage(name_, " sound file - unknown type"));
    return std::make_unique<SoundFileReaderEMP>(messages_, files_);
}

bool SoundBuffer::ReadChunk(u32 chunkIndex, std::vector<u8>& chunk, u32 size)
{
    if (size == 0)
        return false;
    chunk.resize(size);
    u32 filled = 0;
    bool end = false;
    reader_->Read(chunk.data(), size, filled, end);
    const bool loopingStream = streaming_ && looping_;
    // A looping stream wraps to the start until the chunk is full. A pass that yields no bytes
    // stops the loop, so empty data cannot spin forever.
    while (loopingStream && filled < size) {
        reader_->Rewind();
        u32 more = 0;
        reader_->Read(chunk.data() + filled, size - filled, more, end);
        if (more == 0)
            break;
        filled += more;
    }
    // The unread tail is filled with silence: the midpoint 128 for 8-bit samples, 0 otherwise.
    const u8 silence = bitsPerSample_ == 8 ? 128 : 0;
    std::fill(chunk.begin() + filled, chunk.end(), silence);
    if (!WriteData(chunkIndex, chunk.data(), size))
        return false;
    if (!streaming_)
        return filled == size;
    // A stream's chunk counts as filled when it loops, read any bytes, or did not reach the end.
    // For example, a non-looping stream at its end that reads 0 bytes returns false and is not
    // passed on.
    return looping_ || filled > 0 || !end;
}

void SoundBuffer::SetStreamState(u32 state)
{
    if (state == streamState_)
        return;
    // Only stopped to playing refills the ring from the start; any other change to playing resumes
    // without reading.
    if (state == kStreamPlaying && streamState_ == kStreamStopped)
        RefillRing();
    streamState_ = state;
}

void SoundBuffer::RefillRing()
{
    reader_->Rewind();
    for (u32 i = 0; i < kStreamChunks; ++i) {
        if (ReadChunk(i, chunk_, kChunkSize))
            ReservedSlot7(i);
    }
}

void SoundBuffer::Update()
{
    if (!streaming_ || streamState_ != kStreamPlaying)
        return;
    // Each index left in playedChunks_ is read again from the current reader position and handed
    // on when filled.
    UnqueueProcessedBuffers(playedChunks_);
    for (const u32 index : playedChunks_) {
        if (ReadChunk(index, chunk_, kChunkSize))
            ReservedSlot7(index);
    }
}

} // namespace Halvard
