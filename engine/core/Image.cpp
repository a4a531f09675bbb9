/*
 * Holds pictures in memory and changes them. Load picks a reader by extension; the reader fills
 * the image through Create and GetRow, and any FileError is logged and leaves the image empty.
 * FlipVertical, ConvertBitsPerPixel and Resize build their result in a temporary image and hand
 * its buffer over with TakePixels, so the source is not overwritten while it is still being read.
 * SwapRedBlue and Fill write either into this image or into a destination that Target sizes like
 * it. Resizing maps each output pixel to a fixed-point source position and reads neighbours
 * through GetByte, which clamps them to the picture.
 */
#include "engine/core/Image.h"

#include "engine/core/BmpReader.h"
#include "engine/core/DataBounds.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/JpegReader.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/StringUtils.h"
#include "engine/core/TgaReader.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Halvard {

namespace {

// Clamps before the cast, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which truncates to 127.
u8 ToByte(float value) { return static_cast<u8>(std::clamp(value * 255.0f, 0.0f, 255.0f)); }

// Weights of the grey value of a red, green, blue pixel.
constexpr double kGreyRed = 0.222;
// The three weights add up to 1, so grey stays within a byte.
constexpr double kGreyGreen = 0.707;
constexpr double kGreyBlue = 0.071;

void ConvertPixel(const u8* in, u32 inBits, u8* out, u32 outBits)
{
    if (outBits == 8) {
        // Narrowing a 32-bit pixel keeps its alpha byte, and narrowing a 24-bit one keeps its
        // grey: red 255 alone gives 255 * 0.222 = 56.61, which truncates to 56.
        out[0] = inBits == 32 ? in[3]
                              : static_cast<u8>(in[0] * kGreyRed + in[1] * kGreyGreen + in[2] * kGreyBlue);
        return;
    }
    // A grey byte widens to equal red, green and blue; going from 32 to 24 bits copies three bytes
    // and drops alpha.
    if (inBits == 8) {
        out[0] = out[1] = out[2] = in[0];
    } else {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
    if (outBits == 32)
        out[3] = 255;
}

// The interpolation of the cubic filter, t in 128ths.
i64 Cubic(i64 p0, i64 p1, i64 p2, i64 p3, i64 t)
{
    // Returns p1 at t = 0 and p2 at t = 128; 2097152 is 128 cubed and 16384 is 128 squared. For 0,
    // 0, 128, 128 at t = 64 both higher terms are 0, and 128 * 16384 * 64 >> 21 = 64. For 0, 255,
    // 255, 0 it gives 318, above a byte's range.
    const i64 cubed = t * (p3 - p2 + p1 - p0);
    const i64 squared = (p2 - p3 + 2 * (p0 - p1)) * 128;
    return ((((p2 - p0) * 16384 + (cubed + squared) * t) * t) + p1 * 2097152) >> 21;
}

// Where output x of count falls on the source's span of size, in units of
// 1 / scale source pixels. A single output pixel takes the first source one.
i64 SourcePosition(u32 size, u32 x, u32 count, i64 scale)
{
    // Integer division truncates. With size 4, count 7, x 3 and scale 256: 3 * 3 * 256 / 6 = 384,
    // which is source column 1 with fraction 128, halfway to column 2.
    return count > 1 ? static_cast<i64>(size - 1) * x * scale / (count - 1) : 0;
}

// "2049 x 1 pixels": the sides as a refusal states them.
std::string DescribeSides(i64 width, i64 height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

} // namespace

FileError Image::FormatError(const char* word, const std::string& path, std::string reason)
{
    // For example: Incorrect "a.bmp" file format, with the reason kept apart for the log.
    return FileError(std::string(word) + " \"" + path + "\" file format", FileFault::kOther, std::move(reason));
}

void Image::CheckSidesGiven(i64 width, i64 height, const std::string& path)
{
    // The sides are signed here so that a negative header value is stated as it was given.
    if (width <= 0 || height <= 0)
        throw FormatError("Incorrect", path, DescribeSides(width, height));
}

void Image::CheckSides(u64 width, u64 height, const std::string& path)
{
    // The sides are 64-bit so that a header value beyond u32 is still compared, not wrapped.
    if (width > DataBounds::kMostPictureSide || height > DataBounds::kMostPictureSide)
        throw FormatError("Incorrect", path,
                          DescribeSides(static_cast<i64>(width), static_cast<i64>(height)) + ", more than " +
                              std::to_string(DataBounds::kMostPictureSide) + " a side");
}

Image::~Image() { Free(); }

std::size_t Image::GetByteSize() const { return GetRowSize() * height_; }

// The width is widened to size_t before the multiplication, so row and buffer sizes are computed
// in size_t rather than u32.
std::size_t Image::GetRowSize() const { return static_cast<std::size_t>(width_) * GetBytesPerPixel(); }

void Image::Free()
{
    data_.reset();
    // Zeroing the sides keeps GetByteSize at 0 for an empty image; messages_ is kept.
    width_ = 0;
    height_ = 0;
    bitsPerPixel_ = 0;
}

void Image::Create(MessageManager* messages, u32 width, u32 height, u32 bitsPerPixel)
{
    Free();
    messages_ = messages;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    // The size comes from the new sides; the bytes are left unset.
    data_.reset(new u8[GetByteSize()]);
}

void Image::Copy(const Image& source)
{
    // Without this check, Create would free the very buffer that is about to be copied.
    if (&source == this)
        return;
    if (source.IsEmpty()) {
        Free();
        return;
    }
    Create(source.messages_, source.width_, source.height_, source.bitsPerPixel_);
    std::memcpy(data_.get(), source.data_.get(), GetByteSize());
}

void Image::TakePixels(Image& other)
{
    // other keeps its sides but loses its buffer, so it reports IsEmpty afterwards.
    messages_ = other.messages_;
    width_ = other.width_;
    height_ = other.height_;
    bitsPerPixel_ = other.bitsPerPixel_;
    data_ = std::move(other.data_);
}

Image& Image::Target(Image* destination)
{
    if (destination == nullptr)
        return *this;
    // Create leaves the destination's bytes unset, so every caller must write all of them.
    destination->Create(messages_, width_, height_, bitsPerPixel_);
    return *destination;
}

void Image::LogError(const std::string& text) const
{
    if (messages_ != nullptr)
        messages_->LogError(text);
}

bool Image::Load(MessageManager* messages, FileManager* files, const std::string& path)
{
    // The extension is lowercased first, so "PIC.JPG" is loaded as jpg.
    const std::string extension = ToLower(GetFileExtension(path));
    if (extension == "bmp")
        return LoadBMP(messages, files, path);
    if (extension == "tga")
        return LoadTGA(messages, files, path);
    if (extension == "jpg" || extension == "jpeg")
        return LoadJPEG(messages, files, path);
    if (messages != nullptr)
        messages->LogError("Unknown \"" + extension + "\" image file type");
    return false;
}

bool Image::LoadBMP(MessageManager* messages, FileManager* files, const std::string& path)
{
    return LoadFile(messages, files, path, FileLoading::kBySize, &Image::ReadBMP);
}

bool Image::LoadTGA(MessageManager* messages, FileManager* files, const std::string& path)
{
    return LoadFile(messages, files, path, FileLoading::kBySize, &Image::ReadTGA);
}

bool Image::LoadJPEG(MessageManager* messages, FileManager* files, const std::string& path)
{
    return LoadFile(messages, files, path, FileLoading::kWhole, &Image::ReadJPEG);
}

bool Image::LoadFile(MessageManager* messages, FileManager* files, const std::string& path, FileLoading loading,
                     Reader reader)
{
    // The old pixels are dropped first, so a failed load never leaves them behind; messages_ is
    // set before the reader runs because the reader and LogError use it.
    Free();
    messages_ = messages;
    try {
        const std::unique_ptr<FileBinary> file = files->OpenFileBinary(path, FileAccess::kRead, loading);
        (this->*reader)(*file, path);
        return true;
    } catch (const FileError& error) {
        LogError(error.GetTextWithReason());
    }
    // Clears whatever pixels the reader made before it threw. Only FileError is caught here.
    Free();
    return false;
}

bool Image::PeekByteSize(FileManager* files, const std::string& path, u64& bytes)
{
    const std::string extension = ToLower(GetFileExtension(path));
    const bool jpeg = extension == "jpg" || extension == "jpeg";
    if (extension != "bmp" && extension != "tga" && !jpeg)
        return false;
    try {
        // A reader here parses only the header. Any FileError, a refused header included, answers
        // false without logging.
        const std::unique_ptr<FileBinary> file = files->OpenFileBinary(path, FileAccess::kRead, FileLoading::kStreamed);
        if (extension == "bmp")
            bytes = BmpReader(*file, path).GetImageByteSize();
        else if (extension == "tga")
            bytes = TgaReader(*file, path).GetImageByteSize();
        else
            bytes = JpegReader(*file, path).GetImageByteSize();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void Image::ReadBMP(FileBinary& file, const std::string& path) { BmpReader(file, path).Read(messages_, *this); }

void Image::ReadTGA(FileBinary& file, const std::string& path) { TgaReader(file, path).Read(messages_, *this); }

void Image::ReadJPEG(FileBinary& file, const std::string& path) { JpegReader(file, path).Read(messages_, *this); }

void Image::ResizeInto(u32 width, u32 height, u32 filter, Image& destination) const
{
    // A copy keeps the depth even when nothing is resized. Filter values other than 0 and 1 choose
    // cubic.
    if (IsEmpty() || (width == width_ && height == height_)) {
        destination.Copy(*this);
        return;
    }
    destination.Create(messages_, width, height, bitsPerPixel_);
    if (filter == 0)
        ResizeNearest(destination);
    else if (filter == 1)
        ResizeBilinear(destination);
    else
        ResizeCubic(destination);
}

void Image::Resize(u32 width, u32 height, u32 filter)
{
    // The result is built in a separate image because the resize reads this one while it writes.
    Image resized;
    ResizeInto(width, height, filter, resized);
    TakePixels(resized);
}

u8 Image::GetByte(i64 column, i64 row, u32 channel) const
{
    // Neighbours outside the picture take the edge pixel, so column -1 reads column 0. This relies
    // on ResizeInto having excluded empty images.
    const i64 x = std::clamp<i64>(column, 0, width_ - 1);
    const i64 y = std::clamp<i64>(row, 0, height_ - 1);
    return data_[(static_cast<std::size_t>(y) * width_ + x) * GetBytesPerPixel() + channel];
}

void Image::ResizeNearest(Image& destination) const
{
    const u32 bytes = GetBytesPerPixel();
    u8* out = destination.GetData();
    for (u32 y = 0; y < destination.height_; ++y) {
        // Scale 1 truncates to a whole source row: size 4 at output y 1 of 3 gives 3 * 1 / 2 = 1.
        const i64 row = SourcePosition(height_, y, destination.height_, 1);
        for (u32 x = 0; x < destination.width_; ++x) {
            const i64 column = SourcePosition(width_, x, destination.width_, 1);
            for (u32 channel = 0; channel < bytes; ++channel)
                *out++ = GetByte(column, row, channel);
        }
    }
}

// 8-bit fractions; the last output row is pulled just inside the picture so
// that it still blends with the row above.
void Image::ResizeBilinear(Image& destination) const
{
    const u32 bytes = GetBytesPerPixel();
    u8* out = destination.GetData();
    for (u32 y = 0; y < destination.height_; ++y) {
        i64 fy = SourcePosition(height_, y, destination.height_, 256);
        // For the last row, fy = (height - 1) * 256 becomes row height - 2 with weight 255,
        // instead of fraction 0.
        if (y == destination.height_ - 1)
            fy = std::max<i64>(fy - 1, 0);
        const i64 row = fy >> 8;
        const i64 ay = fy & 255;
        for (u32 x = 0; x < destination.width_; ++x) {
            const i64 fx = SourcePosition(width_, x, destination.width_, 256);
            const i64 column = fx >> 8;
            const i64 ax = fx & 255;
            for (u32 channel = 0; channel < bytes; ++channel) {
                const i64 p00 = GetByte(column, row, channel);
                const i64 p01 = GetByte(column, row + 1, channel);
                const i64 p10 = GetByte(column + 1, row, channel);
                // The four weights add up to 65536, so shifting by 16 gives the weighted mean.
                // With ax 128, ay 0, p00 0 and p10 255 the result is 127.
                const i64 p11 = GetByte(column + 1, row + 1, channel);
                *out++ = static_cast<u8>(((256 - ax) * (256 - ay) * p00 + (256 - ax) * ay * p01 +
                                          ax * (256 - ay) * p10 + ax * ay * p11) >>
                                         16);
            }
        }
    }
}

void Image::ResizeCubic(Image& destination) const
{
    const u32 bytes = GetBytesPerPixel();
    u8* out = destination.GetData();
    for (u32 y = 0; y < destination.height_; ++y) {
        const i64 fy = SourcePosition(height_, y, destination.height_, 128);
        const i64 row = fy >> 7;
        for (u32 x = 0; x < destination.width_; ++x) {
            const i64 fx = SourcePosition(width_, x, destination.width_, 128);
            const i64 column = fx >> 7;
            for (u32 channel = 0; channel < bytes; ++channel) {
                i64 rows[4];
                for (i64 r = 0; r < 4; ++r) {
                    const i64 at = row - 1 + r;
                    // Samples a 4 x 4 block, columns column - 1 to column + 2. Each row is first
                    // interpolated across at fx, then the four results are interpolated down at
                    // fy.
                    rows[r] = Cubic(GetByte(column - 1, at, channel), GetByte(column, at, channel),
                                    GetByte(column + 1, at, channel), GetByte(column + 2, at, channel), fx & 127);
                }
                *out++ = static_cast<u8>(std::clamp<i64>(Cubic(rows[0], rows[1], rows[2], rows[3], fy & 127), 0, 255));
            }
        }
    }
}

bool Image::HasNoAlpha() const
{
    if (bitsPerPixel_ != 32)
        return false;
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < GetByteSize(); i += 4) {
        if (data_[i] != 0)
            return false;
    }
    return true;
}

void Image::SetOpaque()
{
    if (bitsPerPixel_ != 32)
        return;
    for (std::size_t i = 3; i < GetByteSize(); i += 4)
        data_[i] = 255;
}

void Image::FlipVertical(Image* destination)
{
    Image flipped;
    // A temporary image is needed because a flip in place would overwrite rows before they are
    // read. Output row r takes source row height - 1 - r.
    flipped.Create(messages_, width_, height_, bitsPerPixel_);
    for (u32 row = 0; row < height_; ++row)
        std::memcpy(flipped.GetRow(row), GetRow(height_ - 1 - row), GetRowSize());
    (destination != nullptr ? *destination : *this).TakePixels(flipped);
}

void Image::SwapRedBlue(Image* destination)
{
    Image& target = Target(destination);
    // Copies first, so the swap below changes only the target and this image stays as it was.
    if (&target != this)
        std::memcpy(target.GetData(), GetData(), GetByteSize());
    if (bitsPerPixel_ == 8)
        return;
    const u32 bytes = GetBytesPerPixel();
    u8* pixel = target.GetData();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width_) * height_; ++i, pixel += bytes)
        std::swap(pixel[0], pixel[2]);
}

void Image::ConvertBitsPerPixel(u32 bitsPerPixel, Image* destination)
{
    // The same depth needs no conversion: this image stays as it is, and only a destination
    // receives a copy.
    if (bitsPerPixel == bitsPerPixel_) {
        if (destination != nullptr)
            destination->Copy(*this);
        return;
    }
    Image converted;
    converted.Create(messages_, width_, height_, bitsPerPixel);
    const u32 inBytes = GetBytesPerPixel();
    const u32 outBytes = bitsPerPixel / 8;
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    for (std::size_t i = 0; i < pixels; ++i)
        ConvertPixel(GetData() + i * inBytes, bitsPerPixel_, converted.GetData() + i * outBytes, bitsPerPixel);
    (destination != nullptr ? *destination : *this).TakePixels(converted);
}

void Image::Blit(u32 x, u32 y, const Image& source, Image* destination)
{
    Image& target = destination != nullptr ? *destination : *this;
    // The destination gets this image first, then the pasted source on top of it.
    if (destination != nullptr)
        destination->Copy(*this);
    // An offset outside this image pastes nothing.
    if (x >= width_ || y >= height_)
        return;
    Image converted;
    const Image* pixels = &source;
    if (source.bitsPerPixel_ != bitsPerPixel_) {
        // A copy is converted, so the caller's source keeps its depth.
        converted.Copy(source);
        converted.ConvertBitsPerPixel(bitsPerPixel_);
        pixels = &converted;
    }
    // Clipping keeps only what fits: x 60 in a width of 64 with an 8-wide source copies 4 columns.
    const u32 columns = std::min(pixels->width_, width_ - x);
    const u32 rows = std::min(pixels->height_, height_ - y);
    const std::size_t bytes = static_cast<std::size_t>(columns) * GetBytesPerPixel();
    for (u32 r = 0; r < rows; ++r)
        std::memcpy(target.GetRow(y + r) + static_cast<std::size_t>(x) * GetBytesPerPixel(), pixels->GetRow(r), bytes);
}

void Image::Fill(const Vector4& color, Image* destination)
{
    Image& target = Target(destination);
    const u32 bytes = GetBytesPerPixel();
    u8 pixel[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
    // A 1-byte pixel takes the grey of red, green and blue; alpha is ignored.
    if (bytes == 1)
        pixel[0] = ToByte(color.x * static_cast<float>(kGreyRed) + color.y * static_cast<float>(kGreyGreen) +
                          color.z * static_cast<float>(kGreyBlue));
    u8* out = target.GetData();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width_) * height_; ++i, out += bytes)
        std::memcpy(out, pixel, bytes);
}

void Image::CreateCheckerboard(MessageManager* messages)
{
    constexpr u32 kSize = 64;
    constexpr u32 kCell = 8;
    // The base is 24-bit, so blitting the 32-bit cells drops their alpha.
    Create(messages, kSize, kSize, 24);
    Fill(Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    Image cell;
    cell.Create(messages, kCell, kCell, 32);
    cell.Fill(Vector4(1.0f, 1.0f, 0.0f, 1.0f));
    for (u32 i = 0; i < kSize / kCell; ++i) {
        for (u32 j = 0; j < kSize / kCell; ++j) {
            // An 8 x 8 grid of cells where i + j is even gives 32 yellow cells; i moves along x
            // and j along y.
            if ((i + j) % 2 == 0)
                Blit(kCell * i, kCell * j, cell);
        }
    }
}

} // namespace Halvard
