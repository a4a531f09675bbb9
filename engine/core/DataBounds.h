#pragma once

#include "platform/audio/AudioTypes.h"

#include <cstdint>

// What the engine's readers take from a data file, each value near what the
// shipped data uses with room for a modder's; a file beyond one is refused
// with an error naming it. The layers above keep theirs in their own
// DataBounds.h.
namespace Halvard::DataBounds {

// A picture's width and height, read from its header before any pixel is
// decoded: twice the largest shipped side (1024), 16 MiB a picture at most.
inline constexpr std::uint32_t kMostPictureSide = 2048;
// A progressive JPEG's scans: encoders write about 10, and each scan walks
// the whole picture again, where a damaged or hostile file may hold thousands.
inline constexpr int kMostJpegScans = 100;
// A numbered animation's frames, each a picture file of its own: a count
// beyond this can only come from a damaged file.
inline constexpr std::uint32_t kMostNumberedFrames = 10000;
// A particle system's particles: a file asking for more is taken as
// damaged, as the sprite group's buffers grow with them.
inline constexpr std::uint32_t kMostParticles = 16384;
// A particle system's cycle, in seconds: a shorter one is no effect anyone
// made, and one too short to change the emission time would stall the frame.
inline constexpr float kLeastParticleCycle = 0.001f;
// A sound's samples a second: the rates the sound device plays, where
// another would give a buffer that plays nothing.
inline constexpr std::uint32_t kLeastSoundRate = Platform::kAudioFrequencyMin;
inline constexpr std::uint32_t kMostSoundRate = Platform::kAudioFrequencyMax;

} // namespace Halvard::DataBounds
