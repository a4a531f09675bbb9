/*
 * Checks GUITextControl from key to queued text. GUITextComposer turns a key into text: pieces
 * joined by "+", quoted literals, looked-up keys and bracketed case modifiers. The control then
 * lays the text out into lines by breaks, wrapping, cutting with three dots and automatic font
 * size. Each frame it queues TextRecords with alignment flags and positions. Printing mode,
 * parameters and a fader are covered too. The test bed's font makes each character ten units wide
 * at its base size, and its width grows with the font size. Queued runs one frame, calling Update
 * and reading the texts the window holds.
 */
#include "gui_tools/controls/GUITextControl.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/gui/TextRecord.h"
#include "gui_tools/controls/GUITextComposer.h"
#include "tests/gui_tools/ToolTestBed.h"
#include "tests/support/Watchdog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <limits>

using namespace Halvard;
using GUITools::GUITextControl;
using testing::ElementsAre;

namespace {

// Length of one frame: twenty frames make 1.0 of the time that printing speeds and fader speeds
// count in.
constexpr double kFrame = 0.05;

class GUITextControlTest : public testing::Test {
protected:
    GUITextControlTest()
    {
        // The keys the composer tests look up: hello, world and the nested menu/title.
        bed.SetTexts(R"(<hello><en text="hello there"/></hello><world><en text="World"/></world>
                        <menu><title><en text="Main menu"/></title></menu>)");
        bed.Start();
    }

    // Builds a control named w/text, setting its size before its font; it stays hidden unless a
    // test shows it.
    std::unique_ptr<GUITextControl> Text(const Vector2& size, const std::string& font = "common_0")
    {
        GUITools::GUIControlDescription description;
        description.name = "w/text";
        auto control = std::make_unique<GUITextControl>(bed.Engine(), bed.Keeper(), bed.Tools()->GetFontTool(),
                                                        bed.Tools()->GetTextTool(), nullptr, description);
        control->SetSize(size);
        control->SetFont(font);
        return control;
    }

    // The texts the control queues in one visible frame.
    std::vector<TextRecord> Queued(GUITextControl& control)
    {
        std::vector<TextRecord> texts;
        // Update runs inside a bed frame, and the window's texts are read in that same frame.
        bed.Frame(kFrame, [&] {
            control.Update();
            texts = control.GetWindow()->GetTexts();
        });
        return texts;
    }

    // Shows the control and runs one frame, so later frames start from a shown state.
    std::unique_ptr<GUITextControl> Shown(const Vector2& size)
    {
        auto control = Text(size);
        control->SetVisible(true, true);
        Queued(*control);
        return control;
    }

    Testing::ToolTestBed bed;
};

TEST_F(GUITextControlTest, KeysJoinPiecesWithCaseModifiers)
{
    // Wide case mapping beyond ASCII needs a locale that knows it.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // Each modifier acts on the piece it touches: [u] uppercases world and [L] lowercases "Main
    // menu". [fu] capitalizes only the first letter, while [wu] capitalizes each word but leaves a
    // one-letter word after the first as it was ("A b"). [z] is ignored, empty pieces from extra
    // "+" are skipped, and an unknown key or a lone quote gives UNKNOWN.
    const GUITools::GUITextTool& texts = *bed.Tools()->GetTextTool();
    const std::vector<std::pair<std::string, std::wstring>> cases = {
        {"hello+' '+[u]world", L"hello there WORLD"},
        {"'word'", L"word"},
        {"\"quoted\"", L"quoted"},
        {"menu/title[L]", L"main menu"},
        {"[fu]hello", L"Hello there"},
        {"'abc def ghi'[wu]", L"Abc Def Ghi"},
        {"'a b'[wu]", L"A b"},
        {"'ab cd e'[wu]", L"Ab Cd e"},
        {"'x'[z]", L"x"},
        {"++hello+", L"hello there"},
        {"nothing", L"UNKNOWN"},
        {"'", L"UNKNOWN"},
        {"", L""},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(GUITools::GUITextComposer::Compose(key, texts), text) << key;
    // The same mapping applied directly to Cyrillic letters, which is why the locale is set first.
    EXPECT_EQ(GUITools::GUITextComposer::ApplyModifier(L"\u0430\u0431", "[u]"), L"\u0410\u0411");
}

// Unknown words ("upper_left", "on_top") fall back to left and top. A single line is always queued
// at 0,0 with its flags, leaving the placing to the font manager at the bed's font size.
TEST_F(GUITextControlTest, ASingleLineIsQueuedWithItsAlignmentFlags)
{
    auto control = Shown(Vector2(200, 50));
    control->SetText("'Hi'");
    const std::vector<std::tuple<std::string, std::string, u32>> cases = {
        {"right", "top", GUIFontManager::kRight | GUIFontManager::kTop},
        {"left", "bottom", GUIFontManager::kLeft | GUIFontManager::kBottom},
        {"centre", "middle", GUIFontManager::kCenterHorizontal | GUIFontManager::kCenterVertical},
        {"upper_left", "on_top", GUIFontManager::kLeft | GUIFontManager::kTop},
    };
    for (const auto& [h, v, flags] : cases) {
        control->SetAlignmentH(h);
        control->SetAlignmentV(v);
        const std::vector<TextRecord> texts = Queued(*control);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].alignment, flags) << h << " " << v;
        EXPECT_FLOAT_EQ(texts[0].position.x, 0.0f);
        EXPECT_FLOAT_EQ(texts[0].position.y, 0.0f);
        EXPECT_EQ(texts[0].text, L"Hi");
        EXPECT_FLOAT_EQ(texts[0].sizeOverride, Testing::ToolTestBed::kFontSize);
    }
}

// The lines stand 0.12 apart (0.1 font plus 0.02 spacing), with y growing upward. For bottom the
// last line sits at 0. For top the first line sits at 1 - 0.1 = 0.9. For centre the block counts
// three full steps, 0.36, so its last line sits at (1 - 0.36) / 2 = 0.32. Several lines are queued
// with kLeft only.
TEST_F(GUITextControlTest, SeveralLinesStackFromTheirVerticalWord)
{
    auto control = Shown(Vector2(100, 1));
    control->SetFontSize(0.1f);
    control->SetLineSpace(0.02f);
    control->SetText("'a\nb\nc'");
    const std::vector<std::pair<std::string, std::vector<float>>> cases = {
        {"bottom", {0.24f, 0.12f, 0.0f}},
        {"top", {0.9f, 0.78f, 0.66f}},
        {"centre", {0.56f, 0.44f, 0.32f}},
    };
    for (const auto& [word, heights] : cases) {
        control->SetAlignmentV(word);
        const std::vector<TextRecord> texts = Queued(*control);
        ASSERT_EQ(texts.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(texts[i].position.y, heights[i], 1e-5f) << word << " " << i;
            EXPECT_EQ(texts[i].alignment, GUIFontManager::kLeft) << word;
        }
    }
}

// \r\n counts as one break, an empty middle line is kept and a trailing break adds no line. "abc"
// is 30 units wide, so it fits 45. GetCharacterCount is 6 because the space the line broke at is
// not counted. "abcdefgh" is 80 units and stays whole, and UpdateLayout joins the lines again once
// multiline is off.
TEST_F(GUITextControlTest, LineBreaksAndWrappingMakeTheLines)
{
    auto control = Text(Vector2(45, 100));
    control->SetText("'one\r\ntwo'");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"one", L"two"));
    control->SetText("'one\n\ntwo\n'");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"one", L"", L"two"));
    // Each character is ten units wide: "abc d" overflows 45 and breaks.
    control->SetMultiline(true);
    control->SetText("'abc def'");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"abc", L"def"));
    EXPECT_EQ(control->GetCharacterCount(), 6u);
    control->SetText("'abcdefgh ij'");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"abcdefgh", L"ij"));
    control->SetMultiline(false);
    control->UpdateLayout();
    EXPECT_THAT(control->GetLines(), ElementsAre(L"abcdefgh ij"));
}

// A word wider than the line stays whole on a line of its own, and laying
// it out costs each of its characters the same however long it grows.
TEST_F(GUITextControlTest, AWordWiderThanTheLineStaysWholeAndLaysOutInTime)
{
    // A 100000-character word must wrap within five seconds, which a layout costing more per
    // character as the word grows would not do.
    auto control = Text(Vector2(45, 100));
    control->SetMultiline(true);
    const std::wstring word(100000, L'x');
    Testing::RunWithin(std::chrono::seconds(5), "wrapping a long word",
                       [&] { control->SetRawText(L"ab " + word + L" cd"); });
    EXPECT_THAT(control->GetLines(), ElementsAre(L"ab", word, L"cd"));
}

// The box is 100 wide and characters are as wide as the font size. "abcd" at 20 is 80 and keeps
// 20, while 26 letters shrink to kSmallestAutoSize. "abcdef" stops at 16, since 6 × 16 = 96 fits
// and 6 × 17 = 102 does not. A share of 0.75 stops at 15, where "abc..." is 6 × 15 = 90. A share
// of 0.875 gives a floor of 17.5: 20 steps to 19 and 18, and 17 would pass below it.
TEST_F(GUITextControlTest, AutoFontSizeShrinksUntilTheTextFits)
{
    auto control = Text(Vector2(100, 30));
    control->SetFontSize(20.0f);
    control->SetAutoFontSize(true);
    control->SetText("'abcd'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), 20.0f);
    control->SetText("'abcdefghijklmnopqrstuvwxyz'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), GUITextControl::kSmallestAutoSize);
    // Six characters of 16 fit 100 across.
    control->SetText("'abcdef'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), 16.0f);
    // With a readable share it stops at three quarters of 20, and a cutting
    // control cuts there: six characters of 15, the three dots among them.
    control->SetSmallestAutoShare(0.75f);
    control->SetCutting(true);
    control->SetText("'abcdefghijklmnopqrstuvwxyz'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), 15.0f);
    EXPECT_THAT(control->GetLines(), ElementsAre(L"abc..."));
    control->SetText("'abcdef'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), 16.0f);
    // A share of 17.5 takes no unit from 20 that would go below it.
    control->SetSmallestAutoShare(0.875f);
    control->SetText("'abcdefghijklmnopqrstuvwxyz'");
    EXPECT_FLOAT_EQ(control->GetEffectiveSize(), 18.0f);
}

// Above 2^24 taking a unit leaves a float as it was: the shrinking stops
// after as many steps as the largest font size, at whatever size it reached.
TEST_F(GUITextControlTest, AutoFontSizeFromASizeNoUnitChangesEndsAfterCountedSteps)
{
    // At these sizes subtracting one leaves the float unchanged, so only the step count ends the
    // loop. The size stays as given, and one unwrapped line remains.
    for (const float size : {1e9f, 1e30f, std::numeric_limits<float>::infinity()}) {
        auto control = Text(Vector2(100, 30));
        control->SetFontSize(size);
        control->SetAutoFontSize(true);
        Testing::RunWithin(std::chrono::seconds(5), "fitting a text of size " + std::to_string(size),
                           [&] { control->SetText("'abcdefghijklmnopqrstuvwxyz'"); });
        EXPECT_EQ(control->GetEffectiveSize(), size);
        EXPECT_THAT(control->GetLines(), ElementsAre(L"abcdefghijklmnopqrstuvwxyz"));
    }
}

// 1000 characters at a maximum time of 20 need 50 a unit of time, more than the speed of 10.
// Twenty frames of 0.05 make 1.0, so about 50 are printed, not 10. Text in printing mode is queued
// with alignment 0.
TEST_F(GUITextControlTest, PrintingNeverTakesLongerThanTheMaximumTime)
{
    auto control = Shown(Vector2(100000, 100));
    control->SetPrintingMode(true);
    control->SetPrintingSpeed(10.0f);
    control->SetMaxPrintingTime(20.0f);
    control->SetRawText(std::wstring(1000, L'x'));
    EXPECT_FALSE(control->IsPrintingDone());
    for (int i = 0; i < 20; ++i)
        Queued(*control);
    EXPECT_NEAR(control->GetPrinted(), 50.0f, 1e-2f);
    const std::vector<TextRecord> texts = Queued(*control);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(texts[0].text.size()), 50.0, 1.0);
    EXPECT_EQ(texts[0].alignment, 0u);
}

// At speed 20, "old" is done within ten frames (0.5 of time gives room for 10 characters); from
// then on about one character a frame is erased or printed.
TEST_F(GUITextControlTest, ANewPrintedTextFirstErasesTheOldOne)
{
    auto control = Shown(Vector2(100000, 100));
    control->SetPrintingMode(true);
    control->SetPrintingSpeed(20.0f);
    control->SetRawText(L"old");
    for (int i = 0; i < 10; ++i)
        Queued(*control);
    ASSERT_TRUE(control->IsPrintingDone());
    control->SetRawText(L"newer");
    EXPECT_FALSE(control->IsPrintingDone());
    // About one character a frame: the old text shrinks away first, then
    // the new one grows to its end.
    std::vector<std::wstring> shown;
    for (int i = 0; i < 12; ++i) {
        const std::vector<TextRecord> texts = Queued(*control);
        shown.push_back(texts.empty() ? L"" : texts[0].text);
    }
    ASSERT_EQ(shown.front(), L"old");
    EXPECT_EQ(shown.back(), L"newer");
    std::size_t i = 0;
    // Walks the shrinking part while each text is a prefix of "old", checks that at most one
    // character remained at the turn, then checks that the rest only grows as prefixes of "newer".
    for (; i + 1 < shown.size() && shown[i + 1].size() <= shown[i].size() && !shown[i].empty(); ++i)
        EXPECT_EQ(std::wstring(L"old").rfind(shown[i + 1], 0), 0u) << i;
    EXPECT_LE(shown[i].size(), 1u);
    for (; i + 1 < shown.size(); ++i) {
        EXPECT_GE(shown[i + 1].size(), shown[i].size()) << i;
        EXPECT_EQ(std::wstring(L"newer").rfind(shown[i + 1], 0), 0u) << i;
    }
    EXPECT_TRUE(control->IsPrintingDone());
}

// Every occurrence of a placeholder is filled, the later value for a name replaces the earlier
// one, and a parameter with no placeholder is ignored; GetText still returns the unfilled text.
TEST_F(GUITextControlTest, ParametersFillTheirPlaceholders)
{
    auto control = Text(Vector2(500, 20));
    control->SetText("'%NAME%, %NAME%!'");
    control->SetParameter(L"NAME", L"a");
    control->SetParameter(L"NAME", L"bob");
    control->SetParameter(L"OTHER", L"x");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"bob, bob!"));
    EXPECT_EQ(control->GetText(), L"%NAME%, %NAME%!");
}

// Each character is ten units wide and the font has no ellipsis: a cut
// text ends in three dots. A parameter is cut before the words around it.
TEST_F(GUITextControlTest, ACuttingControlCutsWhatDoesNotFitAndMarksIt)
{
    struct Case {
        Vector2 size;
        std::string key;
        std::wstring value;
        bool quoted;
        bool multiline;
        bool cutting;
        std::vector<std::wstring> lines;
    };
    // At 45 wide "abcd" (40) fits, but "abcdefgh" becomes "a..." (40). "Hi abc...!" cuts only the
    // parameter, and a quoted parameter is cut inside its quotes. A box of 5 still shows "..."
    // although it is wider than the box.
    const Case cases[] = {
        {{45, 20}, "'abcd'", L"", false, false, true, {L"abcd"}},
        {{45, 20}, "'abcdefgh'", L"", false, false, true, {L"a..."}},
        {{60, 20}, "'ab cdefg'", L"", false, false, true, {L"ab..."}},
        {{100, 20}, "'Hi %N%!'", L"abcdefgh", false, false, true, {L"Hi abc...!"}},
        {{100, 20}, "'Hi %N%!'", L"abcdefgh", true, false, true, {L"Hi \"a...\"!"}},
        {{100, 20}, "'Hi %N%!'", L"abc", true, false, true, {L"Hi \"abc\"!"}},
        {{55, 25}, "'ab cd ef gh ij kl'", L"", false, true, true, {L"ab cd", L"ef..."}},
        {{5, 5}, "'abc'", L"", false, false, true, {L"..."}},
    };
    for (const Case& c : cases) {
        auto control = Text(c.size);
        control->SetMultiline(c.multiline);
        control->SetCutting(c.cutting);
        control->SetText(c.key);
        if (c.quoted)
            control->SetQuotedParameter(L"N", c.value);
        else if (!c.value.empty())
            control->SetParameter(L"N", c.value);
        EXPECT_EQ(control->GetLines(), c.lines) << c.key << " " << ToString(c.value);
        // GetText is the key without its outer quotes, so cutting and parameters never change it.
        EXPECT_EQ(control->GetText(), ToWString(c.key.substr(1, c.key.size() - 2))) << c.key;
    }
}

// SetRawText stores its text as a quoted key, so the composer gives it back unchanged.
TEST_F(GUITextControlTest, RawTextKeepsAKeyOfItsOwn)
{
    auto control = Text(Vector2(500, 20));
    control->SetRawText(L"raw");
    EXPECT_EQ(control->GetTextKey(), "'raw'");
    control->UpdateLayout();
    EXPECT_THAT(control->GetLines(), ElementsAre(L"raw"));
}

// With an unknown font the index is -1, and there are no lines and nothing queued. Choosing a
// known font lays the text out at once, with no call to UpdateLayout.
TEST_F(GUITextControlTest, WithoutAKnownFontNothingIsLaidOutOrDrawn)
{
    auto control = Text(Vector2(500, 20), "missing");
    control->SetVisible(true, true);
    control->SetText("hello");
    EXPECT_EQ(control->GetFontIndex(), -1);
    EXPECT_TRUE(control->GetLines().empty());
    EXPECT_TRUE(Queued(*control).empty());
    control->SetFont("common_1");
    EXPECT_THAT(control->GetLines(), ElementsAre(L"hello there"));
    EXPECT_EQ(Queued(*control).size(), 1u);
}

// The queued alpha 0.3 is the color's 0.5 times a fader factor of 0.6 after these five frames.
TEST_F(GUITextControlTest, AFaderScalesTheTextsAlpha)
{
    auto control = Text(Vector2(500, 20));
    GUITools::GUIFaderSettings fader;
    fader.showSpeed = 2.0f;
    fader.min = 0.2f;
    control->SetFader("f", fader);
    control->SetColor(Vector4(1, 1, 1, 0.5f));
    control->SetText("hello");
    control->SetVisible(true, true);
    std::vector<TextRecord> texts;
    for (int i = 0; i < 5; ++i)
        texts = Queued(*control);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].color.w, 0.3f, 1e-4f);
}

} // namespace
