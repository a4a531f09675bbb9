/*
 * Tests the options window on the fake engine: which video size it shows on opening, stepping the
 * size, what a confirm writes (the config's video mode, a pending mode-update command, the ini
 * file and the profile files), how each way out keeps or drops moved volumes, how volumes map to
 * scroll positions, the defaults button and the sample played while the sound scroll is held. The
 * fixture sets the default mode before starting the engine, registers the update-video-mode
 * command and marks both video commands handled, so IsPending can report a request. Open sets the
 * config's mode, shows the window from the main menu and runs ten frames before a test reads it.
 */
#include "game/windows/menus/GUIOptionsWindow.h"

#include "engine/core/Config.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "framework/persistence/ProfileBase.h"
#include "framework/sound/SoundSet.h"
#include "framework/windows/VideoSettingsAccess.h"
#include "framework/windows/WindowResult.h"
#include "framework/windows/WindowSource.h"
#include "game/SoundTable.h"
#include "game/persistence/ProfileManager.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/game/MenuWindowBed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using GameFramework::VideoSettingsAccess;
using GameFramework::WindowResult;
using Tamrisk::GUIOptionsWindow;

std::string Control(const std::string& type, const std::string& name, const std::string& position,
                    const std::string& size, const std::string& inner = {})
{
    // Every control uses the menu fader; inner is placed between the opening and closing tags.
    return "<" + type + " name=\"" + name + "\" position=\"" + position + "\" size=\"" + size +
           "\" fader=\"menu\">" + inner + "</" + type + ">";
}

// Every control the window looks up, on a frame over the whole GUI space.
std::string OptionsFixture()
{
    // The frame is 800 by 600, the whole GUI space, so every control lies on it.
    std::string xml = R"(<window name="window_options" fader="menu"><window name="window" fader="menu" size="800 600">)";
    xml += Control("scroll", "sound", "100 500", "200 20");
    xml += Control("scroll", "music", "100 450", "200 20");
    xml += Control("check_box", "fullscreen", "100 400", "20 20");
    xml += Control("button", "decrease_video_mode", "100 350", "20 20");
    xml += Control("window", "video_mode", "130 350", "100 20",
                   R"(<text_label name="text" font="common_0" size="100 20" fader="menu"/>)");
    xml += Control("button", "increase_video_mode", "240 350", "20 20");
    // Three buttons, button_0 to button_2, at x 100, 250 and 400 on the row y 100.
    for (int i = 0; i < 3; ++i)
        xml += Control("button", "button_" + std::to_string(i), std::to_string(100 + 150 * i) + " 100", "100 30");
    return xml + "</window></window>";
}

// The options on the fakes, with the game's default mode, a current profile
// and the video-mode command the application registers.
class GUIOptionsWindowTest : public testing::Test {
protected:
    GUIOptionsWindowTest()
    {
        // Set before Start; this is the size the window falls back to, as the NotOffered case
        // shows with 1024x768.
        engine.settings.defaultVideoMode = "1024x768x32";
        engine.Start();
        // The command is registered and marked handled here, so a confirm that changes the size
        // leaves it pending for UpdatePending to see.
        config().AddVariable(VideoSettingsAccess::kUpdateVideoMode, Halvard::Config::kCommand, {}, nullptr, "");
        config().SetCommandHandled(VideoSettingsAccess::kUpdateVideoMode, true);
        config().SetCommandHandled(VideoSettingsAccess::kWindowChangeMode, true);
        Testing::MenuFixture fixture;
        fixture.descriptions = {{"faders.xml", Testing::kMenuFaders}, {"window_options.xml", OptionsFixture()}};
        bed = std::make_unique<Testing::MenuWindowBed>(engine.Get(), &engine.clock, engine.folder, fixture);
        // Gives the profile manager a current profile named Player, whose settings a confirm
        // stores.
        profiles = bed->MakeProfiles(engine.folder, L"Player");
        options = std::make_unique<GUIOptionsWindow>(&engine.Get(), bed->sounds.get(), profiles.get(),
                                                     bed->data.get(), bed->tools.get(), bed->manager.get(), nullptr);
    }

    ~GUIOptionsWindowTest() override
    {
        options.reset();
        profiles.reset();
        bed.reset();
    }

    Halvard::Config& config() { return *engine->GetConfig(); }

    void Frame(const std::function<void()>& beforeUpdate = {})
    {
        bed->Frame([&] {
            if (beforeUpdate)
                beforeUpdate();
            options->UpdateWindow();
        });
    }

    void Open(const std::string& videoMode)
    {
        // The mode is set before ShowWindow, so the window reads it while opening.
        config().videoMode = videoMode;
        options->ShowWindow(GameFramework::WindowSource::kMainMenu);
        for (int frame = 0; frame < 10; ++frame)
            Frame();
    }

    void Click(Halvard::GUIButton* button)
    {
        // The flag is set in the frame's step before UpdateWindow reads it.
        Frame([button] { button->clicked = true; });
    }

    std::wstring ShownMode() const
    {
        const auto& lines = options->GetVideoModeText()->GetLines();
        // Only the first laid-out line is compared; empty when there is none.
        return lines.empty() ? std::wstring() : lines.front();
    }

    // The files below the user folder, which hold the profiles.
    std::size_t UserFiles() const
    {
        const std::filesystem::path user = engine.folder.Native("user");
        // No user folder means no files written.
        if (!std::filesystem::exists(user))
            return 0;
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    std::string Ini() const
    {
        // Reads the whole ini file the engine writes in its folder.
        std::ifstream in(engine.folder.Native(Testing::FakeEngine::IniName()));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void RemoveWrittenFiles() const
    {
        // Clears what earlier steps wrote, so files found after a confirm were written by that
        // confirm.
        std::filesystem::remove_all(engine.folder.Native("user"));
        std::filesystem::remove(engine.folder.Native(Testing::FakeEngine::IniName()));
    }

    // True while the update-video-mode command waits to be handled.
    bool UpdatePending() { return VideoSettingsAccess::IsPending(config(), VideoSettingsAccess::kUpdateVideoMode); }

    Testing::FakeEngine engine;
    std::unique_ptr<Testing::MenuWindowBed> bed;
    std::unique_ptr<Tamrisk::ProfileManager> profiles;
    std::unique_ptr<GUIOptionsWindow> options;
};

struct OpeningCase {
    const char* name;
    const char* current;
    const wchar_t* shown;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class GUIOptionsOpeningTest : public GUIOptionsWindowTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(GUIOptionsOpeningTest, TheCurrentSizeIsChosenOrTheDefaultOneWhenTheGameDoesNotOfferIt)
{
    // The mode given is the config's current one; the shown one drops the depth: 800x600x16 shows
    // as 800x600, and upper-case 640X480X32 is still recognised.
    Open(GetParam().current);
    EXPECT_EQ(ShownMode(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, GUIOptionsOpeningTest,
                         testing::Values(OpeningCase{"Offered", "800x600x16", L"800x600"},
                                         OpeningCase{"UpperCase", "640X480X32", L"640x480"},
                                         OpeningCase{"NotOffered", "1280x1024x32", L"1024x768"}),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(GUIOptionsWindowTest, ConfirmingASmallerSizeStoresItWithTheDepthAndAsksForTheModeUpdate)
{
    Open("1024x768x32");
    // From 1024x768 the size is stepped down three times.
    Click(options->GetDecreaseButton());
    Click(options->GetDecreaseButton());
    // The first size is the last one down.
    Click(options->GetDecreaseButton());
    EXPECT_EQ(ShownMode(), L"640x480");
    RemoveWrittenFiles();
    Click(options->GetConfirmButton());
    EXPECT_EQ(options->GetResult(), WindowResult::kMainMenu);
    // The stored mode keeps the depth 32 of the mode it was opened with: 640x480 becomes
    // 640x480x32.
    EXPECT_EQ(config().videoMode, "640x480x32");
    EXPECT_TRUE(UpdatePending());
    EXPECT_NE(Ini().find("v_mode 640x480x32"), std::string::npos) << Ini();
    EXPECT_GT(UserFiles(), 0u);
}

TEST_F(GUIOptionsWindowTest, ConfirmingNoChangeAsksForNoUpdateButWritesTheIniFileAndTheProfile)
{
    Open("800x600x32");
    // Up and back down returns to 800x600, so the size ends where it started.
    Click(options->GetIncreaseButton());
    Click(options->GetDecreaseButton());
    RemoveWrittenFiles();
    Click(options->GetConfirmButton());
    EXPECT_EQ(options->GetResult(), WindowResult::kMainMenu);
    // The size did not change, so no update is pending, yet the ini file and the user files are
    // both written again.
    EXPECT_FALSE(UpdatePending());
    EXPECT_NE(Ini().find("v_mode 800x600x32"), std::string::npos) << Ini();
    EXPECT_GT(UserFiles(), 0u);
}

TEST_F(GUIOptionsWindowTest, TheLastSizeIsTheLastOneUp)
{
    Open("800x600x32");
    Click(options->GetIncreaseButton());
    Click(options->GetIncreaseButton());
    EXPECT_EQ(ShownMode(), L"1024x768");
}

// Only a confirm keeps the moved volumes and size, in the player's file and
// in the ini file the program writes as it ends; a window the flow has
// hidden leaves the volumes to whoever plays next.
enum class WayOut { kCancel, kQuit, kConfirm };

// One way out: hidden says whether the window is hidden afterwards; sound, music and videoMode are
// what the profile and config must keep.
struct WayOutCase {
    const char* name;
    WayOut way;
    bool hidden;
    float sound;
    float music;
    const char* videoMode;
};

void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

class GUIOptionsWayOutTest : public GUIOptionsWindowTest, public testing::WithParamInterface<WayOutCase> {};

TEST_P(GUIOptionsWayOutTest, OnlyAConfirmKeepsTheVolumesAndTheOtherChoices)
{
    const WayOutCase& c = GetParam();
    // Stores 0.5 and 0.25 in the current profile first, so a way out without a confirm has these
    // values to go back to.
    bed->sounds->SetSoundVolume(0.5f);
    bed->sounds->SetMusicVolume(0.25f);
    profiles->StoreProfileSettings(*profiles->GetCurrentProfile());
    Open("800x600x32");
    Frame([&] {
        // Positions are thousandths of the volume: 100 gives 0.1 and 900 gives 0.9, and the sound
        // set follows the scrolls at once.
        options->GetSoundScroll()->SetPosition(100);
        options->GetMusicScroll()->SetPosition(900);
    });
    EXPECT_FLOAT_EQ(bed->sounds->GetSoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(bed->sounds->GetMusicVolume(), 0.9f);
    Click(options->GetIncreaseButton());
    // kQuit clicks nothing, so the window is destroyed while still open.
    if (c.way != WayOut::kQuit) {
        Click(c.way == WayOut::kConfirm ? options->GetConfirmButton() : options->GetCancelButton());
        EXPECT_EQ(options->GetResult(), WindowResult::kMainMenu);
    }
    // When the window is hidden, the test then sets 0.7 and 0.75 itself, and destroying the hidden
    // window must leave them alone.
    float sound = c.sound;
    float music = c.music;
    if (c.hidden) {
        options->HideWindow();
        sound = 0.7f;
        music = 0.75f;
        bed->sounds->SetSoundVolume(sound);
        bed->sounds->SetMusicVolume(music);
    }
    // The window is destroyed before the config is saved, so the ini file records what the sound
    // set holds afterwards, in the six-digit form FloatToString writes.
    options.reset();
    config().Save();
    EXPECT_FLOAT_EQ(bed->sounds->GetSoundVolume(), sound);
    EXPECT_FLOAT_EQ(bed->sounds->GetMusicVolume(), music);
    EXPECT_NE(Ini().find("g_music_volume " + Halvard::FloatToString(music, 6)), std::string::npos) << Ini();
    const GameFramework::ProfileBase::Settings& kept = profiles->GetCurrentProfile()->GetSettings();
    // The profile holds the case's values whatever happened to the sound set afterwards: the moved
    // volumes only after a confirm.
    EXPECT_FLOAT_EQ(kept.effectsVolume, c.sound);
    EXPECT_FLOAT_EQ(kept.musicVolume, c.music);
    EXPECT_EQ(config().videoMode, c.videoMode);
    // Only a confirmed size change leaves the mode update pending.
    EXPECT_EQ(UpdatePending(), c.way == WayOut::kConfirm);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GUIOptionsWayOutTest,
    testing::Values(WayOutCase{"Cancel", WayOut::kCancel, true, 0.5f, 0.25f, "800x600x32"},
                    WayOutCase{"Quit", WayOut::kQuit, false, 0.5f, 0.25f, "800x600x32"},
                    WayOutCase{"ConfirmThenQuitAtOnce", WayOut::kConfirm, false, 0.1f, 0.9f, "1024x768x32"},
                    WayOutCase{"Confirm", WayOut::kConfirm, true, 0.1f, 0.9f, "1024x768x32"}),
    [](const testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });

// 0.285f is stored just under 0.285, so its position is 284, not 285; 0.3155f lands on 315.
// Opening must not write the rounded positions back: both volumes stay exactly as set.
TEST_F(GUIOptionsWindowTest, AVolumeJustBelowAThousandthStandsOneBelowItAndOpeningChangesNoVolume)
{
    bed->sounds->SetSoundVolume(0.3155f);
    bed->sounds->SetMusicVolume(0.285f);
    Open("800x600x32");
    EXPECT_EQ(options->GetSoundScroll()->GetPosition(), 315u);
    EXPECT_EQ(options->GetMusicScroll()->GetPosition(), 284u);
    EXPECT_EQ(bed->sounds->GetMusicVolume(), 0.285f);
    EXPECT_EQ(bed->sounds->GetSoundVolume(), 0.3155f);
}

TEST_F(GUIOptionsWindowTest, DefaultsSetTheDefaultVolumesFullScreenAndTheDefaultSize)
{
    bed->sounds->SetSoundVolume(0.9f);
    bed->sounds->SetMusicVolume(0.9f);
    Open("640x480x16");
    // Opened windowed at 640x480x16.
    EXPECT_FALSE(options->GetFullScreenBox()->checked);
    Click(options->GetDefaultsButton());
    // Defaults gives no result, so the window stays open.
    EXPECT_EQ(options->GetResult(), WindowResult::kNone);
    EXPECT_TRUE(options->GetFullScreenBox()->checked);
    EXPECT_EQ(ShownMode(), L"1024x768");
    // The sound scroll is moved to the position of the default volume, and both volumes in the
    // sound set are reset to their defaults.
    EXPECT_EQ(options->GetSoundScroll()->GetPosition(),
              Tamrisk::VolumeScrolls::PositionOf(bed->sounds->GetDefaultSoundVolume()));
    EXPECT_EQ(bed->sounds->GetSoundVolume(), bed->sounds->GetDefaultSoundVolume());
    EXPECT_EQ(bed->sounds->GetMusicVolume(), bed->sounds->GetDefaultMusicVolume());
}

TEST_F(GUIOptionsWindowTest, HoldingTheSoundScrollPlaysTheSampleOnceAndReleasingStopsIt)
{
    Open("800x600x32");
    Testing::FakeAudioBuffer* sample = engine.audio.Buffer(Tamrisk::kSoundVolumeSlider);
    // The thumb is held for five frames in a row, yet the sample is played only once.
    for (int frame = 0; frame < 5; ++frame)
        Frame([&] { options->GetSoundScroll()->GetThumb()->latched = true; });
    EXPECT_EQ(sample->CountCalls("Play 0"), 1);
    EXPECT_TRUE(sample->playing);
    // The sample ends while the bar is still held: it starts again once
    // the sound manager has seen it end.
    sample->Finish();
    for (int frame = 0; frame < 3; ++frame)
        Frame([&] { options->GetSoundScroll()->GetThumb()->latched = true; });
    EXPECT_EQ(sample->CountCalls("Play 0"), 2);
    // Releasing the thumb stops the sample without playing it again.
    Frame([&] { options->GetSoundScroll()->GetThumb()->latched = false; });
    EXPECT_FALSE(sample->playing);
    EXPECT_EQ(sample->CountCalls("Play 0"), 2);
}

} // namespace
