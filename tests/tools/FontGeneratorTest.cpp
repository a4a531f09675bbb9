/*
 * Tests the font generator and its atlas packer through the files they produce. Generated() builds
 * one DataSet on first use, and most tests share it. ReadFont parses a .fnt file's header and
 * fixed-size glyph records into a map keyed by character. LoadedImage writes a TGA into a test
 * folder and loads it with the engine's Image, so the tests can read its pixels. The tests cover
 * the file list and total size, identical output across runs, glyph coverage, cell geometry
 * against the loaded textures, glyph orientation, packer sizes, and the errors for recipes a face
 * cannot serve.
 */
#include "engine/core/Image.h"
#include "engine/core/VersionedHeader.h"
#include "tests/support/ImageFiles.h"
#include "tools/data_builder/DataSet.h"
#include "tools/data_builder/generators/font/FontAtlas.h"
#include "tools/data_builder/generators/font/FontCharacters.h"
#include "tools/data_builder/generators/font/FontGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

using namespace Tools;
using ::testing::HasSubstr;

namespace {

// The summed byte size of every generated file must stay below this, which is 4 MiB.
constexpr std::size_t kLargestSet = 4 * 1024 * 1024;

// The files every language folder holds, as the game names them.
const std::vector<std::string> kFontFiles = {
    "console.fnt", "console_opacity.tga", "console_diffuse.tga", "common.fnt", "common_opacity.tga",
    "common_0_diffuse.tga", "common_1_diffuse.tga", "common_2_diffuse.tga", "main_menu.fnt",
    "main_menu_opacity.tga", "main_menu_0_diffuse.tga", "main_menu_1_diffuse.tga", "main_menu_2_diffuse.tga",
    "tip.fnt", "tip_opacity.tga", "tip_diffuse.tga"};
// These are the base names of the fonts; the tests append ".fnt", "_opacity.tga" or a prefix test
// to reach the entries of kFontFiles.
const std::vector<std::string> kFontNames = {"console", "common", "main_menu", "tip"};

// A glyph record as the font reads it.
struct Record {
    char16_t character;
    // ReadFont fills these five floats with one 20-byte copy starting at u, so their order here
    // must match the order of the floats in the file.
    float u, v, uSize, vSize, width;
};

// The glyphs of a font file, checked as strictly as the font reads it.
std::map<char16_t, Record> ReadFont(const std::vector<std::uint8_t>& bytes)
{
    // A failed header check is reported but reading continues, so later offset errors still show
    // up.
    const auto header = Halvard::VersionedHeader::Decode(bytes.data());
    EXPECT_EQ(header.Check({"HVFNT", 201, 201}, static_cast<Halvard::u32>(bytes.size())),
              Halvard::VersionedHeader::Verdict::kGood);
    std::uint32_t count = 0;
    // The glyph count is a 4-byte value read at byte 13, in host byte order; records begin right
    // after it at byte 17.
    std::memcpy(&count, bytes.data() + 13, 4);
    // Each record is 22 bytes: a 2-byte character and five 4-byte floats. For example, 100 glyphs
    // make 17 + 2200 = 2217 bytes.
    EXPECT_EQ(bytes.size(), 17u + 22u * count);
    std::map<char16_t, Record> glyphs;
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint8_t* at = bytes.data() + 17 + 22 * index;
        Record record{};
        std::uint16_t character = 0;
        std::memcpy(&character, at, 2);
        std::memcpy(&record.u, at + 2, 20);
        record.character = character;
        // A repeated character fails the test, and the map keeps the first record.
        EXPECT_TRUE(glyphs.emplace(record.character, record).second) << "repeated " << character;
    }
    return glyphs;
}

const DataSet& Generated()
{
    // The static is initialised once per test process, so GenerateFonts runs only once however
    // many tests call this.
    static const DataSet set = [] {
        DataSet made;
        GenerateFonts(made);
        return made;
    }();
    return set;
}

std::string FontPath(const std::string& language, const std::string& file)
{
    return "data\\ui\\fonts\\" + language + "\\" + file;
}

// An image of the set, loaded the way the engine loads its textures.
class LoadedImage {
public:
    explicit LoadedImage(const std::vector<std::uint8_t>& bytes)
    {
        // Going through a file lets the test use the engine's own TGA loader rather than its own
        // parser.
        folder_.Write("atlas.tga", std::string(bytes.begin(), bytes.end()));
        loaded_ = image_.Load(&folder_.Log(), &folder_.Files(), "atlas.tga");
    }
    bool Loaded() const { return loaded_; }
    const Halvard::Image& Get() const { return image_; }
    // Pixels of an 8-bit row above half coverage between two columns.
    std::uint32_t Ink(std::uint32_t row, std::uint32_t from, std::uint32_t to) const
    {
        const std::uint8_t* pixels = image_.GetData() + static_cast<std::size_t>(row) * image_.GetWidth();
        // Counts bytes above 128 in columns [from, to) of one row. This needs one byte per pixel,
        // which the aspect test asserts for opacity images.
        return static_cast<std::uint32_t>(std::count_if(pixels + from, pixels + to, [](auto c) { return c > 128; }));
    }

private:
    Testing::ImageFolder folder_;
    Halvard::Image image_;
    bool loaded_ = false;
};

} // namespace

TEST(FontGenerator, ShipsTheSameFontsInEveryLanguageFolderWithinTheSizeLimit)
{
    std::size_t total = 0;
    std::set<std::string> paths;
    // Every generated file is counted: its path for the exact file list, its size for the limit.
    for (const auto& [path, bytes] : Generated().GetFiles()) {
        paths.insert(path);
        total += bytes.size();
    }
    std::set<std::string> expected;
    for (const char* language : {"en", "ru"}) {
        for (const std::string& file : kFontFiles)
            expected.insert(FontPath(language, file));
    }
    EXPECT_EQ(paths, expected);
    for (const std::string& file : kFontFiles)
        EXPECT_EQ(Generated().Get(FontPath("en", file)), Generated().Get(FontPath("ru", file))) << file;
    EXPECT_LT(total, kLargestSet);
}

TEST(FontGenerator, TwoRunsMakeTheSameBytes)
{
    DataSet again;
    GenerateFonts(again);
    // The whole path-to-bytes map is compared, so any difference between two runs fails.
    EXPECT_TRUE(again.GetFiles() == Generated().GetFiles());
}

TEST(FontGenerator, EveryFontHoldsEveryPrintableCharacterOfBothCodePagesAndNoBlank)
{
    // A sample of letters, digits and punctuation that must each have exactly one glyph, on top of
    // the full comparison below.
    const std::u16string named = u"AZaz09~@\u00E9\u00FF\u00C0\u0416\u044F\u0401\u0451\u201C\u201D\u2013\u2014\u2026"
                                 u"\u20AC\u2116";
    const std::vector<char16_t> characters = FontCharacters();
    for (const std::string& name : kFontNames) {
        SCOPED_TRACE(name);
        const std::map<char16_t, Record> glyphs = ReadFont(Generated().Get(FontPath("en", name + ".fnt")));
        std::vector<char16_t> inFont;
        // Map iteration is in ascending character order, so FontCharacters() must list the same
        // characters ascending with no repeats.
        for (const auto& [character, record] : glyphs)
            inFont.push_back(character);
        EXPECT_EQ(inFont, characters);
        for (const char16_t character : named)
            EXPECT_EQ(glyphs.count(character), 1u) << static_cast<unsigned>(character);
        // Neither space character gets a glyph record.
        EXPECT_EQ(glyphs.count(u' '), 0u);
        EXPECT_EQ(glyphs.count(u'\u00A0'), 0u);
    }
}

// Each glyph's rectangle lies in its power-of-two texture, whose images all
// load at one size; a cell is its width (over its height) wide; the console
// keeps one pitch.
TEST(FontGenerator, GlyphCellsLieInsideAPowerOfTwoAtlasAndKeepTheirAspect)
{
    for (const std::string& name : kFontNames) {
        SCOPED_TRACE(name);
        const LoadedImage opacity(Generated().Get(FontPath("en", name + "_opacity.tga")));
        ASSERT_TRUE(opacity.Loaded());
        const float width = static_cast<float>(opacity.Get().GetWidth());
        const float height = static_cast<float>(opacity.Get().GetHeight());
        EXPECT_LE(width, 1024.0f);
        EXPECT_LE(height, 1024.0f);
        EXPECT_EQ(opacity.Get().GetBitsPerPixel(), 8u);
        std::set<float> widths;
        // Keeping each coordinate strictly inside (0, 1) leaves a margin at the texture border.
        // The width is the cell's pixel width over its pixel height: uSize 0.01 on 1024 columns
        // and vSize 0.02 on 512 rows both give 10.24 pixels, so the width is 1.0.
        for (const auto& [character, glyph] : ReadFont(Generated().Get(FontPath("en", name + ".fnt")))) {
            EXPECT_GT(glyph.u, 0.0f);
            EXPECT_GT(glyph.v, 0.0f);
            EXPECT_LT(glyph.u + glyph.uSize, 1.0f);
            EXPECT_LT(glyph.v + glyph.vSize, 1.0f);
            EXPECT_NEAR(glyph.width, glyph.uSize * width / (glyph.vSize * height), 1e-5f);
            widths.insert(glyph.width);
        }
        if (name == "console") {
            // A single width value means every console glyph has the same pitch.
            EXPECT_EQ(widths.size(), 1u);
        }
        for (const std::string& file : kFontFiles) {
            // This keeps only entries that start with "<name>_" and contain "diffuse"; for
            // "common" these are the three numbered diffuse images.
            if (file.rfind(name + "_", 0) != 0 || file.find("diffuse") == std::string::npos)
                continue;
            const LoadedImage diffuse(Generated().Get(FontPath("en", file)));
            ASSERT_TRUE(diffuse.Loaded()) << file;
            EXPECT_EQ(diffuse.Get().GetWidth(), opacity.Get().GetWidth()) << file;
            EXPECT_EQ(diffuse.Get().GetHeight(), opacity.Get().GetHeight()) << file;
        }
    }
}

// The quad's top edge samples v + vSize, its bottom edge v, and image row r
// is what v = r / height samples: a "T" has its bar at the rows near
// v + vSize and only its stem near v.
TEST(FontGenerator, GlyphsStandUprightAsTheEngineSamplesThem)
{
    for (const std::string& name : kFontNames) {
        SCOPED_TRACE(name);
        const Record t = ReadFont(Generated().Get(FontPath("en", name + ".fnt"))).at(u'T');
        const LoadedImage opacity(Generated().Get(FontPath("en", name + "_opacity.tga")));
        ASSERT_TRUE(opacity.Loaded());
        // Texture coordinates are rounded to the nearest pixel column and row.
        const auto column = [&](float u) { return static_cast<std::uint32_t>(u * opacity.Get().GetWidth() + 0.5f); };
        const auto row = [&](float v) { return static_cast<std::uint32_t>(v * opacity.Get().GetHeight() + 0.5f); };
        const std::uint32_t left = column(t.u);
        const std::uint32_t right = column(t.u + t.uSize);
        std::vector<std::uint32_t> ink;
        // Rows run upward from v to v + vSize, so an upright "T" puts its widest rows near the end
        // of ink.
        for (std::uint32_t r = row(t.v); r < row(t.v + t.vSize); ++r)
            ink.push_back(opacity.Ink(r, left, right));
        const std::uint32_t widest = *std::max_element(ink.begin(), ink.end());
        // bar is the first row of greatest width; stemRow is the first row with any ink, the foot
        // of the stem.
        const auto bar = std::find(ink.begin(), ink.end(), widest) - ink.begin();
        const auto stemRow = std::find_if(ink.begin(), ink.end(), [](std::uint32_t n) { return n > 0; }) - ink.begin();
        EXPECT_GT(bar, stemRow + 3) << "the bar lies above the stem's foot";
        EXPECT_GT(widest, 2 * ink[stemRow]);
    }
}

TEST(FontAtlas, TakesTheSmallestPowerOfTwoThatHoldsTheCells)
{
    struct Case {
        std::vector<std::uint32_t> widths;
        std::uint32_t height;
        std::uint32_t atlasWidth;
        std::uint32_t atlasHeight;
    };
    // Each case lists cell widths, cell height and the expected atlas size. {14} fits 16 x 16
    // while {15} needs 32 across, and a height of 15 needs 32 up as well, so the packer keeps room
    // beyond a cell's size and grows each side by powers of two on its own.
    const Case cases[] = {
        {{6, 6, 6, 6}, 6, 16, 16},
        {{6, 6, 6, 6, 6}, 6, 32, 16},
        {{14}, 14, 16, 16},
        {{15}, 14, 32, 16},
        {{14}, 15, 32, 32},
        {std::vector<std::uint32_t>(300, 10), 19, 512, 256},
    };
    for (const Case& test : cases) {
        const std::optional<FontAtlas> atlas = FontAtlas::Pack(test.widths, test.height);
        ASSERT_TRUE(atlas.has_value());
        EXPECT_EQ(atlas->Width(), test.atlasWidth);
        EXPECT_EQ(atlas->Height(), test.atlasHeight);
        ASSERT_EQ(atlas->Cells().size(), test.widths.size());
        for (std::size_t index = 1; index < test.widths.size(); ++index) {
            const FontAtlas::Cell& before = atlas->Cells()[index - 1];
            const FontAtlas::Cell& cell = atlas->Cells()[index];
            // In one row each cell starts at least its left neighbour's width plus one pixel
            // further on. A new row starts at least the cell height plus one below the last.
            EXPECT_TRUE(cell.y == before.y ? cell.x >= before.x + test.widths[index - 1] + 1
                                           : cell.y >= before.y + test.height + 1);
        }
    }
    // Cells that cannot fit the largest atlas make Pack return an empty optional rather than
    // throw.
    EXPECT_FALSE(FontAtlas::Pack({1023}, 10).has_value());
    EXPECT_FALSE(FontAtlas::Pack(std::vector<std::uint32_t>(4000, 60), 60).has_value());
}

TEST(FontGenerator, AFaceThatCannotServeARecipeIsNamed)
{
    // Each case pairs a recipe with a fragment its error must contain: an unreadable face file, a
    // face lacking a needed glyph, an empty colour list, and a size too large to pack.
    const std::pair<FontRecipe, std::string> cases[] = {
        {{"lost", "missing.ttf", 16, {{1, 1, 1}}}, "missing.ttf\" cannot be read"},
        {{"maths", "DejaVuMathTeXGyre.ttf", 16, {{1, 1, 1}}}, "has no glyph for U+"},
        {{"pale", "DejaVuSans.ttf", 16, {}}, "Font \"pale\" has no colour"},
        {{"huge", "DejaVuSans.ttf", 400, {{1, 1, 1}}}, "Font \"huge\" does not fit"},
    };
    for (const auto& [recipe, message] : cases) {
        SCOPED_TRACE(recipe.name);
        try {
            // If BuildFont returns, the test records a failure. Only std::runtime_error is caught,
            // so any other exception also fails the test.
            BuildFont(recipe, DefaultFaceFolder());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}
