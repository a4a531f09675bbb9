#pragma once

#include "framework/sound/SoundVolumes.h"

namespace Testing {

// Volumes for a profile manager that plays nothing.
class FixedVolumes : public GameFramework::SoundVolumes {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSoundVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    void SetSoundVolume(float) override {}
};

} // namespace Testing
