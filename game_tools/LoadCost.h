#pragma once

#include "engine/core/Types.h"

#include <set>
#include <string>

namespace Halvard {
class FileManager;
class ShaderDescriptor;
} // namespace Halvard

namespace GameTools {

// What a set of files takes once loaded, counted before any of them is
// read beyond a picture's header: a model or particle system costs about
// its file's bytes, a picture what its pixels decode to, and no less than
// its file (its loader reads it whole) nor than the texture it binds
// (DataBounds::kLeastPictureBytes). A texture counts once, as it loads
// once, however many shaders of the set name it. The moment the total
// passes the bound, the count throws FileError with the refusal it was made
// with: an animation of thousands of frames is not walked to its end first.
// Files that are not there cost nothing.
class LoadCost {
public:
    // The refusal names the set and its verb, then the bound, then the file
    // when one is given: "Incorrect " + what + " more than " + bound +
    // " bytes once loaded in \"" + file + "\"" ("fonts: their pictures
    // take"), so that every reader words it alike and states the bound it
    // checks.
    LoadCost(Halvard::FileManager* files, Halvard::u64 bound, const std::string& what, const std::string& file = {});

    // Every picture of every frame the shader will load, found the way it
    // will find them.
    void AddShader(const Halvard::ShaderDescriptor& shader);
    // A model's or particle system's file, a path below the data folder, and
    // the pictures of the shader file it draws with (the ".srf" beside it,
    // read by the same reader; one that cannot be read loads no picture). A
    // file that is not there costs nothing, nor does its shader file.
    void AddModelFile(const std::string& file);

private:
    bool AddFile(const std::string& path, bool picture);
    void Add(Halvard::u64 bytes);

    Halvard::FileManager* files_;
    Halvard::u64 bound_;
    std::string refusal_;
    Halvard::u64 total_ = 0;
    // The keys of the textures counted, as the texture manager makes them.
    std::set<std::string> textures_;
};

} // namespace GameTools
