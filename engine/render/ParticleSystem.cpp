/*
 * Runs a particle system over a fixed pool of particle records, each drawn as one sprite of the
 * system's group. The description comes from defaults or from a versioned binary file, whose
 * shader descriptor is read beside it; Build then makes a group sized to the capacity and the pool
 * with its queue of free slots. Each Update of a visible system advances the emission cycle, emits
 * into free slots what the emission keys owe, then ages, moves or retires every live particle.
 * Direction and speed keys are drawn per particle at emission, while colour and size keys are
 * shared.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/DataBounds.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PathUtils.h"
#include "engine/core/Random.h"
#include "engine/core/TimerManager.h"
#include "engine/core/VersionedHeader.h"
#include "engine/render/SpriteGroup.h"
#include "engine/render/SpriteGroupManager.h"
#include "engine/render/SpriteServices.h"

#include <algorithm>
#include <cmath>

namespace Halvard {

namespace {

// Whole file sizes by version; the 24 bytes between them are the six speed-spread floats only the
// current version holds.
constexpr u32 kFileSize = 453;
constexpr u32 kOldFileSize = 429;
// The header's identity with the oldest and newest versions accepted.
constexpr VersionedHeader::Format kFormat{"HVPSF", ParticleSystem::kOldFileVersion, ParticleSystem::kFileVersion};
// Fewer than this in both centre and spread: the key adds nothing new, and
// the particle keeps the direction of the key before.
constexpr float kNoDirection = 0.05f;
// World units per unit of speed and second.
constexpr float kSpeedScale = 100.0f;

// Where a time lies among six keys spread evenly over a span: between key k
// and key k1 (the key after the last is the first), a fraction f past k.
struct KeyBlend {
    u32 k;
    u32 k1;
    float f;
};

// Example: time 0.5 over span 1 gives position 2.5, so k 2, k1 3 and f 0.5; a time at or past the
// span clamps to 5, giving k 5 and f 0.
KeyBlend BlendAt(float time, float span)
{
    float position = time / span * static_cast<float>(ParticleSystem::kKeyCount - 1);
    // Negative or not-a-number positions cannot index the keys.
    if (!(position > 0.0f))
        position = 0.0f;
    position = std::min(position, static_cast<float>(ParticleSystem::kKeyCount - 1));
    const auto k = static_cast<u32>(position);
    // k1 wraps to 0 only for the last key, where f is 0 after the clamp, so the first key then
    // adds nothing.
    const u32 k1 = k + 1 == ParticleSystem::kKeyCount ? 0 : k + 1;
    return KeyBlend{k, k1, position - static_cast<float>(k)};
}

float Blend(const float (&keys)[ParticleSystem::kKeyCount], const KeyBlend& at)
{
    return keys[at.k] * (1.0f - at.f) + keys[at.k1] * at.f;
}

Vector3 Blend(const Vector3 (&keys)[ParticleSystem::kKeyCount], const KeyBlend& at)
{
    return keys[at.k] * (1.0f - at.f) + keys[at.k1] * at.f;
}

Vector4 Blend(const Vector4 (&keys)[ParticleSystem::kKeyCount], const KeyBlend& at)
{
    const Vector4& a = keys[at.k];
    const Vector4& b = keys[at.k1];
    const float u = 1.0f - at.f;
    return Vector4(a.x * u + b.x * at.f, a.y * u + b.y * at.f, a.z * u + b.z * at.f, a.w * u + b.w * at.f);
}

// Each axis drawn in turn: the order of the draws decides the values.
Vector3 RandomVector(const Vector3& centre, const Vector3& spread)
{
    const float x = RandomSpread(centre.x, spread.x);
    const float y = RandomSpread(centre.y, spread.y);
    const float z = RandomSpread(centre.z, spread.z);
    return Vector3(x, y, z);
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Any nonzero byte reads as 1.
u8 ReadFlag(FileBinary& file)
{
    u8 flag = 0;
    file.Read(&flag, 1);
    return flag != 0 ? 1 : 0;
}

void ReadKeys(FileBinary& file, float (&keys)[ParticleSystem::kKeyCount])
{
    for (float& key : keys)
        key = file.ReadFloat();
}

void ReadKeys(FileBinary& file, Vector3 (&keys)[ParticleSystem::kKeyCount])
{
    for (Vector3& key : keys)
        key = file.ReadVector3();
}

void ReadKeys(FileBinary& file, Vector4 (&keys)[ParticleSystem::kKeyCount])
{
    for (Vector4& key : keys) {
        // Read into locals so that the file order r, g, b, a holds; the order in which a call's
        // arguments are evaluated is unspecified in C++.
        const float r = file.ReadFloat();
        const float g = file.ReadFloat();
        const float b = file.ReadFloat();
        key = Vector4(r, g, b, file.ReadFloat());
    }
}

} // namespace

ParticleSystem::ParticleSystem(MessageManager* messages, FileManager* files, TimerManager* timers,
                               SpriteGroupManager* sprites, Camera* camera)
    : messages_(messages), files_(files), timers_(timers), sprites_(sprites), name_("self_made")
{
    SetDefaults();
    // The built-in system builds its group without a shader descriptor.
    Build(nullptr, camera);
}

ParticleSystem::ParticleSystem(MessageManager* messages, FileManager* files, TimerManager* timers,
                               SpriteGroupManager* sprites, const std::string& path, Camera* camera)
    : messages_(messages), files_(files), timers_(timers), sprites_(sprites), name_(path)
{
    SetDefaults();
    // The descriptor is held by this pointer until Build returns.
    const std::shared_ptr<const ShaderDescriptor> shader = ReadFile(path);
    Build(shader.get(), camera);
}

// The group is a manager-made copy of the source's and ownGroup_ stays empty, so the destructor
// hands it back to the manager; position, point list, cycle state and flags are not copied and
// start at their defaults.
ParticleSystem::ParticleSystem(const ParticleSystem& source)
    : emitterShape(source.emitterShape), messages_(source.messages_), files_(source.files_),
      timers_(source.timers_), sprites_(source.sprites_), name_(source.name_), description_(source.description_),
      group_(source.sprites_->CopySpriteGroup(*source.group_, false)), capacity_(source.capacity_),
      box_(source.box_)
{
    MakeParticles();
}

ParticleSystem::~ParticleSystem()
{
    // A template's group is freed through ownGroup_ instead.
    if (ownGroup_ == nullptr)
        sprites_->DestroySpriteGroup(group_);
}

// With these, the system emits 10 particles a second over a 1-second cycle, each living 1 second
// at speed 1 with direction spread 1 on each axis, falling onto a floor at -1.
void ParticleSystem::SetDefaults()
{
    Description& d = description_;
    d.duration = 1.0f;
    d.gravityOn = 1;
    d.gravity = 1.0f;
    d.floorOn = 1;
    d.floorHeight = -1.0f;
    d.bounceFactor = 0.9f;
    d.stopKills = 1;
    d.stopThreshold = 0.4f;
    d.interpolatedEmission = 1;
    for (u32 i = 0; i < kKeyCount; ++i) {
        d.emission[i] = 10.0f;
        d.lifetimeCentre[i] = 1.0f;
        d.lifetimeSpread[i] = 0.0f;
        d.directionCentre[i] = Vector3(0.0f, 0.0f, 0.0f);
        d.directionSpread[i] = Vector3(1.0f, 1.0f, 1.0f);
        d.color[i] = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        d.size[i] = 1.0f;
        d.speedCentre[i] = 1.0f;
        d.speedSpread[i] = 0.0f;
    }
    capacity_ = 100;
    emitterShape = kPoint;
    box_.SetMinMax(Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f));
}

// A file that cannot be used is logged here and reaches the caller as an
// Error, so that loaders fall back to the built-in system.
std::shared_ptr<const ShaderDescriptor> ParticleSystem::ReadFile(const std::string& path)
{
    try {
        const std::unique_ptr<FileBinary> file = files_->OpenFileBinary(MakeDataPath(path), FileAccess::kRead, FileLoading::kWhole);
        const std::string formatError = "Incorrect " + Quoted(path) + " file format";
        const VersionedHeader header = VersionedHeader::Read(*file);
        header.Require(kFormat, file->GetSize(), formatError,
                       "Incorrect " + Quoted(path) + " format version, current is " + std::to_string(kFileVersion));
        const u32 version = header.GetVersion();
        // Beyond the header's own checks, the total size must equal the version's size exactly.
        if (header.GetTotalSize() != (version == kFileVersion ? kFileSize : kOldFileSize))
            throw FileError(formatError);
        ReadBody(*file, path, version);
        file->Close();
    } catch (const FileError& error) {
        if (messages_ != nullptr)
            messages_->LogError(error.GetText());
        throw Error(error.GetText());
    }
    // Outside the try, so a failure reading the shader descriptor is neither logged nor converted
    // here; its path is the particle path with the extension "srf".
    std::string shaderPath = path;
    SetFileExtension(shaderPath, "srf");
    return sprites_->GetServices()->ReadShaderDescriptor(shaderPath);
}

void ParticleSystem::ReadBody(FileBinary& file, const std::string& path, u32 version)
{
    Description& d = description_;
    // Fields follow the file's layout in order; each read moves the file on.
    capacity_ = file.ReadUInt();
    d.duration = file.ReadFloat();
    d.gravityOn = ReadFlag(file);
    d.gravity = file.ReadFloat();
    d.floorOn = ReadFlag(file);
    d.floorHeight = file.ReadFloat();
    d.bounceFactor = file.ReadFloat();
    d.stopKills = ReadFlag(file);
    d.stopThreshold = file.ReadFloat();
    d.interpolatedEmission = ReadFlag(file);
    ReadKeys(file, d.emission);
    ReadKeys(file, d.lifetimeCentre);
    ReadKeys(file, d.lifetimeSpread);
    ReadKeys(file, d.directionCentre);
    ReadKeys(file, d.directionSpread);
    ReadKeys(file, d.color);
    ReadKeys(file, d.size);
    ReadKeys(file, d.speedCentre);
    // An old-version file holds no spreads, so its speeds are exactly the centres.
    if (version == kFileVersion)
        ReadKeys(file, d.speedSpread);
    else
        std::fill(std::begin(d.speedSpread), std::end(d.speedSpread), 0.0f);
    emitterShape = file.ReadUInt();
    const Vector3 boxMin = file.ReadVector3();
    box_.SetMinMax(boxMin, file.ReadVector3());

    // Checked after the whole body is read; the negated comparison also rejects a not-a-number
    // duration.
    if (!(d.duration >= DataBounds::kLeastParticleCycle) || capacity_ > DataBounds::kMostParticles)
        throw FileError("Incorrect " + Quoted(path) + " file format");
}

void ParticleSystem::Build(const ShaderDescriptor* descriptor, Camera* camera)
{
    // Sized to the capacity so every particle slot can hold a sprite.
    ownGroup_.reset(sprites_->NewSpriteGroup(capacity_, descriptor, camera));
    group_ = ownGroup_.get();
    MakeParticles();
}

void ParticleSystem::MakeParticles()
{
    Particle idle{};
    idle.free = 1;
    // Every record starts free, whatever a copy's source held.
    particles_.assign(capacity_, idle);
    freeSlots_.clear();
    // Example: capacity 3 queues 2, 1, 0, so the first particle takes the highest slot; retired
    // slots join the back.
    for (u32 slot = capacity_; slot > 0; --slot)
        freeSlots_.push_back(slot - 1);
}

void ParticleSystem::Update()
{
    // A hidden system neither emits nor ages nor moves its particles.
    if (!IsVisible())
        return;
    const float dt = timers_->GetFrameTime();
    if (emitting)
        AdvanceCycle(dt);
    // Checked again: a non-looping cycle that ended in AdvanceCycle emits nothing this frame.
    if (emitting)
        Emit(dt);

    liveCount = 0;
    for (u32 slot = 0; slot < capacity_; ++slot) {
        Particle& particle = particles_[slot];
        if (particle.free)
            continue;
        particle.age += dt;
        // Retired before moving, so a particle the floor stopped, its age pushed past its
        // lifetime, goes on the next update.
        if (particle.lifetime <= particle.age) {
            Retire(particle, slot);
            continue;
        }
        Move(particle, dt);
        ++liveCount;
    }
}

void ParticleSystem::AdvanceCycle(float dt)
{
    const float duration = description_.duration;
    emissionTime += dt;
    // Example: duration 1, time 0.9 and a 0.25-second frame give 1.15, wrapped to 0.15.
    if (looping) {
        // Whole cycles at once, however long the frame was.
        if (duration <= emissionTime)
            emissionTime = std::fmod(emissionTime, duration);
    } else if (duration <= emissionTime) {
        // Resetting the key lets the next start emit its first key again; the accumulator is left
        // as it is.
        emissionTime = 0.0f;
        lastEmissionKey_ = -1;
        emitting = false;
    }
}

void ParticleSystem::Emit(float dt)
{
    const Description& d = description_;
    const KeyBlend at = BlendAt(emissionTime, d.duration);
    float lifetimeCentre = d.lifetimeCentre[at.k];
    float lifetimeSpread = d.lifetimeSpread[at.k];
    // The blended rate per second times the frame time is owed, e.g. 10 × 0.016 = 0.16 a frame,
    // and the lifetime is blended too.
    if (d.interpolatedEmission) {
        accumulator_ += Blend(d.emission, at) * dt;
        lifetimeCentre = Blend(d.lifetimeCentre, at);
        lifetimeSpread = Blend(d.lifetimeSpread, at);
    } else if (static_cast<i32>(at.k) != lastEmissionKey_) {
        accumulator_ += d.emission[at.k];
    }

    // What does not fit into the free slots is dropped with the rest.
    const float owed = std::trunc(accumulator_);
    u32 count = 0;
    if (owed > 0.0f) {
        accumulator_ -= owed;
        // Never more than the capacity in one frame, and the loop below also ends when the free
        // slots run out.
        count = owed < static_cast<float>(capacity_) ? static_cast<u32>(owed) : capacity_;
    }
    for (u32 i = 0; i < count && !freeSlots_.empty(); ++i) {
        const u32 slot = freeSlots_.front();
        freeSlots_.pop_front();
        EmitOne(slot, lifetimeCentre, lifetimeSpread);
    }
    // Remembered so that a key's burst fires once.
    lastEmissionKey_ = static_cast<i32>(at.k);
}

void ParticleSystem::EmitOne(u32 slot, float lifetimeCentre, float lifetimeSpread)
{
    const Description& d = description_;
    Particle& particle = particles_[slot];
    // A new sprite starts at the emitter with the first size and colour keys; Move blends them
    // from then on.
    particle.sprite = group_->AddSprite(StartPosition(), d.size[0], d.color[0]);
    particle.free = 0;
    particle.lifetime = RandomSpread(lifetimeCentre, lifetimeSpread);
    particle.age = 0.0f;
    // Stays zero until the first Move blends it.
    particle.direction = Vector3(0.0f, 0.0f, 0.0f);
    for (u32 i = 0; i < kKeyCount; ++i) {
        // Key 0 is always drawn; a later key whose centre and spread are both shorter than
        // kNoDirection copies the previous key's drawn direction.
        if (i > 0 && d.directionCentre[i].Length() < kNoDirection && d.directionSpread[i].Length() < kNoDirection)
            particle.directionKeys[i] = particle.directionKeys[i - 1];
        else
            particle.directionKeys[i] = RandomVector(d.directionCentre[i], d.directionSpread[i]);
        particle.directionKeys[i].Normalize();
    }
    // Drawn once per key, so each particle keeps its own speed curve.
    for (u32 i = 0; i < kKeyCount; ++i)
        particle.speedKeys[i] = RandomSpread(d.speedCentre[i], d.speedSpread[i]);
    // Reset because the record may still hold a retired particle's values.
    particle.fallSpeed = 0.0f;
    particle.speedFactor = 1.0f;
}

Vector3 ParticleSystem::StartPosition() const
{
    // Box: each axis drawn between the box's corners, offset by the position.
    if (emitterShape == kBox) {
        const Vector3& low = box_.GetLocalMin();
        const Vector3& high = box_.GetLocalMax();
        const float x = RandomFloat(low.x, high.x);
        const float y = RandomFloat(low.y, high.y);
        const float z = RandomFloat(low.z, high.z);
        return position_ + Vector3(x, y, z);
    }
    if (emitterShape != kPointList)
        return position_;
    // An empty list starts particles at the origin.
    if (points.empty())
        return Vector3(0.0f, 0.0f, 0.0f);
    const auto count = static_cast<i32>(points.size());
    // Segments: a random segment between neighbours, at a random point along it; a single point is
    // used as it is.
    if (segments && count >= 2) {
        const i32 i = RandomInt(0, count - 2);
        return points[i] + (points[i + 1] - points[i]) * RandomUnit();
    }
    if (segments)
        return points[0];
    return points[RandomInt(0, count - 1)];
}

void ParticleSystem::Move(Particle& particle, float dt)
{
    const Description& d = description_;
    SpriteGroup::Sprite* sprite = group_->GetSprite(particle.sprite);
    // The group is as large as the system, so only a group that someone else
    // filled leaves a particle without a sprite; it then just runs out its life.
    if (sprite == nullptr)
        return;
    // Keys spread over the particle's own life: lifetime 2 at age 1 gives position 2.5, halfway
    // between keys 2 and 3.
    const KeyBlend at = BlendAt(particle.age, particle.lifetime);
    const float speed = Blend(particle.speedKeys, at) * particle.speedFactor;
    particle.direction = Blend(particle.directionKeys, at);
    particle.direction.Normalize();
    // Speed 1 moves 100 world units a second along the blended direction.
    Vector3 move = particle.direction * speed * kSpeedScale * dt;
    if (d.gravityOn) {
        // Fall speed grows by gravity each second; with gravity 1, after 0.5 s it is 0.5, a drop
        // of 50 units a second.
        particle.fallSpeed += d.gravity * dt;
        move.z -= particle.fallSpeed * kSpeedScale * dt;
    }
    sprite->position += move;

    if (d.floorOn && sprite->position.z < d.floorHeight) {
        // Lifted just above the floor, with the fall stopped and the speed scaled by the bounce
        // factor.
        sprite->position.z = d.floorHeight + 0.001f;
        particle.fallSpeed = 0.0f;
        particle.speedFactor *= d.bounceFactor;
        // Example with the defaults 0.9 and 0.4: after eight bounces the factor is 0.43, the ninth
        // makes it 0.387 and the particle stops; with stopKills it is retired on the next update.
        if (particle.speedFactor < d.stopThreshold) {
            particle.speedFactor = 0.0f;
            if (d.stopKills)
                particle.age = particle.lifetime + 0.0001f;
        }
        // The bounce heads along this frame's move with its z turned upward, and filling every
        // direction key keeps later blends on it.
        Vector3 bounce(move.x, move.y, std::fabs(move.z));
        bounce.Normalize();
        particle.direction = bounce;
        std::fill(std::begin(particle.directionKeys), std::end(particle.directionKeys), bounce);
    }

    // Colour and size follow the shared keys at the particle's age.
    sprite->color = Blend(d.color, at);
    sprite->size = Blend(d.size, at);
}

void ParticleSystem::Retire(Particle& particle, u32 slot)
{
    // The slot goes to the back of the free queue.
    group_->RemoveSprite(particle.sprite);
    particle.free = 1;
    freeSlots_.push_back(slot);
}

void ParticleSystem::Clear()
{
    for (u32 slot = 0; slot < capacity_; ++slot) {
        if (!particles_[slot].free)
            Retire(particles_[slot], slot);
    }
    liveCount = 0;
}

void ParticleSystem::Stop()
{
    // Clearing the accumulator and the key drops what was owed and lets the first key emit again
    // on the next start.
    emitting = false;
    emissionTime = 0.0f;
    accumulator_ = 0.0f;
    lastEmissionKey_ = -1;
    SetVisible(false);
}

void ParticleSystem::SetVisible(bool visible) { group_->SetVisible(visible); }

bool ParticleSystem::IsVisible() const { return group_->IsVisible(); }

void ParticleSystem::SetColor(const Vector4& color) { group_->color = color; }

void ParticleSystem::SetShader(const ShaderDescriptor* descriptor) { group_->SetShader(descriptor); }

ShaderUser* ParticleSystem::GetShaderUser() const { return group_->GetShaderUser(); }

Model* ParticleSystem::GetModel() const { return group_->GetModel(); }

} // namespace Halvard
