/*
 * Makes shader users and shares one Shader among equal descriptions. shaders_ maps a description,
 * under DescriptionHash and the descriptor's operator==, to its Shader. users_ owns each user
 * under its own address. CreateShaderUser reuses or makes the shader before the user.
 * RemoveShaderUser drops the map entry when the shader's last user goes, and Update animates every
 * held user.
 */
#include "engine/render/ShaderManager.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/TextureManager.h"

namespace Halvard {

namespace {

constexpr const char* kRemoveFailure = "Shader Manager: Failed to remove shader";

} // namespace

ShaderManager::ShaderManager(MessageManager* messages, FileManager* files, TimerManager* timers, Config* config,
                             RenderSystem* renderSystem)
    : messages_(messages), files_(files), timers_(timers), config_(config), renderSystem_(renderSystem),
      textures_(std::make_unique<TextureManager>(messages, files, renderSystem))
{
}

// The users go first: the last user of each shader hands its textures back
// to the texture manager.
ShaderManager::~ShaderManager()
{
    users_.clear();
    textures_.reset();
}

std::size_t ShaderManager::DescriptionHash::operator()(const ShaderDescriptor& description) const
{
    // The seed is the stage count; each stage then folds in its diffuse and opacity names, times
    // 31 each step, so a stage-less descriptor hashes to 0. Blending and mip-mapping stay out, as
    // they do in operator==.
    std::size_t hash = description.GetStageCount();
    for (u32 i = 0; i < description.GetStageCount(); ++i) {
        const ShaderTextureStage& stage = description.GetStage(i);
        for (const std::string* name : {&stage.diffuseName, &stage.opacityName})
            hash = hash * 31 + std::hash<std::string>{}(*name);
    }
    return hash;
}

ShaderUser* ShaderManager::CreateShaderUser(const ShaderDescriptor& descriptor)
{
    // An equal description already in the map reuses its shader; otherwise one is made and stored
    // under a copy of this descriptor.
    auto shared = shaders_.find(descriptor);
    if (shared == shaders_.end()) {
        Shader* shader = new Shader(messages_, files_, config_, renderSystem_, textures_.get(), descriptor);
        shared = shaders_.emplace(descriptor, shader).first;
    }
    auto user = std::make_unique<ShaderUser>(messages_, timers_, shared->second, descriptor);
    ShaderUser* made = user.get();
    // Keyed by its own address, so RemoveShaderUser finds it in one lookup.
    users_.emplace(made, std::move(user));
    return made;
}

ShaderUser* ShaderManager::CreateShaderUserFromFile(const std::string& path)
{
    std::unique_ptr<ShaderDescriptor> descriptor;
    try {
        descriptor = std::make_unique<ShaderDescriptor>(messages_, files_, path);
    } catch (const Error&) {
        // The descriptor's constructor has logged the failure already; a flags-0 descriptor has no
        // stage and no blending.
        descriptor = std::make_unique<ShaderDescriptor>(0);
    }
    return CreateShaderUser(*descriptor);
}

void ShaderManager::RemoveShaderUser(ShaderUser* user)
{
    if (user == nullptr)
        return;
    const auto held = users_.find(user);
    if (held == users_.end())
        messages_->LogFatal(kRemoveFailure);
    // A use count of 1 means this user is the shader's last, so the shader's entry leaves the map
    // before the user is destroyed.
    if (user->GetShader()->GetUseCount() == 1) {
        // A user whose stages changed since it was made finds no shader, or
        // another's.
        const auto shared = shaders_.find(*user);
        if (shared == shaders_.end() || shared->second != user->GetShader())
            messages_->LogFatal(kRemoveFailure);
        shaders_.erase(shared);
    }
    // users_ owns the user, so erasing it destroys it.
    users_.erase(held);
}

void ShaderManager::Update()
{
    for (auto& entry : users_)
        entry.second->Update();
}

} // namespace Halvard
