/*
 * Answers slash-separated path queries over an XMLNode tree and reads single attributes with
 * fallbacks. SelectXMLNodes takes one segment off the path per call, keeps the named children that
 * meet the bracketed conditions, and recurses on each survivor with the rest of the path. The
 * first-result and value selectors run that same full search.
 */
#include "game_tools/XMLQuery.h"

#include "engine/core/Error.h"
#include "engine/core/StringUtils.h"
#include "engine/render/AnimationControl.h"
#include "game_tools/XMLNode.h"

#include <optional>
#include <utility>

namespace GameTools {

namespace {

using Condition = std::pair<std::string, std::string>;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The name = quoted value pairs of a condition list; nothing when it is
// malformed.
std::optional<std::vector<Condition>> ParseConditions(const std::string& text)
{
    std::vector<Condition> conditions;
    std::string name;
    size_t i = 0;
    // Blanks are skipped everywhere outside values, so they also vanish inside a name: "na me='x'"
    // names "name". A comma or semicolon is allowed only between pairs. A value runs to the next
    // quote of its own kind with no escape. "a='1', b=\"x y\"" gives (a, 1), (b, x y); an empty
    // text gives an empty list.
    while (i < text.size()) {
        const char c = text[i];
        if (Halvard::IsAsciiSpace(c)) {
            ++i;
        } else if (c == ',' || c == ';') {
            if (!name.empty())
                return std::nullopt;
            ++i;
        } else if (c != '=') {
            name += c;
            ++i;
        } else {
            if (name.empty())
                return std::nullopt;
            ++i;
            while (i < text.size() && Halvard::IsAsciiSpace(text[i]))
                ++i;
            if (i == text.size() || !IsQuote(text[i]))
                return std::nullopt;
            const size_t end = text.find(text[i], i + 1);
            if (end == std::string::npos)
                return std::nullopt;
            conditions.emplace_back(name, text.substr(i + 1, end - i - 1));
            name.clear();
            i = end + 1;
        }
    }
    if (!name.empty())
        return std::nullopt;
    return conditions;
}

bool Meets(const XMLNode& node, const std::vector<Condition>& conditions)
{
    for (const Condition& condition : conditions) {
        const XMLValue* value = node.GetAttribute(condition.first);
        // The match is on the narrow text, exactly; a missing attribute fails, and an empty list
        // is met by every node.
        if (value == nullptr || value->GetString() != condition.second)
            return false;
    }
    return true;
}

} // namespace

void SelectXMLNodes(XMLNode* node, const std::string& path, std::vector<XMLNode*>& out)
{
    // out is only appended to, never cleared; a null node adds nothing.
    if (node == nullptr)
        return;
    if (path.empty()) {
        out.push_back(node);
        return;
    }
    const size_t slash = path.find('/');
    const size_t open = path.find('[');
    const size_t close = path.find(']');
    const bool hasOpen = open != std::string::npos;
    const bool hasClose = close != std::string::npos;
    // A bracket around the first slash is refused, so a condition value can never hold '/'.
    if (hasOpen && hasClose && slash != std::string::npos && open < slash && slash < close)
        return;
    if ((hasOpen && hasClose && open > close) || (hasClose && !hasOpen))
        return;

    std::vector<Condition> conditions;
    // Brackets belong to this segment only when they open before its slash; later ones are left to
    // the recursive call on the rest.
    const bool conditioned = hasOpen && (slash == std::string::npos || open < slash);
    if (conditioned) {
        if (!hasClose)
            return;
        std::optional<std::vector<Condition>> parsed = ParseConditions(path.substr(open + 1, close - open - 1));
        if (!parsed)
            return;
        conditions = std::move(*parsed);
    }
    // Worked: "unit[type='tank']/weapon" has open 4, close 16 and slash 17, so the segment is
    // "unit", the condition is type='tank' and the rest is "weapon".
    const std::string segment = path.substr(0, conditioned ? open : slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);

    std::vector<XMLNode*> candidates;
    if (!segment.empty())
        node->GetChildrenByName(segment, candidates);
    else if (conditioned)
        node->GetChildren(candidates);
    else {
        // An empty segment without conditions, as with a leading or doubled slash, stays on the
        // same node; the rest is shorter by the slash, so the recursion ends.
        SelectXMLNodes(node, rest, out);
        return;
    }
    for (XMLNode* candidate : candidates) {
        if (Meets(*candidate, conditions))
            SelectXMLNodes(candidate, rest, out);
    }
}

XMLNode* SelectXMLNode(XMLNode* node, const std::string& path)
{
    std::vector<XMLNode*> found;
    SelectXMLNodes(node, path, found);
    return found.empty() ? nullptr : found.front();
}

void SelectXMLValues(XMLNode* node, const std::string& path, const std::string& attribute,
                     std::vector<XMLValue*>& out)
{
    std::vector<XMLNode*> found;
    SelectXMLNodes(node, path, found);
    for (XMLNode* match : found) {
        if (XMLValue* value = match->GetAttribute(attribute))
            out.push_back(value);
    }
}

XMLValue* SelectXMLValue(XMLNode* node, const std::string& path, const std::string& attribute)
{
    std::vector<XMLValue*> found;
    SelectXMLValues(node, path, attribute, found);
    return found.empty() ? nullptr : found.front();
}

bool GetXMLBool(const XMLNode* node, const std::string& attribute, bool fallback)
{
    // GetBool reads the leading integer with no whole-number check, so no text is refused here.
    const XMLValue* value = node != nullptr ? node->GetAttribute(attribute) : nullptr;
    return value != nullptr ? value->GetBool() : fallback;
}

Halvard::i32 GetXMLInt(const XMLNode* node, const std::string& attribute, Halvard::i32 fallback)
{
    const XMLValue* value = node != nullptr ? node->GetAttribute(attribute) : nullptr;
    return value != nullptr ? value->GetInt() : fallback;
}

Halvard::i32 GetXMLInt(const XMLNode* node, const std::string& attribute, Halvard::i32 fallback,
                       const std::string& error)
{
    const XMLValue* value = node != nullptr ? node->GetAttribute(attribute) : nullptr;
    if (value == nullptr)
        return fallback;
    // Unlike the three-argument overload, a text that is not one whole integer throws the caller's
    // message, which can name the file, instead of the bare "Incorrect integer".
    const std::optional<Halvard::i32> number = value->FindInt();
    if (!number)
        throw Halvard::FileError(error);
    return *number;
}

std::string GetXMLString(const XMLNode* node, const std::string& attribute, const std::string& fallback)
{
    const XMLValue* value = node != nullptr ? node->GetAttribute(attribute) : nullptr;
    return value != nullptr ? value->GetString() : fallback;
}

std::string XMLAttributeError(const std::string& attribute, const std::string& path)
{
    return "Incorrect \"" + attribute + "\" in \"" + path + "\" file";
}

std::string BoundRefusal(const std::string& what, std::uint64_t most, const std::string& unit,
                         const std::string& file)
{
    // Example: ("fonts", 64, "fonts", "f.xml") gives: Incorrect fonts more than 64 fonts in
    // "f.xml"; with no file, the quoted part is left off.
    return "Incorrect " + what + " more than " + std::to_string(most) + " " + unit +
           (file.empty() ? std::string() : " in \"" + file + "\"");
}

std::optional<float> GetXMLAnimationSpeed(const XMLNode* node, const std::string& error)
{
    const XMLValue* value = node != nullptr ? node->GetAttribute("animation_speed") : nullptr;
    if (value == nullptr)
        return std::nullopt;
    // The float is read first and handed, with the caller's text, to AnimationControl::CheckSpeed,
    // whose result is returned.
    return Halvard::AnimationControl::CheckSpeed(value->GetFloat(), error);
}

} // namespace GameTools
