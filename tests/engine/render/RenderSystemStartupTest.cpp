/*
 * Starts the Direct3D 7 render system on a fake video system through RenderHarness and checks
 * which adapter, device and mode it picks, which buffers it creates, what it logs, and how it
 * falls back or aborts. Each test shapes the fake's adapters, modes, depth formats, injected
 * failures or the config before calling Start. It then reads the chosen device and mode, and the
 * video calls the fake recorded. Tests that need a second configuration build a local harness, so
 * the fixture's own harness is started at most once per test.
 */
#include "engine/core/Error.h"
#include "engine/render/RenderSystem_D3D7.h"

#include "tests/support/RenderHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Halvard;
using Platform::DeviceType;
using ::testing::ElementsAre;
using Testing::FakeVideoSystem;
using ::testing::HasSubstr;

namespace R = Platform::VideoResults;

namespace {

// Holds one harness per test. The helpers dereference what the render system chose, so they are
// only valid after Start has run.
class RenderSystemStartupTest : public ::testing::Test {
protected:
    // The first adapter is the primary one. Edits made through this reference must happen before
    // Start to take effect.
    Testing::FakeAdapter& Primary() { return harness.video.adapters[0]; }

    const DeviceInfo_D3D7& Chosen() const
    {
        // Casts to the D3D7 record because only that type carries the type, name, modes and
        // fullScreen fields the tests read.
        return static_cast<const DeviceInfo_D3D7&>(*harness.render->GetChosenDevice());
    }

    std::string ChosenMode() const
    {
        const ModeInfo& mode = *harness.render->GetChosenMode();
        // Formats the mode as width x height x depth, e.g. 800x600x32, the same text the config's
        // v_mode holds.
        return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.bitsPerPixel);
    }

    // Runs Start and returns the FatalError text. An empty string means start-up succeeded, so any
    // test expecting an abort message fails.
    std::string FatalText()
    {
        try {
            harness.Start();
        } catch (const FatalError& error) {
            return error.GetText();
        }
        return "";
    }

    Testing::RenderHarness harness;
};

} // namespace

// With the harness defaults, the best device is chosen windowed at 800x600x32. The log opens and
// closes with a blank line.
TEST_F(RenderSystemStartupTest, StartsOnTheTransformAndLightingDeviceInTheConfiguredMode)
{
    RenderSystem_D3D7& render = harness.Start();
    EXPECT_EQ(Chosen().type, DeviceType::TransformAndLighting);
    EXPECT_EQ(ChosenMode(), "800x600x32");
    EXPECT_EQ(Chosen().fullScreen, 0);
    EXPECT_TRUE(render.IsDeviceReady());
    EXPECT_EQ(harness.window->GetClientWidth(), 800u);
    EXPECT_TRUE(harness.video.Called("CreateBackBuffer 800x600"));
    EXPECT_TRUE(harness.video.Called("SetViewport 0 0 800 600"));
    EXPECT_EQ(harness.video.liveDisplays, 1);
    EXPECT_EQ(harness.Log().front(), " \n");
    EXPECT_TRUE(harness.Logged("\nInitialization of Direct3D subsystem...\n"));
    EXPECT_EQ(harness.Log().back(), " \n");
}

TEST_F(RenderSystemStartupTest, CapabilitiesOfTheDeviceAreKeptAndLogged)
{
    RenderSystem_D3D7& render = harness.Start();
    EXPECT_EQ(render.GetTextureStageCount(), 2u);
    EXPECT_EQ(render.GetMaxTextureWidth(), 2048u);
    EXPECT_EQ(render.GetMaxTextureHeight(), 1024u);
    EXPECT_EQ(render.GetMaxAnisotropy(), 8u);
    // LogFrom returns the log from the first matching line to the end, so the capability block
    // must be the last thing logged before the closing blank line.
    EXPECT_THAT(harness.LogFrom("......Capabilities:\n"),
                ElementsAre("......Capabilities:\n", ".........Maximal texture units: 2\n",
                            ".........Maximal texture size: 2048x1024\n", ".........Maximal texture anisotropy: 8\n",
                            " \n"));
}

TEST_F(RenderSystemStartupTest, DeviceChoiceGoesFromTransformAndLightingToHardwareToSoftwareToReference)
{
    // Each call builds and starts a fresh harness, so one device list cannot leak into the next.
    const auto chosenWith = [](std::vector<Platform::DeviceDescription> devices) {
        Testing::RenderHarness local;
        local.video.adapters[0].devices = std::move(devices);
        local.Start();
        return static_cast<const DeviceInfo_D3D7&>(*local.render->GetChosenDevice()).type;
    };
    const auto device = FakeVideoSystem::Device;
    // Each case pits a kind against the one just below it in the order, and the higher kind must
    // win.
    EXPECT_EQ(chosenWith({device(DeviceType::Software, false), device(DeviceType::Hardware, true)}),
              DeviceType::Hardware);
    EXPECT_EQ(chosenWith({device(DeviceType::Reference, false), device(DeviceType::Software, false)}),
              DeviceType::Software);
    EXPECT_EQ(chosenWith({device(DeviceType::Reference, false)}), DeviceType::Reference);
}

TEST_F(RenderSystemStartupTest, TheLastDeviceSeenOfAKindIsTheOneChosen)
{
    // The two devices differ only by name, so the chosen name shows that the later entry replaced
    // the earlier one.
    Primary().devices = {FakeVideoSystem::Device(DeviceType::Hardware, true),
                         FakeVideoSystem::Device(DeviceType::Hardware, true)};
    Primary().devices[0].name = "first";
    Primary().devices[1].name = "second";
    harness.Start();
    EXPECT_EQ(Chosen().name, "second");
}

TEST_F(RenderSystemStartupTest, SecondaryAdaptersKeepOnlyHardwareDevicesAndAreNeverChosen)
{
    Primary().devices = {FakeVideoSystem::Device(DeviceType::Software, false)};
    // The secondary starts as a copy of the primary, then gains an identifier and a better device.
    // Only the primary, whose adapter identifier stays null, may supply the chosen device.
    Testing::FakeAdapter secondary = Primary();
    secondary.identity.hasIdentifier = true;
    secondary.identity.identifier = 1;
    secondary.devices = {FakeVideoSystem::Device(DeviceType::TransformAndLighting, true),
                         FakeVideoSystem::Device(DeviceType::Software, false)};
    harness.video.adapters.push_back(secondary);
    RenderSystem_D3D7& render = harness.Start();
    EXPECT_EQ(Chosen().type, DeviceType::Software);
    EXPECT_EQ(static_cast<const AdapterInfo_D3D7*>(render.GetChosenAdapter())->identifier, nullptr);
    // The secondary's display is still opened, yet its transform-and-lighting device is never
    // created.
    EXPECT_TRUE(harness.video.Called("CreateDisplay 1"));
    EXPECT_TRUE(harness.video.Called("CreateDevice Software"));
    EXPECT_FALSE(harness.video.Called("CreateDevice TransformAndLighting"));
}

TEST_F(RenderSystemStartupTest, AnAdapterThatCannotRenderWindowedIsNeverChosen)
{
    // Without windowed rendering, the only adapter is skipped, leaving no device at all.
    Primary().caps.canRenderWindowed = false;
    EXPECT_EQ(FatalText(), "RenderSystem_D3D7: Failed to find any compatible Direct3D devices");
}

TEST_F(RenderSystemStartupTest, NoDisplayAtAllIsFatal)
{
    // Failing CreateDisplay aborts start-up, and the abort text is also logged with a PROGRAM
    // ABORTING prefix.
    harness.video.Fail("CreateDisplay", R::kNoDriverHardware);
    EXPECT_EQ(FatalText(), "RenderSystem_D3D7: Failed to find any compatible Direct3D devices");
    EXPECT_TRUE(
        harness.Logged("PROGRAM ABORTING: RenderSystem_D3D7: Failed to find any compatible Direct3D devices\n"));
}

TEST_F(RenderSystemStartupTest, SmallModesAreDroppedAndTwentyFourBitModesListedAsThirtyTwo)
{
    // Trace: 320x240 and 640x350 are dropped as too small, and 1280x1024x24 becomes x32. The rest
    // are sorted by larger width first, then height, then depth.
    Primary().modes = {{320, 240, 32, 60}, {640, 350, 32, 60}, {640, 480, 32, 60}, {1280, 1024, 24, 60},
                       {800, 600, 16, 60}, {800, 600, 32, 60}, {1280, 960, 32, 60}};
    harness.Start();
    std::vector<std::string> modes;
    for (const auto& mode : Chosen().modes)
        modes.push_back(std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
                        std::to_string(mode->bitsPerPixel));
    EXPECT_THAT(modes, ElementsAre("1280x1024x32", "1280x960x32", "800x600x32", "800x600x16", "640x480x32"));
}

TEST_F(RenderSystemStartupTest, DevicesListOnlyTheDepthsTheyRender)
{
    // Every device renders only 16 bits, so the config asks for a 16-bit mode, and every mode kept
    // on the chosen device must be 16-bit.
    for (auto& device : Primary().devices)
        device.renderDepths = Platform::kRenderDepth16;
    harness.config->SetValue("v_mode", "800x600x16");
    harness.Start();
    for (const auto& mode : Chosen().modes)
        EXPECT_EQ(mode->bitsPerPixel, 16u);
}

TEST_F(RenderSystemStartupTest, DesktopModeUsesTheDesktopAndTurnsFullScreenOn)
{
    // The 24-bit desktop is reported as 32 bits, matching the mode list. Desktop mode forces full
    // screen, so a flipping primary surface with an attached back buffer replaces the clipper. The
    // config keeps the word desktop rather than a size.
    harness.video.desktopMode = {1024, 768, 24, 60};
    harness.config->SetValue("v_mode", "desktop");
    harness.Start();
    EXPECT_EQ(ChosenMode(), "1024x768x32");
    EXPECT_EQ(harness.config->fullScreen, 1);
    EXPECT_EQ(Chosen().fullScreen, 1);
    EXPECT_TRUE(harness.window->IsFullScreen());
    EXPECT_TRUE(harness.video.Called("SetCooperativeLevel FullScreenExclusive"));
    EXPECT_TRUE(harness.video.Called("SetDisplayMode 1024x768x32"));
    EXPECT_TRUE(harness.video.Called("CreatePrimarySurface flipping"));
    EXPECT_TRUE(harness.video.Called("GetAttachedBackBuffer"));
    EXPECT_FALSE(harness.video.Called("CreateClipper"));
    EXPECT_EQ(harness.config->videoMode, "desktop");
}

TEST_F(RenderSystemStartupTest, WindowTooLargeForTheWorkAreaTakesTheLargestFittingFourThreeMode)
{
    // A work area 994 tall cannot hold 1280x1024. The largest 4:3 mode that fits, 1024x768,
    // replaces it and is written back to the config.
    harness.windows.workArea = {0, 0, 1280, 994};
    Primary().modes.push_back({1280, 1024, 32, 60});
    harness.config->SetValue("v_mode", "1280x1024x32");
    harness.Start();
    EXPECT_EQ(ChosenMode(), "1024x768x32");
    EXPECT_EQ(harness.config->videoMode, "1024x768x32");
}

TEST_F(RenderSystemStartupTest, AutomaticChoiceFallsToTheDesktopSizeThenTheFirstMode)
{
    // Neither mode fits the 600x400 work area, so the listed desktop size 720x576 is taken.
    harness.windows.workArea = {0, 0, 600, 400};
    harness.video.desktopMode = {720, 576, 32, 60};
    Primary().modes = {{800, 600, 32, 60}, {720, 576, 32, 60}};
    harness.Start();
    EXPECT_EQ(ChosenMode(), "720x576x32");
    EXPECT_EQ(harness.config->videoMode, "720x576x32");

    // With its default desktop mode, this harness ends on 800x600x32: the first mode once sorted
    // larger first, not the first one written.
    Testing::RenderHarness other;
    other.windows.workArea = {0, 0, 600, 400};
    other.video.adapters[0].modes = {{720, 576, 32, 60}, {800, 600, 32, 60}};
    other.Start();
    EXPECT_EQ(other.config->videoMode, "800x600x32");
}

TEST_F(RenderSystemStartupTest, KeepingTheWindowSizeSkipsTheAutomaticChoice)
{
    harness.windows.workArea = {0, 0, 1280, 994};
    Primary().modes.push_back({1280, 1024, 32, 60});
    harness.config->SetValue("v_mode", "1280x1024x32");
    // The second Start argument keeps the window size, so the oversized 1280x1024 mode stands
    // despite the work area.
    harness.Start(false, true);
    EXPECT_EQ(ChosenMode(), "1280x1024x32");
}

TEST_F(RenderSystemStartupTest, UnlistedModeFallsBackToTheDefault)
{
    // In full screen the configured mode is checked against the list. 1600x1200 is absent, so the
    // default 800x600x32 is used and saved.
    harness.config->fullScreen = 1;
    harness.config->SetValue("v_mode", "1600x1200x32");
    harness.Start();
    EXPECT_EQ(ChosenMode(), "800x600x32");
    EXPECT_EQ(harness.config->videoMode, "800x600x32");
}

TEST_F(RenderSystemStartupTest, UnlistedDefaultFallsBackTo640x480x16)
{
    // Here 800x600x32 itself is absent, so the second fallback, 640x480x16, is taken.
    Primary().modes = {{1024, 768, 32, 60}, {640, 480, 16, 60}};
    harness.config->fullScreen = 1;
    harness.Start();
    EXPECT_EQ(ChosenMode(), "640x480x16");
    EXPECT_EQ(harness.config->videoMode, "640x480x16");
}

TEST_F(RenderSystemStartupTest, Missing640x480x16StopsStartUp)
{
    // With neither fallback mode listed, start-up aborts.
    Primary().modes = {{1024, 768, 32, 60}};
    harness.config->fullScreen = 1;
    EXPECT_EQ(FatalText(), "RenderSystem_D3D7: Failed to find compatible video mode");
}

TEST_F(RenderSystemStartupTest, StencilRequestGetsTheBackBuffersDepthWithStencil)
{
    // Start(true) asks for a stencil. The 32-bit back buffer gets a 32-bit depth buffer with 8
    // stencil bits, and the stencil pass operation is set to Increment.
    RenderSystem_D3D7& render = harness.Start(true);
    EXPECT_TRUE(harness.video.Called("CreateDepthBuffer 32/8 Video"));
    EXPECT_TRUE(render.IsStencilPresent());
    EXPECT_EQ(harness.video.RenderStateValue(Platform::RenderState::StencilPass),
              static_cast<uint32_t>(Platform::StencilOperation::Increment));
}

TEST_F(RenderSystemStartupTest, WithoutAStencilFormatTheDepthBufferComesWithoutStencil)
{
    // Neither format has stencil bits, so the 32-bit one matching the back buffer is used and no
    // stencil render state is set.
    Primary().depthFormats = {{16, 16, 0}, {32, 24, 0}};
    RenderSystem_D3D7& render = harness.Start(true);
    EXPECT_TRUE(harness.video.Called("CreateDepthBuffer 32/0 Video"));
    EXPECT_FALSE(render.IsStencilPresent());
    EXPECT_FALSE(harness.video.Called("SetRenderState StencilPass"));
    render.BeginScene();
    EXPECT_TRUE(harness.video.Called("Clear 3 FF000000 1 0"));
}

TEST_F(RenderSystemStartupTest, StencilAt16BitsWinsOverTheBackBuffersDepthWithoutStencil)
{
    // Because a stencil was requested, a 16-bit format with one stencil bit beats the 32-bit one
    // without.
    Primary().depthFormats = {{32, 24, 0}, {16, 15, 1}};
    RenderSystem_D3D7& render = harness.Start(true);
    EXPECT_TRUE(harness.video.Called("CreateDepthBuffer 16/1 Video"));
    EXPECT_TRUE(render.IsStencilPresent());
}

TEST_F(RenderSystemStartupTest, DepthSearchFallsBackTo16Bits)
{
    // No 32-bit format exists, the 24-bit one is passed over, and the search ends at 16 bits.
    Primary().depthFormats = {{24, 24, 0}, {16, 16, 0}};
    harness.Start();
    EXPECT_TRUE(harness.video.Called("CreateDepthBuffer 16/0 Video"));
}

TEST_F(RenderSystemStartupTest, SoftwareDevicesTakeTheirDepthBufferInSystemMemory)
{
    // A software device gets its depth buffer in system memory rather than video memory.
    Primary().devices = {FakeVideoSystem::Device(DeviceType::Software, false)};
    harness.Start();
    EXPECT_TRUE(harness.video.Called("CreateDepthBuffer 32/0 System"));
}

TEST_F(RenderSystemStartupTest, DeviceWithoutDepthBufferNeedGetsNeitherBufferNorRenderTarget)
{
    // Devices that need no depth buffer skip the format search, the buffer and the render target,
    // though the Z Buffer log step still appears.
    for (auto& device : Primary().devices)
        device.zBufferlessHiddenSurfaceRemoval = true;
    harness.Start();
    EXPECT_FALSE(harness.video.Called("EnumerateDepthFormats"));
    EXPECT_FALSE(harness.video.Called("CreateDepthBuffer"));
    EXPECT_FALSE(harness.video.Called("SetRenderTarget"));
    EXPECT_TRUE(harness.Logged("......Creating Z Buffer...\n"));
}

TEST_F(RenderSystemStartupTest, FailingHardwareDeviceFallsBackToSoftwareWithItsLogSequence)
{
    // Only the transform-and-lighting device fails. The trace shows teardown from device back to
    // DirectDraw, then an error and a warning, then a full rebuild on the software device. One
    // display and one device are left alive.
    harness.video.Fail("CreateDevice TransformAndLighting", R::kGeneric);
    harness.Start();
    EXPECT_EQ(Chosen().type, DeviceType::Software);
    EXPECT_THAT(harness.LogFrom("...Creating Direct3D device...\n"),
                ElementsAre("...Creating Direct3D device...\n", "...Releasing device...\n",
                            "...Releasing surfaces...\n", "...Releasing Direct3D...\n", "...Releasing DirectDraw...\n",
                            "\nError: RenderSystem_D3D7: Failed to create Direct3D device!\n\n",
                            "\nWarning: ......RenderSystem_D3D7: Switching to the software rasterizer!\n\n",
                            "...Creating DirectDraw...\n", "......Setting cooperative level...\n",
                            "......Creating screen buffers...\n", "...Creating Direct3D...\n",
                            "...Creating Direct3D device...\n", "......Setting viewport...\n",
                            "......Creating Z Buffer...\n", std::string(56, '.') + "\n", "......Capabilities:\n",
                            ".........Maximal texture units: 2\n", ".........Maximal texture size: 2048x1024\n",
                            ".........Maximal texture anisotropy: 8\n", " \n"));
    EXPECT_EQ(harness.video.liveDisplays, 1);
    EXPECT_EQ(harness.video.liveDevices, 1);
}

TEST_F(RenderSystemStartupTest, FailingSoftwareDeviceStopsStartUp)
{
    // Every CreateDevice fails, including the software retry, so start-up aborts with no display
    // left open.
    harness.video.Fail("CreateDevice", R::kGeneric);
    EXPECT_EQ(FatalText(), "RenderSystem_D3D7: Failed to create Direct3D device");
    EXPECT_EQ(harness.video.liveDisplays, 0);
}

TEST_F(RenderSystemStartupTest, EachFailingCreationStepLogsItsOwnText)
{
    // Each step is failed once in a fresh harness. The single error line names the step, and the
    // software retry then succeeds. Both Z Buffer steps share one text.
    const std::pair<const char*, const char*> steps[] = {
        {"SetCooperativeLevel", "Failed to set DirectDraw cooperative level"},
        {"GetDisplayMode", "Invalid DirectDraw display mode"},
        {"CreatePrimarySurface", "Failed to create primary surface"},
        {"CreateClipper", "Failed to create clipper"},
        {"CreateBackBuffer", "Failed to create back buffer"},
        {"SetViewport", "Failed to set viewport"},
        {"CreateDepthBuffer", "Failed to create Z Buffer"},
        {"AttachDepthBuffer", "Failed to create Z Buffer"},
        {"SetRenderTarget", "Failed to set render target"},
    };
    for (const auto& [call, text] : steps) {
        Testing::RenderHarness local;
        local.video.Fail(call, R::kGeneric, 1);
        local.Start();
        EXPECT_THAT(local.Errors(), ElementsAre("\nError: RenderSystem_D3D7: " + std::string(text) + "!\n\n")) << call;
        EXPECT_EQ(static_cast<const DeviceInfo_D3D7&>(*local.render->GetChosenDevice()).type, DeviceType::Software)
            << call;
    }
}

// An 8-bit display fails the mode check on every device. The first error names the display mode,
// while the abort reports device creation.
TEST_F(RenderSystemStartupTest, EightBitDisplayIsRefused)
{
    harness.video.displayMode.bitsPerPixel = 8;
    EXPECT_EQ(FatalText(), "RenderSystem_D3D7: Failed to create Direct3D device");
    EXPECT_THAT(harness.Errors().front(), HasSubstr("Invalid DirectDraw display mode"));
}

TEST_F(RenderSystemStartupTest, LongDeviceNamesAreCutTo63Characters)
{
    // A 100-character name must come back as 63 characters.
    Primary().devices[0].name = std::string(100, 'n');
    harness.Start();
    EXPECT_EQ(Chosen().name.size(), 63u);
}

TEST_F(RenderSystemStartupTest, FallBackDuringAResetLogsTheSoftwareDevicesCapabilities)
{
    // The failure is injected after a normal start, so it hits only the device recreated by Reset.
    // The fallback must log error, warning and capabilities in that order, leave the device ready
    // and leave textures not lost.
    RenderSystem_D3D7& render = harness.Start();
    harness.video.Fail("CreateDevice TransformAndLighting", R::kGeneric);
    render.CheckVideoMode();
    render.Reset(RenderSystem::kResetDevice | RenderSystem::kResetTextures);
    EXPECT_EQ(Chosen().type, DeviceType::Software);
    const std::vector<std::string> reset = harness.LogFrom("\nReseting Direct3D device:\n");
    // Lines are compared by their positions in the log. A missing line yields end, which sorts
    // after every found line.
    const auto at = [&reset](const std::string& line) { return std::find(reset.begin(), reset.end(), line); };
    EXPECT_LT(at("\nError: RenderSystem_D3D7: Failed to create Direct3D device!\n\n"),
              at("\nWarning: ......RenderSystem_D3D7: Switching to the software rasterizer!\n\n"));
    EXPECT_LT(at("\nWarning: ......RenderSystem_D3D7: Switching to the software rasterizer!\n\n"),
              at("......Capabilities:\n"));
    EXPECT_NE(at(".........Maximal texture units: 2\n"), reset.end());
    EXPECT_TRUE(render.IsDeviceReady());
    EXPECT_FALSE(render.AreTexturesLost());
}
