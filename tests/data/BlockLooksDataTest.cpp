/*
 * Checks the block textures in the built data folder, reading them through the fixture's own
 * engine. `Listed` gathers file names through the file manager, and the first test matches them
 * against the `KindTextures` table. `MeanColour` loads each picture with the engine's image reader
 * and averages its colour, weighting each pixel by its opacity. The second test requires textures
 * of different kinds, and each texture against every stage's wall, to lie at least `kMargin`
 * apart. The third requires each frame of the hard brick to be darker than the one before by at
 * least `kDamageStep`.
 */
#include "engine/core/FileManager.h"
#include "engine/core/Image.h"
#include "game/LevelManager.h"
#include "tests/data/BuiltData.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Halvard::u32;

// Paths use backslashes, and `BaseName` splits on that same separator.
constexpr const char* kBlocks = "data\\game_objects\\blocks";
constexpr const char* kTextures = "data\\game_objects\\blocks\\textures";

// Two looks read as different from the level camera's distance when their
// mean colours lie at least this far apart (red, green and blue from 0 to
// 1, straight-line distance): a fifth of full brightness on one channel.
constexpr float kMargin = 0.2f;
// Each hit on a hard brick darkens it by at least this much mean brightness.
constexpr float kDamageStep = 0.08f;

// The textures the levels dress each kind in.
const std::map<std::string, std::vector<std::string>>& KindTextures()
{
    // Built once, on the first call. Map order is alphabetical by kind, so the texture numbers in
    // later failure messages count through it: 0 is `brick_explosive.tga`, 1 is `brick_ghost.tga`,
    // 2 to 4 are the hard frames, and 9 is `keeper_super.tga`.
    static const std::map<std::string, std::vector<std::string>> textures = {
        {"brick_simple", {"brick_simple.tga", "brick_simple_blue.tga"}},
        {"brick_hard", {"brick_hard_0.tga", "brick_hard_1.tga", "brick_hard_2.tga"}},
        {"brick_steel", {"brick_steel.tga"}},
        {"brick_explosive", {"brick_explosive.tga"}},
        {"brick_ghost", {"brick_ghost.tga"}},
        {"keeper_simple", {"keeper_simple.tga"}},
        {"keeper_super", {"keeper_super.tga"}},
    };
    return textures;
}

using Rgb = std::array<float, 3>;

float Distance(const Rgb& a, const Rgb& b)
{
    // Three-argument `std::hypot`. For example, `(1,0,0)` against `(0.8,0,0)` gives 0.2, which is
    // right at the margin.
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// A plain average of the three channels, from 0 for black to 1 for white.
float Brightness(const Rgb& c) { return (c[0] + c[1] + c[2]) / 3.0f; }

// When there is no backslash, npos plus one wraps to 0, so the whole string comes back.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// The block kinds and the stages' walls as the built folder ships them,
// through the engine's own readers.
class BlockLooksData : public ::testing::Test {
protected:
    // What shows of the picture: the mean colour, each pixel weighed by its
    // opacity.
    Rgb MeanColour(const std::string& path)
    {
        Halvard::Image image;
        // `EXPECT` rather than `ASSERT`, so the function still reaches a return value after a
        // failed load.
        EXPECT_TRUE(image.Load(engine->GetMessageManager(), engine->GetFileManager(), path)) << path;
        const u32 bytes = image.GetBitsPerPixel() / 8;
        // An empty image, or one with fewer than three bytes per pixel, gives -1 on every channel,
        // which lies outside the 0 to 1 range.
        if (image.IsEmpty() || bytes < 3)
            return {-1.0f, -1.0f, -1.0f};
        Rgb sum{};
        float weight = 0.0f;
        // The product is taken in `size_t` after the cast.
        const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
        for (std::size_t i = 0; i < pixels; ++i) {
            // Pixel `i` starts `i * bytes` into the data, which takes the rows as packed with no
            // gap.
            const Halvard::u8* pixel = image.GetData() + i * bytes;
            // A three-byte image counts every pixel as fully opaque.
            const float alpha = bytes == 4 ? pixel[3] / 255.0f : 1.0f;
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += alpha * pixel[c] / 255.0f;
            weight += alpha;
        }
        // For example, one opaque red pixel and one green pixel with alpha 0 give a sum of
        // `(1,0,0)` and a weight of 1, so the result is pure red and the hidden green does not
        // count.
        return {sum[0] / weight, sum[1] / weight, sum[2] / weight};
    }

    std::set<std::string> Listed(const std::string& folder, const std::string& mask)
    {
        std::vector<std::string> files;
        engine->GetFileManager()->FindFiles(folder, mask, files);
        std::set<std::string> names;
        for (const std::string& file : files) {
            const std::string name = BaseName(file);
            // XML names are cut at the first dot, so `brick_hard.xml` becomes `brick_hard`;
            // texture names keep their extension.
            names.insert(mask == "*.xml" ? name.substr(0, name.find('.')) : name);
        }
        return names;
    }

    Testing::TestEngine engine{{.installFolder = Testing::GameFolderInternal()}};
};

TEST_F(BlockLooksData, EveryKindAndEveryShippedBlockTextureIsCompared)
{
    std::set<std::string> kinds;
    std::set<std::string> textures;
    for (const auto& [kind, files] : KindTextures()) {
        kinds.insert(kind);
        textures.insert(files.begin(), files.end());
    }
    // Set equality fails both on a shipped file missing from the table and on a table entry with
    // no file.
    EXPECT_EQ(Listed(kBlocks, "*.xml"), kinds);
    EXPECT_EQ(Listed(kTextures, "*.tga"), textures);
}

TEST_F(BlockLooksData, EachKindsColoursStandApartFromTheOtherKindsAndFromEveryStagesWalls)
{
    std::vector<std::pair<std::string, Rgb>> looks;
    for (const auto& [kind, files] : KindTextures())
        for (const std::string& file : files)
            looks.emplace_back(kind, MeanColour(std::string(kTextures) + "\\" + file));
    std::vector<std::pair<std::string, Rgb>> walls;
    const Tamrisk::LevelManager levels(&engine.Get());
    for (u32 stage = 0; stage < levels.GetStageCount(); ++stage) {
        const std::string& environment = levels.GetGameStage(stage)->environment;
        walls.emplace_back(environment, MeanColour("data\\environment\\" + environment + "\\wall.tga"));
    }
    // With no stages, the wall comparisons below would check nothing.
    ASSERT_FALSE(walls.empty());
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            // Textures of the same kind, such as the three hard frames, are never compared with
            // each other. Starting `j` at `i + 1` compares each pair once.
            if (looks[i].first != looks[j].first) {
                EXPECT_GE(Distance(looks[i].second, looks[j].second), kMargin)
                    << looks[i].first << " (texture " << i << ") against " << looks[j].first << " (texture " << j << ")";
            }
        }
        for (const auto& [environment, wall] : walls)
            EXPECT_GE(Distance(looks[i].second, wall), kMargin) << looks[i].first << " against the walls of " << environment;
    }
}

TEST_F(BlockLooksData, EveryHitDarkensTheHardBrickPlainly)
{
    // `at` throws if the kind is missing. For example, if one frame's brightness is 0.50 and the
    // next is 0.43, the drop is 0.07, below 0.08, so the check fails.
    const std::vector<std::string>& frames = KindTextures().at("brick_hard");
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const float before = Brightness(MeanColour(std::string(kTextures) + "\\" + frames[i - 1]));
        const float after = Brightness(MeanColour(std::string(kTextures) + "\\" + frames[i]));
        EXPECT_GE(before - after, kDamageStep) << frames[i];
    }
}

} // namespace
