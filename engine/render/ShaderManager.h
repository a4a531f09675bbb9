#pragma once

#include "engine/core/Types.h"
#include "engine/render/ShaderDescriptor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Halvard {

class Config;
class FileManager;
class MessageManager;
class RenderSystem;
class Shader;
class ShaderUser;
class TextureManager;
class TimerManager;

// Makes shader users, shares one Shader among users whose descriptions
// compare equal, and animates every user once a frame. Owns the texture
// manager and every user it made. Users may be made on the loading thread
// while the main thread leaves the manager alone. A shader is found by the
// description it was made for and a user by its address, each at one cost
// however many users there are; so a user's stages and texture names stay
// as they were made (its frames, transforms and blending may change).
class ShaderManager {
public:
    ShaderManager(MessageManager* messages, FileManager* files, TimerManager* timers, Config* config,
                  RenderSystem* renderSystem);
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;
    virtual ~ShaderManager();

    TextureManager* GetTextureManager() const { return textures_.get(); }

    ShaderUser* CreateShaderUser(const ShaderDescriptor& descriptor);
    // A file that cannot be read gives the plain shader: no texture, no
    // blending.
    ShaderUser* CreateShaderUserFromFile(const std::string& path);
    // Null is ignored; a user the manager does not hold is a fatal error.
    void RemoveShaderUser(ShaderUser* user);
    void Update();

    u32 GetShaderCount() const { return static_cast<u32>(shaders_.size()); }
    u32 GetShaderUserCount() const { return static_cast<u32>(users_.size()); }

private:
    // Descriptions that compare equal have the same texture names, so they
    // hash alike; names that differ seldom do, as their sums of characters
    // (the descriptor's own hash) often would.
    struct DescriptionHash {
        std::size_t operator()(const ShaderDescriptor& description) const;
    };

    MessageManager* messages_;
    FileManager* files_;
    TimerManager* timers_;
    Config* config_;
    RenderSystem* renderSystem_;
    std::unique_ptr<TextureManager> textures_;
    // Every live shader under the description it was made for.
    std::unordered_map<ShaderDescriptor, Shader*, DescriptionHash> shaders_;
    std::unordered_map<const ShaderUser*, std::unique_ptr<ShaderUser>> users_;
};

} // namespace Halvard
