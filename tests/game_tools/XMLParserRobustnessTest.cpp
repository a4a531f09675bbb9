#include "game_tools/XMLParser.h"

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "game_tools/DataBounds.h"
#include "game_tools/XMLNode.h"
#include "tests/support/Watchdog.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace GameTools;

const std::wstring kDocument = L"<?xml version=\"1.0\"?>\r\n"
                               L"<resources>\r\n"
                               L"  <!-- it's a comment -->\r\n"
                               L"  <model name=\"ball\" file='models\\ball.mlf' scale=\"1, 1\"/>\r\n"
                               L"  <text id=\"1\">Hello\r\nthere</text>\r\n"
                               L"  <group><item x='1'/><item x=\"2\"></item></group>\r\n"
                               L"</resources>\r\n";

// Parses into nothing and into a holder; either may fail, neither may crash
// or leak (the sanitizer build checks both).
void ParseBothWays(const std::wstring& text)
{
    // Text parses need no file manager.
    XMLParser parser(static_cast<Halvard::FileManager*>(nullptr));
    XMLNode* root = nullptr;
    try {
        parser.ParseText(root, text);
    } catch (const Halvard::FileError&) {
        EXPECT_EQ(root, nullptr);
    }
    delete root;

    XMLNode holder;
    holder.CreateChild();
    XMLNode* held = &holder;
    try {
        parser.ParseText(held, text);
    } catch (const Halvard::FileError&) {
        EXPECT_EQ(holder.GetChildCount(), 1u);
    }
    EXPECT_EQ(held, &holder);
}

TEST(XMLParserRobustness, EveryTruncationOfADocumentIsHandled)
{
    for (size_t length = 0; length <= kDocument.size(); ++length)
        ParseBothWays(kDocument.substr(0, length));
}

TEST(XMLParserRobustness, RandomTextIsHandled)
{
    const std::wstring alphabet = L"<>/=?!-\"' \r\nabx1&[]\x00E9\x0416";
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::wstring text(random() % 40, L' ');
        for (wchar_t& c : text)
            c = alphabet[random() % alphabet.size()];
        ParseBothWays(text);
    }
}

TEST(XMLParserRobustness, ScrambledDocumentsAreHandled)
{
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        std::wstring text = kDocument;
        for (int changes = 0; changes < 3; ++changes)
            text[random() % text.size()] = L"<>/=\"' x"[random() % 8];
        ParseBothWays(text);
    }
}

std::wstring Nested(size_t depth, const std::wstring& inner)
{
    std::wstring text;
    for (size_t i = 0; i < depth; ++i)
        text += L"<a>\r\n";
    text += inner;
    for (size_t i = 0; i < depth; ++i)
        text += L"</a>";
    return text;
}

// A list of as many elements, the list among them, one to a line.
std::wstring Elements(size_t count)
{
    std::wstring text = L"<list>";
    for (size_t i = 1; i < count; ++i)
        text += L"\r\n<x/>";
    return text + L"</list>";
}

std::wstring Attributes(size_t count)
{
    std::wstring text = L"<a";
    for (size_t i = 0; i < count; ++i)
        text += L" a" + std::to_wstring(i) + L"=''";
    return text + L"/>";
}

// Every reader walks its tree by recursion, and a file of empty elements
// costs far more held than read: a document is refused, with the line of
// the element past a bound, before the tree holds it; what the bounds allow
// parses whole. The deepest cases run under the watchdog, and no depth may
// exhaust the stack.
TEST(XMLParserRobustness, DocumentsBeyondABoundAreRefusedAtTheirLine)
{
    struct Case {
        const char* name;
        std::wstring text;
        std::string fault;
    };
    const Case cases[] = {
        {"DepthAtTheBound", Nested(64, L""), ""},
        {"DepthAtTheBoundWithAnEmptyElement", Nested(63, L"<b/>"), ""},
        {"EmptyElementPastTheDepth", Nested(64, L"<b/>"), "line 65: elements nested deeper than 64"},
        {"OneLevelPastTheDepth", Nested(65, L""), "line 65: elements nested deeper than 64"},
        {"ThousandLevels", Nested(1000, L""), "line 65: elements nested deeper than 64"},
        {"DeepElementWithAttributes", Nested(30000, L"<model name=\"m\"/>"), "line 65: elements nested deeper than 64"},
        {"DeeperThanAnyStack", Nested(200000, L""), "line 65: elements nested deeper than 64"},
        {"ElementsAtTheBound", Elements(DataBounds::kMostXmlElements), ""},
        {"OneElementMore", Elements(DataBounds::kMostXmlElements + 1), "line 16385: more than 16384 elements"},
        {"AttributesAtTheBound", Attributes(DataBounds::kMostXmlAttributes), ""},
        {"OneAttributeMore", Attributes(DataBounds::kMostXmlAttributes + 1), "line 1: more than 65536 attributes"},
    };
    XMLParser parser(static_cast<Halvard::FileManager*>(nullptr));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        XMLNode holder;
        XMLNode* held = &holder;
        std::string fault;
        Testing::RunWithin(std::chrono::seconds(10), test.name, [&] {
            try {
                parser.ParseText(held, test.text);
            } catch (const Halvard::FileError& error) {
                fault = error.GetText();
            }
        });
        EXPECT_EQ(fault, test.fault.empty() ? "" : "XML format error at " + test.fault);
        EXPECT_EQ(holder.GetChildCount(), test.fault.empty() ? 1u : 0u);
    }
}

// Blanks between tags are kept until text follows; a long run of them
// must not be searched again at every tag (which took minutes for a
// document of a few megabytes). Comments are tags that no bound counts.
TEST(XMLParserRobustness, LongRunsOfBlanksBetweenTagsParseInLinearTime)
{
    std::wstring text = L"<list>";
    for (int i = 0; i < 200000; ++i)
        text += L"\r\n    <!-- -->";
    text += L"\r\nend</list>";
    XMLParser parser(static_cast<Halvard::FileManager*>(nullptr));
    XMLNode* root = nullptr;
    Testing::RunWithin(std::chrono::seconds(10), "blank runs", [&] { parser.ParseText(root, text); });
    std::unique_ptr<XMLNode> owned(root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChildCount(), 0u);
    const std::wstring value = root->GetValue().GetWideString();
    EXPECT_EQ(value.substr(value.size() - 5), L"\r\nend");
    EXPECT_EQ(value.size(), 200000u * 6 + 5);
}

} // namespace
