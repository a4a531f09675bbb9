#include "engine/core/JpegReader.h"

#include "engine/core/DataBounds.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>

#include <jpeglib.h>
#include <jerror.h>

namespace Halvard {

static_assert(std::is_same_v<boolean, int>, "the source callbacks are declared with int results");

namespace {

constexpr u32 kBufferSize = 4096;

// The library's error manager, extended by the place to return to: a corrupt
// stream must come back to the reader instead of ending the program. The
// progress monitor lives beside it.
struct JpegErrors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    // The exit was the bound of scans', not the library's.
    bool pastTheScans;
};

JpegErrors& ErrorsOf(j_common_ptr decompressor) { return *reinterpret_cast<JpegErrors*>(decompressor->err); }

void ErrorExit(j_common_ptr decompressor) { std::longjmp(ErrorsOf(decompressor).jump, 1); }

// The library reads on past damaged or missing data and leaves what it
// lacks grey: a warning of that kind refuses the picture as an error does.
// Warnings about what lies beside the pixels (an unknown JFIF version or
// Adobe transform, a damaged colour profile) leave it whole.
void EmitMessage(j_common_ptr decompressor, int level)
{
    constexpr int kDamage[] = {JWRN_ARITH_BAD_CODE, JWRN_BOGUS_PROGRESSION, JWRN_EXTRANEOUS_DATA, JWRN_HIT_MARKER,
                               JWRN_HUFF_BAD_CODE,  JWRN_MUST_RESYNC,       JWRN_NOT_SEQUENTIAL};
    if (level < 0 && std::find(std::begin(kDamage), std::end(kDamage), decompressor->err->msg_code) !=
                         std::end(kDamage))
        ErrorExit(decompressor);
}

// Called before each stretch of input the library takes in: a picture past
// the bound is refused before its next scan is decoded.
void Progress(j_common_ptr decompressor)
{
    if (reinterpret_cast<j_decompress_ptr>(decompressor)->input_scan_number > DataBounds::kMostJpegScans) {
        ErrorsOf(decompressor).pastTheScans = true;
        ErrorExit(decompressor);
    }
}

// The library's source manager over the file, in pieces of a few KiB.
struct JpegSource {
    jpeg_source_mgr manager;
    FileBinary* file;
    JOCTET* buffer;
};

JpegSource* SourceOf(j_decompress_ptr decompressor) { return reinterpret_cast<JpegSource*>(decompressor->src); }

int FillInputBuffer(j_decompress_ptr decompressor)
{
    JpegSource* source = SourceOf(decompressor);
    u32 count = 0;
    source->file->Read(source->buffer, kBufferSize, &count);
    // A file that ends before its picture does is refused: the end marker
    // the library's own sources make up would leave the rest grey.
    if (count == 0)
        ERREXIT(decompressor, JERR_INPUT_EOF);
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr decompressor, long count)
{
    JpegSource* source = SourceOf(decompressor);
    if (count < 1)
        return;
    while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
        count -= static_cast<long>(source->manager.bytes_in_buffer);
        FillInputBuffer(decompressor);
    }
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= count;
}

// Nothing to do at the start of the input or its end.
void LeaveSource(j_decompress_ptr) {}

void SetSource(j_decompress_ptr decompressor, FileBinary* file)
{
    const auto common = reinterpret_cast<j_common_ptr>(decompressor);
    auto* source =
        static_cast<JpegSource*>((*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(JpegSource)));
    source->buffer = static_cast<JOCTET*>((*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, kBufferSize));
    source->file = file;
    source->manager.init_source = LeaveSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = LeaveSource;
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    decompressor->src = &source->manager;
}

} // namespace

struct JpegReader::Library {
    jpeg_decompress_struct decompressor{};
    JpegErrors errors{};
};

JpegReader::JpegReader(FileBinary& file, const std::string& path)
    : file_(file), path_(path), library_(std::make_unique<Library>())
{
    library_->decompressor.err = jpeg_std_error(&library_->errors.manager);
    library_->errors.manager.error_exit = ErrorExit;
    library_->errors.manager.emit_message = EmitMessage;
    library_->errors.progress.progress_monitor = Progress;
}

// Destroying a decompressor that was never created is a no-op.
JpegReader::~JpegReader() { jpeg_destroy_decompress(&library_->decompressor); }

void JpegReader::Read(MessageManager* messages, Image& image)
{
    jpeg_decompress_struct& decompressor = library_->decompressor;
    if (setjmp(library_->errors.jump) != 0)
        RefuseAfterExit();
    ReadHeader();
    Image::CheckSides(decompressor.image_width, decompressor.image_height, path_);
    jpeg_start_decompress(&decompressor);
    const u32 height = decompressor.output_height;
    image.Create(messages, decompressor.output_width, height, 8 * decompressor.output_components);
    while (decompressor.output_scanline < height) {
        JSAMPROW row = image.GetRow(height - 1 - decompressor.output_scanline);
        jpeg_read_scanlines(&decompressor, &row, 1);
    }
    jpeg_finish_decompress(&decompressor);
}

u64 JpegReader::GetImageByteSize()
{
    const jpeg_decompress_struct& decompressor = library_->decompressor;
    if (setjmp(library_->errors.jump) != 0)
        RefuseAfterExit();
    ReadHeader();
    return static_cast<u64>(decompressor.output_width) * decompressor.output_height * decompressor.output_components;
}

void JpegReader::ReadHeader()
{
    jpeg_decompress_struct& decompressor = library_->decompressor;
    jpeg_create_decompress(&decompressor);
    // Made after the creation, which clears every field but the error manager.
    decompressor.progress = &library_->errors.progress;
    SetSource(&decompressor, &file_);
    jpeg_read_header(&decompressor, TRUE);
    Image::CheckSidesGiven(decompressor.image_width, decompressor.image_height, path_);
    jpeg_calc_output_dimensions(&decompressor);
    const u32 components = decompressor.output_components;
    if (components != 1 && components != 3)
        throw Image::FormatError("Unsupported", path_);
}

void JpegReader::RefuseAfterExit() const
{
    if (library_->errors.pastTheScans)
        throw Image::FormatError("Incorrect", path_,
                                 "more than " + std::to_string(DataBounds::kMostJpegScans) + " scans");
    char words[JMSG_LENGTH_MAX] = {};
    auto* common = reinterpret_cast<j_common_ptr>(&library_->decompressor);
    (*common->err->format_message)(common, words);
    throw Image::FormatError("Incorrect", path_, words);
}

} // namespace Halvard
