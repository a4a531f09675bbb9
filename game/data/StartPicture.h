#pragma once

#include <string>

namespace Halvard {
class FileManager;
}

namespace Tamrisk {

// The pictures the start shows by name, outside any resource list: the
// logos and the cursor. Each is held to DataBounds::kMostStartPictureBytes
// once decoded, counted from its header before any of them is decoded.
class StartPicture {
public:
    // The pictures are paths below the data folder, an empty opacity name
    // none. Throws FileError naming the first that takes more; a picture
    // that is not there costs nothing.
    static void Check(Halvard::FileManager* files, const std::string& diffuse, const std::string& opacity);
};

} // namespace Tamrisk
