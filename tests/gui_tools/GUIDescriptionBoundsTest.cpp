/*
 * Checks that GUI window and fader descriptions are refused when a value lies outside the bounds
 * the GUI tools accept, and that values exactly at the bounds still build. A refusal logs an error
 * naming the attribute, element and file. A parameterised test writes one description per case
 * into a tool test bed, starts the bed, and expects both the named error line and a FatalError
 * when the window is built. Two more tests build windows at the bounds. They also run a table of
 * control, element and file counts at and one past their limits, comparing caught error texts.
 */
#include "engine/core/Error.h"
#include "game_tools/DataBounds.h"
#include "gui_tools/DataBounds.h"
#include "gui_tools/GUIToolManager.h"
#include "gui_tools/GUIWindowBase.h"
#include "gui_tools/controls/GUITextControl.h"
#include "tests/gui_tools/ToolTestBed.h"
#include "tests/support/LogProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Halvard;
using GUITools::GUIWindowBase;
using testing::Contains;
using testing::IsEmpty;

namespace {

// A text far wider than its box, so that a text sizing itself to the box
// shrinks from whatever size it is given.
std::string TextElement(const std::string& attributes)
{
    // The box is 100 by 30 with auto_font_size on, and the quoted alphabet is wide enough that the
    // edge test sees it shrink all the way from a font size of 300.
    return R"(<text_label name="t" font="common_0" size="100 30" auto_font_size="1" )"
           R"(text="'abcdefghijklmnopqrstuvwxyz'" )" +
           attributes + "/>";
}

std::string TextLabel(const std::string& attributes)
{
    return R"(<window name="w">)" + TextElement(attributes) + "</window>";
}

// A timed fader named menu; the windows here refer to it by that name.
std::string Faded(const std::string& attributes)
{
    return R"(<faders><fader name="menu" type="timed" )" + attributes + "/></faders>";
}

// One refused value: the file it sits in, and the attribute and element that the logged error must
// name.
struct BoundCase {
    const char* name;
    // The file that carries the value, named after its root element.
    const char* file;
    std::string xml;
    const char* attribute;
    const char* element;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class GUIDescriptionBoundsTest : public testing::TestWithParam<BoundCase> {
protected:
    std::unique_ptr<GUIWindowBase> Build()
    {
        // The window built is always w, with no parent. Each case puts its value either in w.xml
        // or in a fader file that w's button uses.
        return std::make_unique<GUIWindowBase>(bed.Engine(), bed.Keeper(), bed.Tools(), nullptr, "w");
    }

    // Reads back the log's error lines, which start with "Error: " as the expectations show.
    std::vector<std::string> Errors() { return Testing::LogProbe(*bed.engine->GetMessageManager()).ErrorLines(); }

    Testing::ToolTestBed bed;
};

// Each value, read as it would be, hung the window's first layout, kept its
// window on the screen, made a control's opacity no number or wrapped a
// layer: the file is refused naming it,
// before any window of it is built, and its window is looked for there.
TEST_P(GUIDescriptionBoundsTest, AValueNoDescriptionCanUseRefusesTheFile)
{
    const BoundCase& c = GetParam();
    bed.AddDescription(std::string(c.file) + ".xml", c.xml);
    // In a fader case w.xml must still exist and refer to menu, so that the refused fader file is
    // what w depends on.
    if (std::string(c.file) != "w")
        bed.AddDescription("w.xml", R"(<window name="w"><button name="b" fader="menu"/></window>)");
    // Start reads the descriptions, so the error is logged here, before Build.
    bed.Start();
    // The place is the path the tools give for the description, and the error must name it
    // exactly.
    const std::string place = bed.Tools()->GetDescriptionPlace(c.file);
    EXPECT_THAT(place, testing::EndsWith(std::string("data\\ui\\windows\\") + c.file + ".xml"));
    EXPECT_THAT(Errors(), Contains(std::string("Error: Incorrect \"") + c.attribute + "\" of \"" + c.element +
                                   "\" in \"" + place + "\"!"));
    // The refused file leaves w undescribed, so building it throws.
    EXPECT_THROW(Build(), FatalError);
}

// Cases pair with the edge test below, one side of each bound. font_size 300.5 is refused while
// 300 builds. hide_speed 0.49 is refused while show_speed 0.5 builds. Offsets of -1, 1.01 and 60
// are refused while 0 and 1 build. A window height of -99999999999 is refused while -100 builds.
// Integer attributes written as 1e2, 2.5 or 12x are refused, and so are nan and inf wherever they
// appear.
INSTANTIATE_TEST_SUITE_P(
    Values, GUIDescriptionBoundsTest,
    testing::Values(BoundCase{"FontSizeOfABillion", "w", TextLabel(R"(font_size="1e9")"), "font_size", "t"},
                    BoundCase{"FontSizeOf1e30", "w", TextLabel(R"(font_size="1e30")"), "font_size", "t"},
                    BoundCase{"FontSizeInfinite", "w", TextLabel(R"(font_size="inf")"), "font_size", "t"},
                    BoundCase{"FontSizeNotANumber", "w", TextLabel(R"(font_size="nan")"), "font_size", "t"},
                    BoundCase{"FontSizeJustAboveTheFonts", "w", TextLabel(R"(font_size="300.5")"), "font_size", "t"},
                    BoundCase{"FontSizeNegative", "w", TextLabel(R"(font_size="-1e30")"), "font_size", "t"},
                    BoundCase{"LineSpaceNotANumber", "w", TextLabel(R"(line_space="nan")"), "line_space", "t"},
                    BoundCase{"LineSpaceHuge", "w", TextLabel(R"(line_space="-1e30")"), "line_space", "t"},
                    BoundCase{"PrintingSpeedNone", "w", TextLabel(R"(printing_speed="0")"), "printing_speed", "t"},
                    BoundCase{"PrintingSpeedNegative", "w", TextLabel(R"(printing_speed="-40")"), "printing_speed",
                              "t"},
                    BoundCase{"PrintingSpeedNotANumber", "w", TextLabel(R"(printing_speed="nan")"), "printing_speed",
                              "t"},
                    BoundCase{"PrintingTimeNone", "w", TextLabel(R"(max_printing_time="0")"), "max_printing_time",
                              "t"},
                    BoundCase{"PrintingTimeInfinite", "w", TextLabel(R"(max_printing_time="inf")"),
                              "max_printing_time", "t"},
                    BoundCase{"HeightAtTheTopOfItsRange", "w",
                              R"(<window name="w"><scroll name="s" height="2147483647"/></window>)", "height", "s"},
                    BoundCase{"HeightOfTheWindowItself", "w", R"(<window name="w" height="-99999999999"/>)", "height",
                              "w"},
                    BoundCase{"FaderThatNeverHides", "f", Faded(R"(show_speed="4" hide_speed="0")"), "hide_speed",
                              "menu"},
                    BoundCase{"FaderSpeedNotANumber", "f", Faded(R"(show_speed="nan")"), "show_speed", "menu"},
                    BoundCase{"FaderOffsetOfABillionSeconds", "f", Faded(R"(hide_offset="1e9")"), "hide_offset",
                              "menu"},
                    BoundCase{"FaderOffsetNegative", "f", Faded(R"(fade_offset="-1")"), "fade_offset", "menu"},
                    BoundCase{"FaderWaitingAMinute", "f", Faded(R"(show_offset="60")"), "show_offset", "menu"},
                    BoundCase{"FaderWaitingOverASecond", "f", Faded(R"(fade_offset="1.01")"), "fade_offset", "menu"},
                    BoundCase{"FadeOverMoreThanTwoSeconds", "f", Faded(R"(hide_speed="0.49")"), "hide_speed", "menu"},
                    BoundCase{"FadeFromAnInfiniteEnd", "f", Faded(R"(min="inf")"), "min", "menu"},
                    BoundCase{"FadeToNoNumber", "f", Faded(R"(max="nan")"), "max", "menu"},
                    BoundCase{"FadeBeyondOpaque", "f", Faded(R"(max="1.5")"), "max", "menu"},
                    BoundCase{"HeightWrittenAsAFloat", "w", R"(<window name="w" height="1e2"/>)", "height", "w"},
                    BoundCase{"FrameWrittenAsAFloat", "w",
                              R"(<window name="w"><button name="b" model_end_frame="2.5"/></window>)",
                              "model_end_frame", "b"},
                    BoundCase{"CountWithTrailingLetters", "w",
                              R"(<window name="w"><edit_box name="e" max_character_count="12x"/></window>)",
                              "max_character_count", "e"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// The edges of every bound still build, a text at the largest font size
// shrinking to its box.
TEST(GUIDescriptionBoundsEdgesTest, ValuesAtTheBoundsBuild)
{
    // Each attribute sits exactly on the bound that a refused case crosses. Examples are max 1
    // against 1.5 and printing_speed 0.01 against 0 and -40.
    Testing::ToolTestBed bed;
    bed.AddDescription("f.xml",
                       Faded(R"(show_speed="0.5" hide_speed="1000" fade_offset="0" show_offset="1" min="0" max="1")"));
    bed.AddDescription("w.xml", R"(<window name="w" height="-100"><scroll name="s" height="100"/>)" +
                                    TextElement(R"(font_size="300" line_space="-300" printing_speed="0.01" )"
                                                R"(max_printing_time="100000" fader="menu")") +
                                    "</window>");
    bed.Start();
    const GUIWindowBase window(bed.Engine(), bed.Keeper(), bed.Tools(), nullptr, "w");
    EXPECT_THAT(Testing::LogProbe(*bed.engine->GetMessageManager()).ErrorLines(), IsEmpty());
    const GUITools::GUITextControl* text = window.GetTextControl("w/t");
    ASSERT_NE(text, nullptr);
    // Starting from 300, the text shrinks to kSmallestAutoSize and the build returns.
    EXPECT_FLOAT_EQ(text->GetEffectiveSize(), GUITools::GUITextControl::kSmallestAutoSize);
}

// Makes count childless elements of the given name, named l0, l1 and so on.
std::string Labels(std::size_t count, const std::string& element = "text_label")
{
    std::string labels;
    for (std::size_t i = 0; i < count; ++i)
        labels += "<" + element + " name=\"l" + std::to_string(i) + "\"/>";
    return labels;
}

// A window of as many controls as the bound builds. One more is refused
// naming the file: described in one file, before any window is built; made
// by templates' children from small files, as the window is built; past
// what any document may hold, before the description's tree holds it. A
// description of more elements than its bound is refused for its elements,
// controls or not. A folder of more descriptions than its bound is refused
// naming it, before any is read.
TEST(GUIDescriptionBoundsEdgesTest, AWindowOrAFolderBeyondItsBoundIsRefusedNamingItsFileOrFolder)
{
    // The expected texts show the bounds: 256 controls per window, 256 description files per
    // folder, 256 elements per description and 16384 elements per XML document.
    const std::size_t most = GUITools::DataBounds::kMostControls;
    const std::size_t mostInADocument = GameTools::DataBounds::kMostXmlElements;
    const std::string file = "\"data\\ui\\windows\\w.xml\"";
    // Sixteen windows, each built from template t, whose file holds sixteen labels. w's file has
    // only 17 elements, but the 256 labels copied from t plus the windows pass the control bound.
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "<window name=\"c" + std::to_string(i) + "\" template=\"t\"/>";
    // Beside the template's and the window's own.
    const std::size_t mostOthers = GUITools::DataBounds::kMostDescriptionFiles - 2;
    // most - 1 labels plus w itself make exactly most controls, which the passing cases check
    // through GetControls.
    const std::string atTheBound = "<window name=\"w\">" + Labels(most - 1) + "</window>";
    // An empty error means the window must build. Otherwise the caught text must equal the
    // expected text, whether Start or the window's constructor throws.
    const struct {
        const char* name;
        std::string window;
        std::string error;
        // Number of extra one-window description files to add beside t.xml and w.xml.
        std::size_t others = 0;
    } cases[] = {
        {"AtTheBound", atTheBound, ""},
        {"FilesAtTheBound", atTheBound, "", mostOthers},
        {"OneFileMore", atTheBound, "Incorrect window descriptions: more than 256 files in \"data\\ui\\windows\"",
         mostOthers + 1},
        {"OneElementMore", "<window name=\"w\">" + Labels(most) + "</window>",
         "(GUIWindowBase::ParseControls): Unknown \"w\" window in " + file +
             ": Incorrect description: more than 256 elements in " + file},
        {"FadersPastTheElements", "<window name=\"w\">" + Labels(most, "fader") + "</window>",
         "(GUIWindowBase::ParseControls): Unknown \"w\" window in " + file +
             ": Incorrect description: more than 256 elements in " + file},
        {"TemplatesChildren", "<window name=\"w\">" + sixteen + "</window>",
         "(GUIWindowBase::ParseControls): Incorrect controls: more than 256 controls make \"w\" window in " + file},
        {"PastTheDocumentsBound", "<window name=\"w\">" + Labels(mostInADocument) + "</window>",
         "(GUIWindowBase::ParseControls): Unknown \"w\" window in " + file +
             ": XML format error at line 1: more than 16384 elements in " + file},
    };
    // Each case gets a fresh bed, so files and templates do not carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ToolTestBed bed;
        bed.AddDescription("t.xml", "<window name=\"t\">" + Labels(16) + "</window>");
        bed.AddDescription("w.xml", c.window);
        for (std::size_t i = 0; i < c.others; ++i)
            bed.AddDescription("o" + std::to_string(i) + ".xml", "<window name=\"o" + std::to_string(i) + "\"/>");
        try {
            bed.Start();
            const GUIWindowBase window(bed.Engine(), bed.Keeper(), bed.Tools(), nullptr, "w");
            EXPECT_EQ(c.error, "");
            EXPECT_EQ(window.GetControls().size(), most);
        } catch (const Error& error) {
            // The folder case throws from Start. Element and control counts throw from the
            // window's constructor, as their GUIWindowBase::ParseControls prefix shows. The
            // document bound surfaces the XML parser's own message, line included.
            EXPECT_EQ(error.GetText(), c.error);
        }
    }
}

} // namespace
