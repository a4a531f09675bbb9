/*
 * Adds up what a set of model, particle and shader files takes once loaded, and throws the refusal
 * built at construction as soon as the running total passes the bound. AddModelFile and AddShader
 * feed AddFile, which sizes one file and passes its bytes to Add. The set of texture keys keeps a
 * texture named by several shaders from being counted twice.
 */
#include "game_tools/LoadCost.h"

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/Image.h"
#include "engine/core/PathUtils.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/TextureManager.h"
#include "game_tools/DataBounds.h"
#include "game_tools/XMLQuery.h"

#include <algorithm>
#include <optional>

namespace GameTools {

using namespace Halvard;

LoadCost::LoadCost(FileManager* files, u64 bound, const std::string& what, const std::string& file)
    : files_(files), bound_(bound),
      refusal_(BoundRefusal(what, bound, "bytes once loaded", file))
{
}

// The texture manager makes a texture once for its key, however many
// shaders name it, and reads a picture named for both its diffuse and its
// opacity once.
void LoadCost::AddShader(const ShaderDescriptor& shader)
{
    for (u32 i = 0; i < shader.GetStageCount(); ++i) {
        const ShaderTextureStage& stage = shader.GetStage(i);
        const bool mipMapping = (stage.flags & ShaderTextureStage::kMipMapping) != 0;
        Shader::VisitFrames(files_, stage, [&](const std::string& diffuse, const std::string& opacity) {
            // The key combines mip-mapping with both picture names, so the same diffuse with
            // another opacity or mip setting counts again.
            if (!textures_.insert(TextureManager::MakeTextureKey(mipMapping, diffuse, opacity)).second)
                return;
            AddFile(diffuse, true);
            if (!opacity.empty() && opacity != diffuse)
                AddFile(opacity, true);
        });
    }
}

void LoadCost::AddModelFile(const std::string& file)
{
    // A missing model file returns here, before its shader file is looked for.
    if (!AddFile(MakeDataPath(file), false))
        return;
    std::string path = file;
    // The shader path is the model path with its extension set to srf.
    SetFileExtension(path, "srf");
    std::optional<ShaderDescriptor> shader;
    try {
        // A shader file that cannot be read throws Error; it then adds no pictures, and the
        // model's own bytes stay counted.
        shader.emplace(nullptr, files_, path);
    } catch (const Error&) {
        return;
    }
    AddShader(*shader);
}

bool LoadCost::AddFile(const std::string& path, bool picture)
{
    u32 size = 0;
    if (!files_->GetFileSize(path, size))
        return false;
    u64 bytes = size;
    u64 decoded = 0;
    // A picture counts the largest of its file size, the least texture cost and its decoded size,
    // the last only when its header could be peeked; a 30000-byte file decoding to 4000000 bytes
    // adds 4000000 when that is above the least cost.
    if (picture)
        bytes = std::max({bytes, DataBounds::kLeastPictureBytes,
                          Image::PeekByteSize(files_, path, decoded) ? decoded : 0});
    Add(bytes);
    return true;
}

void LoadCost::Add(u64 bytes)
{
    total_ += bytes;
    // A total exactly at the bound is still taken; the bytes stay added when it throws.
    if (total_ > bound_)
        throw FileError(refusal_);
}

} // namespace GameTools
