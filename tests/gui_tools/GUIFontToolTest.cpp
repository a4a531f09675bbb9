/*
 * Tests the GUI font tool. The tool reads font descriptions from the basic and additional fonts
 * files, makes the fonts in the engine's font manager under ids in file order, and applies
 * per-language overrides. It removes its fonts when destroyed. A fake engine gets its font files
 * and images written into its data folder before Start. Each test then builds a tool for a
 * language and checks ids, font properties, logged errors and the manager's slots. The bounds
 * tests run every refused file both as the basic file and as the additional one, since the
 * additional file is only read by LoadAdditionalFonts.
 */
#include "gui_tools/GUIFontTool.h"

#include "engine/core/Error.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GUIToolFiles.h"
#include "tests/support/ImageFiles.h"
#include "engine/render/ShaderDescriptor.h"
#include "tests/support/LogProbe.h"
#include "tests/support/TestFonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using GUITools::GUIFontTool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

Tools::FontGlyph Glyph(char16_t character)
{
    // Every size of the glyph is half a unit, so a written font file has glyphs with real sizes.
    // Only the character differs between glyphs.
    Tools::FontGlyph glyph;
    glyph.character = character;
    glyph.uSize = glyph.vSize = glyph.width = 0.5f;
    return glyph;
}

// Fonts files written into a fake engine's data folder before it starts.
class GUIFontToolTest : public testing::Test {
protected:
    // Writes the font's files into the engine folder and returns a font element that points at
    // them.
    std::string Font(const std::string& name, const std::string& attributes, const std::string& children = "")
    {
        return Testing::EvenFontElement(engine.folder, name, attributes, children);
    }

    std::unique_ptr<GUIFontTool> Make(const std::string& basic, const std::string& language = "en",
                                      const std::string& additional = "")
    {
        // Files must be in place before Start, and the tool is made against the started engine.
        Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = basic, .additionalFonts = additional});
        engine.Start();
        return std::make_unique<GUIFontTool>(&engine.Get(), language);
    }

    Halvard::GUIFontManager& Fonts() { return *engine->GetGUIManager()->GetFontManager(); }
    std::vector<std::string> Errors() { return Testing::LogProbe(*engine->GetMessageManager()).ErrorLines(); }

    Testing::FakeEngine engine;
};

TEST_F(GUIFontToolTest, FontsTakeIdsInFileOrderAndTheAdditionalOnesContinue)
{
    auto tool = Make(Font("console", "size=\"16\"") + Font("common_0", "size=\"20\""), "en",
                     Font("tip", "size=\"18\""));
    EXPECT_EQ(tool->GetFontIndex("console"), 0);
    EXPECT_EQ(tool->GetFontIndex("common_0"), 1);
    // Additional fonts take no id until LoadAdditionalFonts, which continues from the last basic
    // id: console 0, common_0 1, tip 2.
    EXPECT_EQ(tool->GetFontIndex("tip"), -1);
    tool->LoadAdditionalFonts();
    EXPECT_EQ(tool->GetFontIndex("tip"), 2);
    // The id is the font manager's slot, so the tool's font and slot 2 are one object.
    EXPECT_EQ(tool->GetFont("tip"), Fonts().GetFont(2));
    EXPECT_EQ(tool->GetFont("missing"), nullptr);
    EXPECT_EQ(tool->GetFontIndex("missing"), -1);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST(GUIFontToolLanguages, TheLanguagesSizeAndPropertiesOverrideTheFontsOwnAttributeByAttribute)
{
    struct Case {
        const char* language;
        float size;
        float space;
        float virtualSize;
    };
    // Virtual size is virtual_size over size. en reads 40 / 20 = 2, and ru reads its own 32 / 16 =
    // 2. Shift stays 2 under ru because ru replaces only the attributes it sets. ge has no element
    // of its own and keeps the plain values.
    for (const Case& c : {Case{"en", 20.0f, 0.5f, 2.0f}, Case{"ru", 16.0f, 0.25f, 2.0f}, Case{"ge", 20.0f, 0.5f, 2.0f}}) {
        SCOPED_TRACE(c.language);
        Testing::FakeEngine engine;
        const std::string font = Testing::EvenFontElement(
            engine.folder, "common", "size=\"20\"",
            "<properties space=\"0.5\" shift=\"2\" virtual_size=\"40\"/>"
            "<ru size=\"16\"><properties space=\"0.25\" virtual_size=\"32\"/></ru>");
        Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = font});
        engine.Start();
        GUIFontTool tool(&engine.Get(), c.language);
        const Halvard::GUIFont* made = tool.GetFont("common");
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->GetSize(), c.size);
        EXPECT_FLOAT_EQ(made->GetSpace(), c.space);
        EXPECT_FLOAT_EQ(made->GetShift(), 2.0f);
        EXPECT_FLOAT_EQ(made->GetVirtualSize(), c.virtualSize);
    }
}

TEST_F(GUIFontToolTest, TheLanguagesPathsComeBeforeThePlainOnes)
{
    // A ru copy of the font file exists, yet the font still asks for the path its ru element
    // gives.
    engine.folder.WriteFile("data\\fonts\\ru\\even.fnt", engine.folder.ReadFile("data\\fonts\\even.fnt"));
    auto tool = Make(Font("common", "size=\"20\"", "<ru><description_file_path path=\"fonts\\ru\\missing.fnt\"/></ru>"),
                     "ru");
    ASSERT_NE(tool->GetFont("common"), nullptr);
    // The font file asked for is the Russian one, which does not exist.
    EXPECT_THAT(Testing::LogProbe(*engine->GetMessageManager()).Joined(), ::testing::HasSubstr("missing.fnt"));
    // A missing description file is logged, not thrown. The font is made with no glyphs.
    EXPECT_EQ(tool->GetFont("common")->GetGlyphCount(), 0u);
}

TEST_F(GUIFontToolTest, MonospaceAndCaseApplyWhenAsked)
{
    Font("images", ""); // writes the images the fonts below share
    const std::string images = "<diffuse_image_path path=\"fonts\\even_diffuse.tga\"/>"
                               "<opacity_image_path path=\"fonts\\even_opacity.tga\"/>";
    // Only lower-case a and b are written. The case attribute decides which capitals each font
    // answers for.
    const std::string lower = Testing::WriteFontFile(engine.folder, "lower.fnt", {Glyph(u'a'), Glyph(u'b')});
    const auto Lower = [&](const std::string& name, const std::string& attributes) {
        return "<font name=\"" + name + "\" size=\"1\" " + attributes + "><description_file_path path=\"" +
               lower + "\"/>" + images + "</font>";
    };
    auto tool = Make(Font("mono", "size=\"16\" monospace=\"1\"") + Font("plain", "size=\"16\" monospace=\"true\"") +
                     Lower("upper", "case=\"upper\"") + Lower("lower", "case=\"lower\"") +
                     Lower("title", "case=\"title\""));
    EXPECT_TRUE(tool->GetFont("mono")->IsMonospace());
    // Booleans are numbers: "true" reads as 0.
    EXPECT_FALSE(tool->GetFont("plain")->IsMonospace());
    // With case="upper", 'A' is found and 'b' still is. The lower and title fonts give no
    // capitals.
    EXPECT_TRUE(tool->GetFont("upper")->HasGlyph(u'A'));
    EXPECT_TRUE(tool->GetFont("upper")->HasGlyph(u'b'));
    EXPECT_FALSE(tool->GetFont("lower")->HasGlyph(u'A'));
    EXPECT_FALSE(tool->GetFont("title")->HasGlyph(u'B'));
}

TEST_F(GUIFontToolTest, AFontMissingAnItemIsLoggedAndTakesNoId)
{
    // The nameless font is logged once, by its position "0", and skipped. bare is logged once for
    // each of its four missing items. Neither takes an id, so good gets 0.
    auto tool = Make("<font size=\"1\"/>" + std::string("<font name=\"bare\"/>") + Font("good", "size=\"16\""));
    EXPECT_EQ(tool->GetFontIndex("bare"), -1);
    EXPECT_EQ(tool->GetFontIndex("good"), 0);
    EXPECT_THAT(Errors(),
                ElementsAre("Error: (GUIFontTool::GUIFontTool): font with \"0\" index have not name!",
                            "Error: (GUIFontTool::GUIFontTool): font with \"bare\" name have not size!",
                            "Error: (GUIFontTool::GUIFontTool): font with \"bare\" name have not description file!",
                            "Error: (GUIFontTool::GUIFontTool): font with \"bare\" name have not diffuse image!",
                            "Error: (GUIFontTool::GUIFontTool): font with \"bare\" name have not opacity image!"));
}

// A size of 0 would make the virtual size infinite.
TEST_F(GUIFontToolTest, AVirtualSizeOverASizeOfZeroKeepsOneAndNamesTheFont)
{
    // Size 0 is taken, and the virtual size falls back to 1 instead of 20 / 0. An error still
    // names the font.
    auto tool = Make(Font("flat", "size=\"0\"", "<properties virtual_size=\"20\"/>"));
    ASSERT_NE(tool->GetFont("flat"), nullptr);
    EXPECT_FLOAT_EQ(tool->GetFont("flat")->GetVirtualSize(), 1.0f);
    EXPECT_THAT(Errors(), ElementsAre("Error: (GUIFontTool::GUIFontTool): font with \"flat\" name have zero size, "
                                      "virtual size kept at 1!"));
}

TEST_F(GUIFontToolTest, AFileWithAnotherRootGivesNoFontsAndAMissingFileThrows)
{
    // Only the basic file is written, under another root element, so no fonts are found. The
    // additional file does not exist, hence the FileError.
    Testing::WriteUtf8File(engine.folder, "data\\ui\\fonts\\fonts_basic.xml", "<typefaces/>");
    engine.Start();
    GUIFontTool tool(&engine.Get(), "en");
    EXPECT_TRUE(tool.GetFontNames().empty());
    EXPECT_THROW(tool.LoadAdditionalFonts(), Halvard::FileError);
}

TEST_F(GUIFontToolTest, TheToolRemovesItsFontsButNotAFontWhoseIdWasTaken)
{
    Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = Font("a", "size=\"1\"") + Font("b", "size=\"1\"")});
    engine.Start();
    // Slot 1 is taken before the tool is made, so b, whose id would be 1, is not made and gets -1.
    Halvard::GUIFont* foreign = Fonts().AddFont(1, Halvard::MakeDefaultShaderDescriptor(), "fonts\\even.fnt");
    {
        GUIFontTool tool(&engine.Get(), "en");
        EXPECT_EQ(tool.GetFontIndex("a"), 0);
        EXPECT_EQ(tool.GetFontIndex("b"), -1);
        EXPECT_EQ(Fonts().GetFont(0), tool.GetFont("a"));
    }
    // Destroying the tool clears its own slot 0 and leaves the foreign font in slot 1.
    EXPECT_EQ(Fonts().GetFont(0), nullptr);
    EXPECT_EQ(Fonts().GetFont(1), foreign);
}

TEST_F(GUIFontToolTest, ANameGivenTwiceNamesTheLaterFontAndBothAreRemoved)
{
    Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = Font("same", "size=\"1\"") + Font("same", "size=\"2\"")});
    engine.Start();
    {
        GUIFontTool tool(&engine.Get(), "en");
        // Both fonts are made, in slots 0 and 1. The name maps to the later one, and destruction
        // frees both slots.
        EXPECT_EQ(tool.GetFontIndex("same"), 1);
        EXPECT_FLOAT_EQ(tool.GetFont("same")->GetSize(), 2.0f);
        ASSERT_NE(Fonts().GetFont(0), nullptr);
    }
    EXPECT_EQ(Fonts().GetFont(0), nullptr);
    EXPECT_EQ(Fonts().GetFont(1), nullptr);
}

// A fonts file beyond what the data can use is refused whole, naming the
// file, before a single font's model is made: twelve thousand fonts once
// took seconds and gigabytes, and a size of a billion hung any text that
// sizes itself to its box.
TEST(GUIFontToolBounds, AFileBeyondTheBoundsIsRefusedNamingItBeforeAnyFontIsMade)
{
    // Makes count fonts named f0, f1 and so on, all of size 16.
    const auto Many = [](Testing::FakeEngine& engine, int count) {
        std::string fonts;
        for (int i = 0; i < count; ++i)
            fonts += Testing::EvenFontElement(engine.folder, "f" + std::to_string(i), "size=\"16\"");
        return fonts;
    };
    // Two fonts whose pictures decode to 16 MiB each, from 160 KB files.
    const auto Large = [](Testing::FakeEngine& engine) {
        std::string fonts;
        for (const std::string name : {"a", "b"}) {
            engine.folder.WriteFile("data\\fonts\\" + name + ".tga", Testing::RunLengthTga(2048));
            // The large pictures sit only under ru, so this case runs with language ru.
            const std::string large = "<ru><diffuse_image_path path=\"fonts\\" + name + ".tga\"/></ru>";
            fonts += Testing::EvenFontElement(engine.folder, name, "size=\"16\"", large);
        }
        return fonts;
    };
    // fine keeps size 16. big's size is replaced only under ru, so the sized cases also run in
    // Russian.
    const auto Sized = [](Testing::FakeEngine& engine, const std::string& size) {
        return Testing::EvenFontElement(engine.folder, "fine", "size=\"16\"") +
               Testing::EvenFontElement(engine.folder, "big", "size=\"16\"", "<ru size=\"" + size + "\"/>");
    };
    struct Case {
        const char* what;
        std::function<std::string(Testing::FakeEngine&)> fonts;
        const char* language;
        const char* error;
    };
    const Case cases[] = {
        {"65 fonts", [&](auto& e) { return Many(e, 65); }, "en", "Incorrect fonts: more than 64 fonts are described"},
        {"pictures past 32 MiB", Large, "ru", "Incorrect fonts: their pictures take more than 33554432 bytes once loaded"},
        {"a size of a billion", [&](auto& e) { return Sized(e, "1e9"); }, "ru", "Incorrect \"size\" of \"big\""},
        {"a size past 300", [&](auto& e) { return Sized(e, "300.5"); }, "ru", "Incorrect \"size\" of \"big\""},
        {"a size that is no number", [&](auto& e) { return Sized(e, "nan"); }, "ru", "Incorrect \"size\" of \"big\""},
        {"a negative size", [&](auto& e) { return Sized(e, "-1"); }, "ru", "Incorrect \"size\" of \"big\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same fonts are tried first as the basic file and then as the additional file. In the
        // second run the refusal only comes when LoadAdditionalFonts reads the file.
        for (const bool additional : {false, true}) {
            Testing::FakeEngine engine;
            const std::string fonts = c.fonts(engine);
            Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = additional ? "" : fonts,
                                                       .additionalFonts = additional ? fonts : ""});
            engine.Start();
            // The error ends with the name of whichever file held the fonts.
            const std::string file = additional ? "fonts_additional.xml" : "fonts_basic.xml";
            try {
                GUIFontTool tool(&engine.Get(), c.language);
                tool.LoadAdditionalFonts();
                ADD_FAILURE() << file << " was taken";
            } catch (const Halvard::FileError& error) {
                EXPECT_THAT(error.GetText(), ::testing::StartsWith(c.error));
                EXPECT_THAT(error.GetText(), ::testing::EndsWith("in \"data\\ui\\fonts\\" + file + "\""));
            }
            // Slot 0 stays empty. In the basic run the file is refused before any font is made; in
            // the additional run the basic file is empty.
            EXPECT_EQ(engine->GetGUIManager()->GetFontManager()->GetFont(0), nullptr);
        }
    }
}

TEST(GUIFontToolBounds, AFileAtTheBoundsIsTaken)
{
    Testing::FakeEngine engine;
    // Three edge fonts plus f3 to f63 make exactly 64. Size 300 and size 0 are both taken, and the
    // ru size of 1e9 on unread is never read by an English tool.
    std::string fonts = Testing::EvenFontElement(engine.folder, "largest", "size=\"300\"") +
                        Testing::EvenFontElement(engine.folder, "flat", "size=\"0\"") +
                        Testing::EvenFontElement(engine.folder, "unread", "size=\"16\"", "<ru size=\"1e9\"/>");
    for (int i = 3; i < 64; ++i)
        fonts += Testing::EvenFontElement(engine.folder, "f" + std::to_string(i), "size=\"16\"");
    Testing::WriteGUIToolFiles(engine.folder, {.basicFonts = fonts});
    engine.Start();
    GUIFontTool tool(&engine.Get(), "en");
    EXPECT_EQ(tool.GetFontNames().size(), 64u);
    // 300 is kept as written, not clamped.
    EXPECT_FLOAT_EQ(tool.GetFont("largest")->GetSize(), 300.0f);
}

} // namespace
