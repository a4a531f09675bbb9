#pragma once

#include "framework/sound/SoundVolumes.h"

namespace Testing {

// Volumes for a profile manager that plays nothing: both at full, and what
// is set is let go.
class FixedVolumes : public GameFramework::SoundVolumes {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSoundVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    void SetSoundVolume(float) override {}
};

} // namespace Testing
