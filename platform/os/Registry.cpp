/*
 * Reads string values from INI-like text files that stand in for a registry with two hives, one
 * for the machine and one for the user. ReadRegistryValue finds the hive's file through
 * RegistryHiveFile, scans it line by line, tracks whether the current section header names the
 * wanted key, and keeps the last matching assignment. Key paths and value names are trimmed and
 * lowercased on both sides before they are compared. File locations follow the XDG configuration
 * folders, and a per-hive override path lets tests substitute files of their own.
 */
#include "platform/os/Registry.h"

#include "platform/os/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace Platform {

namespace {

// One override per hive, indexed by the enum's value (kMachine 0, kUser 1); empty means the
// standard place.
std::string hiveOverrides[2];

// Appended to a folder with no separator in between, so it begins with '/'.
constexpr const char* kMachineHiveName = "/halvard/registry-machine.ini";

std::string Lower(std::string text)
{
    // In the default C locale only ASCII letters are folded; bytes of UTF-8 letters keep their
    // case.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string NormalKeyPath(const std::string& path)
{
    const std::string trimmed = Trim(path);
    const size_t begin = trimmed.find_first_not_of('\\');
    if (begin == std::string::npos)
        return std::string();
    return Lower(trimmed.substr(begin, trimmed.find_last_not_of('\\') - begin + 1));
}

// Reads a quoted text from its opening quote; `end` is left after the
// closing quote, or at the end of the line when there is none.
std::string Unquote(const std::string& line, size_t start, size_t& end)
{
    std::string text;
    size_t i = start + 1;
    while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"'))
            ++i;
        text += line[i++];
    }
    // With no closing quote the text runs to the end of the line and end is line.size().
    end = i < line.size() ? i + 1 : i;
    return text;
}

struct Assignment {
    std::string name;
    RegistryValue value;
};

bool IsTypedData(const std::string& text)
{
    const std::string lower = Lower(text);
    // rfind(prefix, 0) == 0 tests for a prefix; these typed forms leave the value non-string with
    // empty text.
    return lower.rfind("dword:", 0) == 0 || lower.rfind("hex:", 0) == 0 || lower.rfind("hex(", 0) == 0;
}

RegistryValue ParseValue(const std::string& text)
{
    RegistryValue value;
    // A quoted value is read only up to its closing quote; anything after it on the line is
    // dropped.
    if (!text.empty() && text[0] == '"') {
        size_t end = 0;
        value.isString = true;
        value.text = Unquote(text, 0, end);
    } else if (!IsTypedData(text)) {
        value.isString = true;
        // Any other text is taken whole, so "dword" without a colon is still a string.
        value.text = text;
    }
    return value;
}

std::optional<Assignment> ParseAssignment(const std::string& line)
{
    Assignment assignment;
    size_t afterName = 0;
    // line is never empty here: ReadRegistryValue skips empty lines before calling.
    if (line[0] == '"') {
        assignment.name = Unquote(line, 0, afterName);
    } else {
        // For an unquoted name afterName points at the '=' itself, so the check below finds it at
        // once.
        afterName = line.find('=');
        if (afterName == std::string::npos)
            return std::nullopt;
        assignment.name = Trim(line.substr(0, afterName));
        // Only the unquoted "@" stands for the default value; a quoted "@" is an ordinary name.
        if (assignment.name == "@")
            assignment.name.clear();
    }
    const size_t equals = line.find_first_not_of(" \t", afterName);
    // After a quoted name only blanks may come before '='; "Version" "105" is rejected.
    if (equals == std::string::npos || line[equals] != '=')
        return std::nullopt;
    assignment.value = ParseValue(Trim(line.substr(equals + 1)));
    return assignment;
}

std::string FolderFromEnvironment(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    if (value == nullptr)
        return fallback;
    const std::string list = value;
    // Only the first entry of a ':' list counts, and only when absolute: "rel:/abs" falls back
    // rather than taking "/abs".
    const std::string first = list.substr(0, list.find(':'));
    return !first.empty() && first[0] == '/' ? first : fallback;
}

// The absolute folders of a ':' list, in order; empty entries and relative
// ones name no folder anybody meant and are passed over.
std::vector<std::string> AbsoluteFolders(const std::string& list)
{
    std::vector<std::string> folders;
    size_t start = 0;
    // The <= lets the text after the last ':' be looked at; e.g. "/a::b:" yields only "/a".
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start && list[start] == '/')
            folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

// The first system configuration folder that holds the machine's hive wins,
// as for any file of those folders; when none holds it, the first folder is
// where it belongs.
std::string MachineHiveFile()
{
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    std::vector<std::string> folders = AbsoluteFolders(value != nullptr ? value : "");
    if (folders.empty())
        folders.push_back("/etc/xdg");
    for (const std::string& folder : folders) {
        const std::string file = folder + kMachineHiveName;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            return file;
    }
    // folders is never empty here, so front() is defined.
    return folders.front() + kMachineHiveName;
}

// Empty when there is no home folder: the root of the disk is nobody's.
std::string HomeConfigFolder()
{
    const std::string home = HomeFolder();
    return home.empty() ? home : home + "/.config";
}

} // namespace

std::optional<RegistryValue> ReadRegistryValue(RegistryHive hive, const std::string& keyPath,
                                               const std::string& valueName)
{
    const std::string path = RegistryHiveFile(hive);
    if (path.empty())
        return std::nullopt;
    // A file that cannot be opened fails at the first getline, and nothing is found.
    std::ifstream file(path, std::ios::binary);
    const std::string wantedKey = NormalKeyPath(keyPath);
    const std::string wantedName = Lower(valueName);
    std::optional<RegistryValue> found;
    bool inKey = false;
    std::string line;
    while (std::getline(file, line)) {
        // Lines ending in CRLF are read like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // The header runs to the last ']' on the line; a header without one matches nothing,
            // so the lines after it are skipped until the next header.
            const size_t close = line.rfind(']');
            inKey = close != std::string::npos && NormalKeyPath(line.substr(1, close - 1)) == wantedKey;
            continue;
        }
        if (!inKey)
            continue;
        std::optional<Assignment> assignment = ParseAssignment(line);
        // Each match overwrites found, so the last assignment wins, even across repeated sections
        // of the same key.
        if (assignment && Lower(assignment->name) == wantedName)
            found = assignment->value;
    }
    return found;
}

std::string RegistryHiveFile(RegistryHive hive)
{
    const std::string& given = hiveOverrides[static_cast<int>(hive)];
    if (!given.empty())
        return given;
    if (hive == RegistryHive::kMachine)
        return MachineHiveFile();
    // $XDG_CONFIG_HOME is used only when its first entry is absolute; otherwise the home folder's
    // .config, which is empty when there is no home.
    const std::string folder = FolderFromEnvironment("XDG_CONFIG_HOME", HomeConfigFolder());
    return folder.empty() ? folder : folder + "/halvard/registry-user.ini";
}

void SetRegistryHiveFile(RegistryHive hive, const std::string& nativePath)
{
    hiveOverrides[static_cast<int>(hive)] = nativePath;
}

} // namespace Platform
