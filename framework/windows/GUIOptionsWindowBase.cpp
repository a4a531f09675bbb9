/*
 * Holds a copy of the video and volume options that the game's window edits through the setters.
 * ShowWindow loads the copy from the config and the sound set, and ApplyVideoOptions writes the
 * mode and the window mode back, saves the config and stores the volumes in the profile. Volume
 * changes reach the sound set at once, while soundVolume_ and musicVolume_ keep the values that a
 * later bring-back restores. open_ tells the destructor whether that bring-back is still owed.
 */
#include "framework/windows/GUIOptionsWindowBase.h"

#include "engine/app/Engine.h"
#include "engine/core/Config.h"
#include "engine/core/StringUtils.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/VideoSettingsAccess.h"

#include <algorithm>

namespace GameFramework {

namespace {

constexpr const char* kVideoModeVariable = "v_mode";

} // namespace

GUIOptionsWindowBase::GUIOptionsWindowBase(Halvard::Engine* engine, SoundSet* soundSet,
                                           ProfileManagerBase* profileManager)
    : engine_(engine), config_(engine->GetConfig()), soundSet_(soundSet), profileManager_(profileManager)
{
}

GUIOptionsWindowBase::~GUIOptionsWindowBase()
{
    // Only while open: after HideWindow the sound set already holds settled volumes.
    if (open_)
        BringBackVolumes();
}

void GUIOptionsWindowBase::UpdateWindow()
{
    GUIFrameworkWindow::UpdateWindow();
    VideoSettingsAccess::FollowPendingWindowMode(*config_, fullScreen_);
}

void GUIOptionsWindowBase::ShowWindow(Halvard::u32 opener)
{
    GUIFrameworkWindow::ShowWindow(opener);
    Halvard::u32 width = 0;
    Halvard::u32 height = 0;
    Halvard::u32 depth = 0;
    Halvard::ParseVideoMode(config_->videoMode, &width, &height, &depth);
    // FindMode answers with the list's size when no record has that size. For example, a
    // configured 1280x720 with only 800x600 and 1024x768 listed falls to the default.
    selectedMode_ = FindMode(width, height);
    if (selectedMode_ == videoModes_.size())
        SelectDefaultMode();
    // The depth stays the configured one even when the default record was picked.
    colourDepth_ = depth;
    fullScreen_ = config_->fullScreen != 0;
    // The volumes at opening, which a cancel brings back.
    soundVolume_ = soundSet_->GetSoundVolume();
    musicVolume_ = soundSet_->GetMusicVolume();
    open_ = true;
}

// The window only goes by its cancel or its confirm, each of which has
// settled the volumes; they may be another player's by the program's end.
void GUIOptionsWindowBase::HideWindow()
{
    GUIFrameworkWindow::HideWindow();
    open_ = false;
}

void GUIOptionsWindowBase::ApplyVideoOptions()
{
    bool changed = false;
    if (!videoModes_.empty() && selectedMode_ < videoModes_.size()) {
        // For example, record 1024x768 and depth 32 give "1024x768x32". The config value is
        // lowered before the compare, so a difference in case alone is no change.
        std::string text = videoModes_[selectedMode_]->text + "x" + std::to_string(colourDepth_);
        if (text != Halvard::ToLower(config_->videoMode)) {
            config_->videoMode = text;
            changed = true;
        }
    }
    if (fullScreen_ != (config_->fullScreen != 0)) {
        config_->fullScreen = fullScreen_ ? 1 : 0;
        changed = true;
    }
    if (changed)
        VideoSettingsAccess::Invoke(*config_, VideoSettingsAccess::kUpdateVideoMode);
    // The volumes now playing become the kept ones, so a later bring-back no longer undoes them.
    soundVolume_ = soundSet_->GetSoundVolume();
    musicVolume_ = soundSet_->GetMusicVolume();
    config_->Save();
    VideoSettingsAccess::StoreVolumes(*profileManager_);
}

void GUIOptionsWindowBase::ResetToDefaults()
{
    // The volumes below reach the sound set at once, but the kept copies stay, so leaving without
    // a confirm still restores the opening ones.
    colourDepth_ = SelectDefaultMode();
    fullScreen_ = true;
    soundSet_->SetSoundVolume(soundSet_->GetDefaultSoundVolume());
    soundSet_->SetMusicVolume(soundSet_->GetDefaultMusicVolume());
}

// Pushes the fields, as the setters last left them, to the sound set.
void GUIOptionsWindowBase::ApplyVolumes() { BringBackVolumes(); }

void GUIOptionsWindowBase::BringBackVolumes()
{
    soundSet_->SetSoundVolume(soundVolume_);
    soundSet_->SetMusicVolume(musicVolume_);
}

void GUIOptionsWindowBase::AddVideoMode(Halvard::u32 width, Halvard::u32 height)
{
    if (FindMode(width, height) != videoModes_.size())
        return;
    auto mode = std::make_unique<VideoMode>();
    mode->text = std::to_string(width) + "x" + std::to_string(height);
    mode->width = width;
    mode->height = height;
    videoModes_.push_back(std::move(mode));
    // selectedMode_ is an index and is not moved by the sort. For example, adding 800x600 to
    // [1024x768] after ShowWindow puts it first, under the old index.
    std::stable_sort(videoModes_.begin(), videoModes_.end(), [](const auto& a, const auto& b) {
        return a->width != b->width ? a->width < b->width : a->height < b->height;
    });
}

Halvard::u32 GUIOptionsWindowBase::FindMode(Halvard::u32 width, Halvard::u32 height) const
{
    auto found = std::find_if(videoModes_.begin(), videoModes_.end(),
                              [&](const auto& mode) { return mode->width == width && mode->height == height; });
    return static_cast<Halvard::u32>(found - videoModes_.begin());
}

Halvard::u32 GUIOptionsWindowBase::SelectDefaultMode()
{
    Halvard::u32 width = 0;
    Halvard::u32 height = 0;
    Halvard::u32 depth = 0;
    Halvard::ParseVideoMode(config_->GetDefaultValue(kVideoModeVariable), &width, &height, &depth);
    selectedMode_ = FindMode(width, height);
    if (selectedMode_ == videoModes_.size())
        selectedMode_ = 0;
    return depth;
}

} // namespace GameFramework
