/*
 * Checks how GUITextTool finds a text by a slash-separated key and a language. The game's texts
 * file is searched first, then the framework's default texts, and a key that neither gives yields
 * "UNKNOWN". The fixture writes both files into a fake engine's folder before starting it, and
 * each tool built afterwards answers from them. The other tests write their own files and then
 * start the engine. A texts file with the wrong root is only logged, while a broken or oversized
 * default texts file throws a FileError that names the file.
 */
#include "gui_tools/GUITextTool.h"

#include "engine/core/Error.h"
#include "gui_tools/DataBounds.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GUIToolFiles.h"
#include "tests/support/LogProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using GUITools::GUITextTool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The game's texts: "shared" and "no_text" also stand in kDefaults, so these entries show which
// file wins and when the lookup moves on.
const char* const kTexts = "<game_title><en text=\"Tamrisk\"/><ru text=\"Тамриск\"/></game_title>"
                           "<start_game><title_select_level><en text=\"Select a level\"/></title_select_level>"
                           "</start_game>"
                           "<shared><en text=\"from the game\"/></shared>"
                           "<no_text><en/></no_text>";
// The framework's texts: "loading" exists only here, "shared" is shadowed by the game file, and
// "no_text" holds the text that the game file's empty element lacks.
const char* const kDefaults = "<shared><en text=\"from the framework\"/></shared>"
                              "<loading><en text=\"Loading...\"/><ru text=\"Загрузка...\"/></loading>"
                              "<no_text><en text=\"found below\"/></no_text>";

class GUITextToolTest : public testing::Test {
protected:
    GUITextToolTest()
    {
        // Both files are written before Start, the order every test in this file keeps.
        Testing::WriteGUIToolFiles(engine.folder, {.texts = kTexts, .defaultTexts = kDefaults});
        engine.Start();
    }

    Testing::FakeEngine engine;
};

TEST_F(GUITextToolTest, KeysFindTheirTextInTheLanguageTheGamesFileFirst)
{
    struct Case {
        const char* language;
        const char* key;
        const wchar_t* text;
    };
    // A language missing under a key gives "UNKNOWN" with no fallback to English: "ru" for
    // start_game/title_select_level is an example. "start_game" also gives it, because that
    // element has no language child of its own.
    for (const Case& c : {
             Case{"en", "game_title", L"Tamrisk"},
             Case{"ru", "game_title", L"Тамриск"},
             Case{"ge", "game_title", L"UNKNOWN"},
             Case{"en", "start_game/title_select_level", L"Select a level"},
             Case{"ru", "start_game/title_select_level", L"UNKNOWN"},
             Case{"en", "start_game", L"UNKNOWN"},
             Case{"en", "shared", L"from the game"},
             Case{"en", "loading", L"Loading..."},
             Case{"ru", "loading", L"Загрузка..."},
             // The first element has no text: the lookup stays in that file.
             Case{"en", "no_text", L"found below"},
             Case{"en", "nothing/here", L"UNKNOWN"},
             Case{"en", "", L"UNKNOWN"},
         }) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        // The language is fixed when the tool is built, so each case builds its own tool.
        const GUITextTool tool(&engine.Get(), c.language);
        EXPECT_EQ(tool.GetText(c.key), c.text);
    }
    // Keys that are not found are answered quietly: none of the cases above logs an error.
    EXPECT_THAT(Testing::LogProbe(*engine->GetMessageManager()).ErrorLines(), IsEmpty());
}

// The texts file's root is "strings", which the tool rejects with a logged error; "loading" still
// comes from the defaults ("Loading..." rather than "x").
TEST(GUITextToolFiles, AFileWithAnotherRootIsLoggedAndGivesNoTexts)
{
    Testing::FakeEngine engine;
    Testing::WriteGUIToolFiles(engine.folder, {.defaultTexts = kDefaults});
    Testing::WriteUtf8File(engine.folder, "data\\ui\\texts\\texts.xml", "<strings><loading><en text=\"x\"/></loading></strings>");
    engine.Start();
    const GUITextTool tool(&engine.Get(), "en");
    EXPECT_EQ(tool.GetText("loading"), L"Loading...");
    EXPECT_THAT(Testing::LogProbe(*engine->GetMessageManager()).ErrorLines(),
                ElementsAre("Error: Incorrect \"text file\" format!"));
}

// Builds count empty sibling elements, so the cases below can land exactly on the element bound or
// one past it.
std::string Empty(std::size_t count)
{
    std::string elements;
    for (std::size_t i = 0; i < count; ++i)
        elements += "<x/>";
    return elements;
}

// The parser's error names the file, so that a cut texts file says which;
// so does the refusal of a text longer than any control lays out in time,
// and of a file of more elements than the run should keep, wherever they
// stand. The bound counts characters, not their bytes.
TEST(GUITextToolFiles, AMissingOrBrokenTextFileThrowsTheParsersError)
{
    // Each "я" is one character but two UTF-8 bytes. A text of exactly kMostTextLength passes
    // under "ru", while "x" plus it, one character more, is refused with the path b/c/en in the
    // message.
    std::string longest;
    for (std::size_t i = 0; i < GUITools::DataBounds::kMostTextLength; ++i)
        longest += "я";
    const std::size_t most = GUITools::DataBounds::kMostTextElements;
    const std::string tooMany = "Incorrect texts: more than 2000 elements are described in "
                                "\"data\\ui\\texts\\default_texts.xml\"";
    // An empty expected error means the file must load. <texts> plus most-1 children is most
    // elements in all and passes. One child more fails, as do most elements placed after a
    // self-closed root. An empty file text stands for a file that is removed.
    const std::pair<std::string, std::string> cases[] = {
        {"<texts><a><ru text=\"" + longest + "\"/></a><b><c><en text=\"x" + longest + "\"/></c></b></texts>",
         "Incorrect \"text\" of \"b/c/en\" in \"data\\ui\\texts\\default_texts.xml\": longer than 1000 characters"},
        {"<texts>" + Empty(most - 1) + "</texts>", ""},
        {"<texts>" + Empty(most) + "</texts>", tooMany},
        {"<texts/>" + Empty(most), tooMany},
        {"", "Failed to open"},
        {"<texts><a></texts>", "XML format error at line 1: code 2 in \"data\\ui\\texts\\default_texts.xml\""},
        {"<texts>\r\n<a><en text=\"x\"/></a>\r\n<b><en te",
         "XML format error at line 3: code 14 in \"data\\ui\\texts\\default_texts.xml\""},
    };
    for (const auto& [broken, error] : cases) {
        SCOPED_TRACE(broken.substr(0, 80));
        Testing::FakeEngine engine;
        Testing::WriteGUIToolFiles(engine.folder, {});
        // The engine's default texts file is either deleted, to reach "Failed to open", or
        // overwritten with the case's text.
        if (broken.empty())
            std::filesystem::remove(engine.folder.Native("data\\ui\\texts\\default_texts.xml"));
        else
            Testing::WriteUtf8File(engine.folder, "data\\ui\\texts\\default_texts.xml", broken);
        engine.Start();
        // A tool that loads must match an empty expected error; a throw must match a non-empty
        // one, which starts its text.
        try {
            GUITextTool tool(&engine.Get(), "en");
            EXPECT_EQ(error, "") << "the texts were read";
        } catch (const Halvard::FileError& thrown) {
            EXPECT_NE(error, "") << thrown.GetText();
            EXPECT_THAT(thrown.GetText(), ::testing::StartsWith(error));
            // Every thrown text, "Failed to open" included, names default_texts.xml in quotes.
            EXPECT_THAT(thrown.GetText(), ::testing::HasSubstr("default_texts.xml\""));
        }
    }
}

} // namespace
