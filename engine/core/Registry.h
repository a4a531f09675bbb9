#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace Halvard {

// The predefined roots of the registry, by their index. Only the machine's
// and the current user's hold values here.
enum class RegistryRoot : u32 {
    kClassesRoot = 0,
    kCurrentConfig = 1,
    kCurrentUser = 2,
    kLocalMachine = 3,
    kUsers = 4,
};

// The root of an index; an index without one gives the current user's.
RegistryRoot GetRegistryRoot(u32 index);

// Reads a string value under a root. True only for a value stored as a
// string; its text is kept up to its first zero byte and at most 4095 bytes.
// A missing key or value, or one of another type, gives false and leaves
// `out` as it was.
bool ReadRegistryStringFromRoot(u32 rootIndex, const std::string& keyPath, const std::string& valueName,
                                std::string& out);

// The machine's value first, then the current user's: a value in the
// machine's hive stands over the user's, which is read only when the
// machine's holds none.
bool ReadRegistryString(const std::string& keyPath, const std::string& valueName, std::string& out);
// As ReadRegistryString, telling which root the value was read from;
// nothing when neither holds it.
std::optional<RegistryRoot> FindRegistryString(const std::string& keyPath, const std::string& valueName,
                                               std::string& out);

// The file that keeps a root's values, as the disk spells it, so that a
// message can say where a value is mended; empty for a root without one.
std::string GetRegistryRootFile(RegistryRoot root);

} // namespace Halvard
