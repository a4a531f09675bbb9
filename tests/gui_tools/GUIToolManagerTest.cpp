#include "gui_tools/GUIToolManager.h"

#include "engine/core/StringUtils.h"
#include "game_tools/XMLNode.h"
#include "game_tools/XMLQuery.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUITextTool.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GUIToolFiles.h"
#include "tests/support/LogProbe.h"
#include "tools/PackWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using GameTools::XMLNode;
using GUITools::GUIToolManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class GUIToolManagerTest : public testing::Test {
protected:
    GUIToolManagerTest()
    {
        // The font element is named common_0, and the only game text is a Russian game_title, so
        // the text and font tools can be checked through the manager.
        Testing::WriteGUIToolFiles(engine.folder,
                                   {.basicFonts = Testing::EvenFontElement(engine.folder, "common_0", "size=\"20\""),
                                    .texts = "<game_title><ru text=\"Тамриск\"/></game_title>"});
    }

    // Writes one file into the descriptions folder; it must come before engine.Start to be listed.
    void Description(const std::string& name, const std::string& text)
    {
        engine.folder.WriteFile("data\\ui\\windows\\" + name, text);
    }

    // Forms "element:name" for each root. It reads the name attribute without a check, and every
    // root written in these tests has one.
    std::vector<std::string> RootNames(const GUIToolManager& tools) const
    {
        std::vector<std::string> names;
        for (const XMLNode* root : tools.GetDescriptionRoots())
            names.push_back(root->GetName() + ":" + root->GetAttribute("name")->GetString());
        return names;
    }

    Testing::FakeEngine engine;
};

// "Window_A.XML" is listed as window_a.xml, and notes.txt is skipped. Both names and roots follow
// the listing, a before b, whatever order the files were written in.
TEST_F(GUIToolManagerTest, TheDescriptionSetHoldsEveryParsedRootInListingOrder)
{
    Description("window_b.xml", "<window name=\"b\"><button name=\"ok\"/></window>");
    Description("Window_A.XML", "<text_label name=\"a\"/>");
    Description("notes.txt", "<window name=\"not a description\"/>");
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "ru");
    EXPECT_EQ(tools.GetLanguage(), "ru");
    EXPECT_THAT(tools.GetDescriptionFileNames(), ElementsAre("window_a.xml", "window_b.xml"));
    EXPECT_THAT(RootNames(tools), ElementsAre("text_label:a", "window:b"));

    // The set node has no name and no attributes, with one child per parsed file; the selector
    // walks from it to window b and then to its button ok.
    XMLNode* set = tools.GetDescriptionSet();
    EXPECT_EQ(set->GetName(), "");
    EXPECT_EQ(set->GetAttributeCount(), 0u);
    EXPECT_EQ(set->GetChildCount(), 2u);
    EXPECT_NE(GameTools::SelectXMLNode(set, "/[name=\"b\"]/[name=\"ok\"]"), nullptr);
    // The text tool answers in the manager's language "ru", and the first font element gets index
    // 0.
    EXPECT_EQ(tools.GetTextTool()->GetText("game_title"), L"Тамриск");
    EXPECT_EQ(tools.GetFontTool()->GetFontIndex("common_0"), 0);
    EXPECT_THAT(Testing::LogProbe(*engine->GetMessageManager()).ErrorLines(), IsEmpty());
}

TEST_F(GUIToolManagerTest, ADescriptionThatFailsToParseIsLoggedAndLeftOut)
{
    // a.xml is cut off inside its tag, so only b.xml is kept and exactly one error is logged.
    Description("a.xml", "<window name=\"a\"");
    Description("b.xml", "<window name=\"b\"/>");
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "en");
    EXPECT_THAT(tools.GetDescriptionFileNames(), ElementsAre("b.xml"));
    EXPECT_EQ(tools.GetDescriptionSet()->GetChildCount(), 1u);
    const std::vector<std::string> errors = Testing::LogProbe(*engine->GetMessageManager()).ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("XML format error at line"));
}

// A broken description is named in its error line, and a window that only
// it described is looked for there; a window that no file describes is
// looked for in the folder of the descriptions.
TEST_F(GUIToolManagerTest, ABrokenDescriptionIsNamedAsThePlaceOfItsWindow)
{
    Description("window_main_menu.xml", "<window name=\"window_main_menu\">\r\n<button name=\"b\"></window>");
    Description("window_options.xml", "<window name=\"window_options\"/>");
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "en");
    const std::vector<std::string> errors = Testing::LogProbe(*engine->GetMessageManager()).ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("XML format error at line 2: code 2 in \""));
    EXPECT_THAT(errors[0], HasSubstr("window_main_menu.xml\""));
    const std::string place = tools.GetDescriptionPlace("window_main_menu");
    EXPECT_EQ(Halvard::ToLower(place.substr(place.size() - 36)), "data\\ui\\windows\\window_main_menu.xml");
    EXPECT_THAT(errors[0], HasSubstr("\"" + place + "\""));
    // Only a window from a broken file is placed in its file: window_options parsed fine and
    // window_credits is described nowhere, and both get the folder.
    EXPECT_EQ(tools.GetDescriptionPlace("window_credits"), "data\\ui\\windows");
    EXPECT_EQ(tools.GetDescriptionPlace("window_options"), "data\\ui\\windows");
}

// Both roots stay in the set, and FindDescription returns the first in listing order (one.xml,
// position "1 1"); names match case-sensitively, so "Same" finds nothing.
TEST_F(GUIToolManagerTest, TwoDescriptionsWithOneNameAreBothKeptAndTheFirstIsFound)
{
    Description("one.xml", "<window name=\"same\" position=\"1 1\"/>");
    Description("two.xml", "<window name=\"same\" position=\"2 2\"/>");
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "en");
    EXPECT_EQ(tools.GetDescriptionSet()->GetChildCount(), 2u);
    const XMLNode* found = tools.FindDescription("same");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetAttribute("position")->GetString(), "1 1");
    EXPECT_EQ(tools.FindDescription("Same"), nullptr);
}

TEST_F(GUIToolManagerTest, DescriptionsInAPackJoinTheLooseOnes)
{
    const std::string packed = "<window name=\"packed\"/>";
    // A pack holding one description, written as data\pack0.pak beside two loose files whose names
    // sort around it.
    const std::vector<std::uint8_t> pack =
        Tools::BuildPack({{"data\\ui\\windows\\b_packed.xml", std::vector<std::uint8_t>(packed.begin(), packed.end())}});
    engine.folder.WriteFile("data\\pack0.pak", std::string(pack.begin(), pack.end()));
    Description("a_loose.xml", "<window name=\"loose\"/>");
    Description("c_loose.xml", "<window name=\"last\"/>");
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "en");
    // The file manager lists the loose files by their full paths before
    // the packs' relative names.
    EXPECT_THAT(tools.GetDescriptionFileNames(), ElementsAre("a_loose.xml", "c_loose.xml", "b_packed.xml"));
    EXPECT_THAT(RootNames(tools), ElementsAre("window:loose", "window:last", "window:packed"));
}

// With no description files the set exists but is empty, and nothing throws.
TEST_F(GUIToolManagerTest, WithoutADescriptionFolderTheSetIsEmpty)
{
    engine.Start();
    const GUIToolManager tools(&engine.Get(), "en");
    EXPECT_EQ(tools.GetDescriptionSet()->GetChildCount(), 0u);
    EXPECT_TRUE(tools.GetDescriptionRoots().empty());
}

} // namespace
