#pragma once

#include "engine/core/Types.h"

#include <memory>
#include <string>

namespace Halvard {

class FileBinary;
class Image;
class MessageManager;

// Decodes one JPEG file through the library (the version 6b interface) into
// an image, bottom row first: one component gives 8-bit grey, three 24-bit
// red, green, blue; other component counts are refused. The library reads on
// past damaged or missing data and leaves what it lacks grey: here such data
// refuses the picture as an error does, as do more scans than
// DataBounds::kMostJpegScans.
class JpegReader {
public:
    // The file and path must outlive the reader.
    JpegReader(FileBinary& file, const std::string& path);
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader();

    // Throws FileError naming the file: "Incorrect" for a damaged file, with
    // the library's own words for the damage, or for sides or scans past the
    // bounds, with them and the bound; "Unsupported" for a component count
    // not decoded here.
    void Read(MessageManager* messages, Image& image);
    // The bytes of the image Read would make, from the header alone: no
    // pixel is decoded. Throws as Read does for a header it refuses; a
    // picture past the side bound gives what its header claims.
    u64 GetImageByteSize();

private:
    struct Library;

    // Called under the library's error return: the library leaves through
    // it, passing over its own frames and these, which hold nothing that
    // needs destroying.
    void ReadHeader();
    // Throws the refusal the library's exit stands for.
    [[noreturn]] void RefuseAfterExit() const;

    FileBinary& file_;
    const std::string& path_;
    std::unique_ptr<Library> library_;
};

} // namespace Halvard
