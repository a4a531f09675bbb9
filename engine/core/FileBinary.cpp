/*
 * Gives the engine one file as bytes: read from a copy in memory, read from a stream kept open, or
 * written through a platform replacement writer, with little-endian numbers and length-prefixed
 * strings built on top. A file for reading is opened in the constructor. A small one is read whole
 * and its stream closed, while a large or streamed one keeps its stream in reader_. Writes go to
 * writer_ and reach the named file only when Close commits them. A FileBinary destroyed before
 * that discards its copy and logs that the previous file was kept. A read or write made without a
 * count pointer throws on a short transfer, which the typed readers and writers rely on.
 */
#include "engine/core/FileBinary.h"

#include "engine/core/Error.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Paths.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace Halvard {

namespace {

// Written in place of a character that does not fit in one 16-bit unit.
constexpr u16 kReplacementCharacter = 0xFFFD;

// The size of an open stream, or -1 when it cannot be measured or does not
// fit the 32-bit size.
i64 MeasureStream(std::FILE* stream)
{
    // The size is found by seeking to the end and reading the position, and the stream is then put
    // back at byte 0 so the caller reads from the start. A 5 GiB file fails the 32-bit check and
    // counts as unmeasurable.
    if (::fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const i64 size = ::ftello(stream);
    if (size < 0 || size > static_cast<i64>(std::numeric_limits<u32>::max()) || ::fseeko(stream, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

// The file at the end of the writer's target's links, in the system's form;
// empty when the target is no link.
std::string LinkedFileOf(const Platform::ReplacementFile& writer)
{
    return writer.GetLinkedFile().empty() ? std::string() : Platform::FromNativePath(writer.GetLinkedFile());
}

} // namespace

FileBinary::FileBinary(MessageManager* messages, const std::string& name, FileAccess access, FileLoading loading)
    : messages_(messages), name_(name), write_(access == FileAccess::kWrite)
{
    // The name is resolved against the application's path for opening, while name_ keeps the
    // caller's form for messages.
    const std::string fullPath = MakeApplicationPath(name);
    if (write_)
        OpenForWriting(fullPath);
    else
        OpenForReading(fullPath, loading);
}

// Wraps bytes already in memory, such as a pack entry, as a read-only file. The bytes are copied,
// so the caller's buffer may go away afterwards.
FileBinary::FileBinary(MessageManager* messages, const std::string& name, const u8* bytes, u32 size)
    : messages_(messages), name_(name), write_(false), size_(size), memory_(std::make_unique<u8[]>(size))
{
    // With size 0 the source pointer may be null, so nothing is copied.
    if (size > 0)
        std::memcpy(memory_.get(), bytes, size);
}

FileBinary::~FileBinary()
{
    // Reaching here with writer_ still set means Close never committed, so the new copy is
    // discarded and the named file stays as it was.
    if (reader_ != nullptr)
        std::fclose(reader_);
    if (writer_ == nullptr)
        return;
    const bool removed = writer_->Discard();
    if (messages_ == nullptr)
        return;
    try {
        messages_->LogWarning("File " + Quoted() + " was not saved, the previous one is kept");
        if (!removed)
            messages_->LogError("Failed to remove the unsaved copy of " + Quoted() + " file");
    } catch (...) {
        // Logging is all a destructor can do; it must not throw.
    }
}

void FileBinary::OpenForWriting(const std::string& fullPath)
{
    // The writer works on its own copy, and the named file is untouched until Commit.
    writer_ = std::make_unique<Platform::ReplacementFile>(Platform::ToNativePath(fullPath));
    if (writer_->IsOpen())
        return;
    // A folder missing where a link points is the one to make.
    const std::string linked = LinkedFileOf(*writer_);
    throw WriteError("Failed to open " + Quoted() + " file" +
                     (linked.empty() ? "" : ", a link to " + QuotePath(linked)));
}

// A fault behind a link befell the file the link points to, not the one named.
FileError FileBinary::WriteError(const std::string& text) const
{
    if (writer_ == nullptr)
        return FileError(text);
    // The fault, the system's reason and the linked file all come from the writer, so whoever
    // catches the error can tell the user, for example, that the disk is full.
    return FileError(text, FaultOf(writer_->GetFault()), writer_->GetReason(), LinkedFileOf(*writer_));
}

bool FileBinary::MeasureFile(const std::string& name, u32& size)
{
    // Measures without reading, using its own stream that is closed at once. It returns false when
    // the file cannot be opened or its size does not fit in 32 bits, and in that case size is left
    // untouched.
    std::FILE* stream = Platform::OpenForReading(Platform::ToNativePath(MakeApplicationPath(name)));
    if (stream == nullptr)
        return false;
    const i64 measured = MeasureStream(stream);
    std::fclose(stream);
    if (measured < 0)
        return false;
    size = static_cast<u32>(measured);
    return true;
}

void FileBinary::OpenForReading(const std::string& fullPath, FileLoading loading)
{
    std::FILE* stream = Platform::OpenForReading(Platform::ToNativePath(fullPath));
    const i64 size = stream == nullptr ? -1 : MeasureStream(stream);
    if (size < 0) {
        if (stream != nullptr)
            std::fclose(stream);
        throw FileError("Failed to open " + Quoted() + " file");
    }
    size_ = static_cast<u32>(size);
    // A streamed request, or a by-size one over kWholeReadLimit, keeps the stream open for Read.
    // Otherwise the whole file is loaded and the stream closed.
    if (loading == FileLoading::kStreamed || (loading == FileLoading::kBySize && size_ > kWholeReadLimit)) {
        reader_ = stream;
        return;
    }
    memory_ = std::make_unique<u8[]>(size_);
    const size_t read = std::fread(memory_.get(), 1, size_, stream);
    std::fclose(stream);
    // A short read of the whole file is treated like a failed open.
    if (read != size_)
        throw FileError("Failed to open " + Quoted() + " file");
}

std::string FileBinary::Quoted() const { return QuotePath(name_); }

bool FileBinary::Seek(u32 origin, i32 offset)
{
    i64 wanted = 0;
    // Origin 0 counts from the start, origin 1 subtracts offset from the size, and origin 2 moves
    // from the current position. Any other origin changes nothing and returns false.
    switch (origin) {
    case 0:
        wanted = offset;
        break;
    case 1:
        wanted = static_cast<i64>(size_) - offset;
        break;
    case 2:
        wanted = static_cast<i64>(position_) + offset;
        break;
    default:
        return false;
    }
    // The target is clamped to the last byte, so Seek never leaves position_ at size_, and false
    // reports that a clamp happened. For a 100-byte file, Seek(2, 500) from byte 0 lands on byte
    // 99 and returns false; for an empty file every target becomes 0.
    const i64 last = size_ == 0 ? 0 : static_cast<i64>(size_) - 1;
    bool onByte = true;
    if (wanted < 0) {
        wanted = 0;
        onByte = false;
    } else if (wanted > last) {
        wanted = last;
        onByte = false;
    }
    position_ = static_cast<u32>(wanted);
    // The writer or stream is moved as well, so the next transfer starts at position_. A copy in
    // memory needs only position_.
    if (writer_ != nullptr)
        writer_->Seek(position_);
    else if (reader_ != nullptr)
        ::fseeko(reader_, static_cast<off_t>(position_), SEEK_SET);
    return onByte;
}

void FileBinary::Read(void* buffer, u32 count, u32* countRead)
{
    u32 amount = 0;
    // A file opened for writing reads nothing, and a read stops at the end: with 10 bytes left, a
    // request for 16 copies 10.
    if (count > 0 && !write_ && position_ < size_) {
        amount = std::min(count, size_ - position_);
        if (memory_ != nullptr)
            std::memcpy(buffer, memory_.get() + position_, amount);
        else if (reader_ != nullptr)
            amount = static_cast<u32>(std::fread(buffer, 1, amount, reader_));
        else
            amount = 0;
    }
    position_ += amount;
    // With a count pointer a short read is only reported. Without one it throws, which ReadByte,
    // ReadUInt and the other typed readers rely on.
    if (countRead != nullptr)
        *countRead = amount;
    else if (amount < count)
        throw FileError("Failed to read " + UIntToString(count) + " bytes from " + Quoted() + " file");
}

void FileBinary::Write(const void* buffer, u32 count, u32* countWritten)
{
    u32 written = 0;
    if (count > 0 && writer_ != nullptr)
        written = static_cast<u32>(writer_->Write(buffer, count));
    position_ += written;
    // size_ grows as writes pass the old end, so Seek can reach what was written.
    size_ = std::max(size_, position_);
    if (countWritten != nullptr)
        *countWritten = written;
    else if (written < count)
        throw WriteError("Failed to write " + UIntToString(count) + " bytes from " + Quoted() + " file");
}

u8 FileBinary::ReadByte()
{
    u8 byte = 0;
    Read(&byte, 1);
    return byte;
}

u32 FileBinary::ReadUInt()
{
    u8 bytes[4];
    Read(bytes, 4);
    return ReadLittleEndian32(bytes);
}

float FileBinary::ReadFloat()
{
    u8 bytes[4];
    Read(bytes, 4);
    return ReadLittleEndianFloat(bytes);
}

Vector3 FileBinary::ReadVector3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return Vector3(x, y, z);
}

// Checks the stored count against the bytes left before the caller allocates anything. A count of
// 1000 with 12-byte entries needs 12000 bytes, so with 500 left it throws. The product is taken in
// 64 bits, so a huge count cannot wrap.
u32 FileBinary::ReadCount(u32 entrySize)
{
    const u32 count = ReadUInt();
    const u64 left = position_ < size_ ? size_ - position_ : 0;
    if (static_cast<u64>(count) * entrySize > left)
        throw FileError("Incorrect count " + UIntToString(count) + " in " + Quoted() + " file: " +
                        UIntToString(static_cast<u32>(left)) + " bytes left");
    return count;
}

void FileBinary::ReadString(std::string& out)
{
    u8 count = 0;
    Read(&count, 1);
    std::string bytes(count, '\0');
    Read(bytes.data(), count);
    // The stored length counts bytes, and assigning through c_str stops at the first zero byte, so
    // a stored terminator is dropped.
    out.assign(bytes.c_str());
}

void FileBinary::ReadWideString(std::wstring& out)
{
    u8 count = 0;
    Read(&count, 1);
    // The length byte counts 16-bit little-endian units, and decoding stops at the first zero
    // unit.
    std::vector<u8> bytes(count * 2u);
    Read(bytes.data(), static_cast<u32>(bytes.size()));
    out.clear();
    for (size_t i = 0; i < count; ++i) {
        const wchar_t character = static_cast<wchar_t>(ReadLittleEndian16(&bytes[2 * i]));
        if (character == 0)
            break;
        out += character;
    }
}

void FileBinary::WriteWideString(const std::wstring& text)
{
    // The count written is the length plus one for the closing zero unit: L"Hi" is written as 3,
    // then H, i and the zero unit, 7 bytes in all. Longer text is cut at kMaxStringLength.
    const size_t length = std::min<size_t>(text.size(), kMaxStringLength);
    std::vector<u8> bytes;
    bytes.reserve(1 + 2 * (length + 1));
    bytes.push_back(static_cast<u8>(length + 1));
    for (size_t i = 0; i < length; ++i) {
        const u32 code = static_cast<u32>(text[i]);
        // A character beyond 0xFFFF becomes U+FFFD, because the stored form holds one 16-bit unit
        // per character.
        const u16 unit = code > 0xFFFF ? kReplacementCharacter : static_cast<u16>(code);
        bytes.push_back(static_cast<u8>(unit & 0xFF));
        bytes.push_back(static_cast<u8>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    Write(bytes.data(), static_cast<u32>(bytes.size()));
}

void FileBinary::WriteByte(u32 value)
{
    // Only the low 8 bits of the value are written.
    const u8 byte = static_cast<u8>(value & 0xFF);
    Write(&byte, 1);
}

void FileBinary::WriteUInt(u32 value)
{
    u8 bytes[4];
    WriteLittleEndian32(bytes, value);
    Write(bytes, 4);
}

// The float is stored as its raw bits in a little-endian 32-bit integer.
void FileBinary::WriteFloat(float value) { WriteUInt(std::bit_cast<u32>(value)); }

void FileBinary::Close()
{
    // Closing a file opened for reading, or one already closed, does nothing.
    if (writer_ == nullptr)
        return;
    // Commit makes the written copy the named file. On success writer_ is dropped, so the
    // destructor logs nothing.
    if (writer_->Commit()) {
        writer_.reset();
        return;
    }
    // The writer goes before the error leaves, so that the destructor does
    // not log the failure a second time.
    const FileError error = WriteError("Failed to save " + Quoted() + " file");
    writer_.reset();
    throw error;
}

} // namespace Halvard
