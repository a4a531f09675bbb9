/*
 * Reads string values from the registry through the platform layer. Each root is mapped to a
 * platform hive; only the local machine's and the current user's have one, and the others read as
 * absent. FindRegistryString tries the machine first, then the user, and ReadRegistryString is the
 * same search without reporting the root.
 */
#include "engine/core/Registry.h"

#include "platform/os/Registry.h"

#include <algorithm>

namespace Halvard {

namespace {

// The longest text that fits the reader's buffer with its terminating zero.
constexpr size_t kLongestText = 4095;

std::optional<Platform::RegistryHive> HiveOf(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::kLocalMachine:
        return Platform::RegistryHive::kMachine;
    case RegistryRoot::kCurrentUser:
        return Platform::RegistryHive::kUser;
    default:
        return std::nullopt;
    }
}

} // namespace

RegistryRoot GetRegistryRoot(u32 index)
{
    // Indexes 0 to 4 cast straight to their root; any larger one, such as 7, falls back to the
    // current user's.
    return index <= static_cast<u32>(RegistryRoot::kUsers) ? static_cast<RegistryRoot>(index)
                                                           : RegistryRoot::kCurrentUser;
}

bool ReadRegistryStringFromRoot(u32 rootIndex, const std::string& keyPath, const std::string& valueName,
                                std::string& out)
{
    const std::optional<Platform::RegistryHive> hive = HiveOf(GetRegistryRoot(rootIndex));
    // Roots without a hive read as absent without asking the platform.
    if (!hive)
        return false;
    const std::optional<Platform::RegistryValue> value = Platform::ReadRegistryValue(*hive, keyPath, valueName);
    if (!value || !value->isString)
        return false;
    const std::string& text = value->text;
    // find gives npos when there is no zero, so min caps the copy at kLongestText; "abc\0def"
    // keeps "abc".
    out = text.substr(0, std::min(text.find('\0'), kLongestText));
    return true;
}

bool ReadRegistryString(const std::string& keyPath, const std::string& valueName, std::string& out)
{
    return FindRegistryString(keyPath, valueName, out).has_value();
}

std::optional<RegistryRoot> FindRegistryString(const std::string& keyPath, const std::string& valueName,
                                               std::string& out)
{
    for (const RegistryRoot root : {RegistryRoot::kLocalMachine, RegistryRoot::kCurrentUser}) {
        // out is written only on success, so a miss under the machine leaves it untouched for the
        // user's attempt.
        if (ReadRegistryStringFromRoot(static_cast<u32>(root), keyPath, valueName, out))
            return root;
    }
    return std::nullopt;
}

std::string GetRegistryRootFile(RegistryRoot root)
{
    const std::optional<Platform::RegistryHive> hive = HiveOf(root);
    return hive ? Platform::RegistryHiveFile(*hive) : std::string();
}

} // namespace Halvard
