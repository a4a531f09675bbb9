#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

// A levels list of that many levels in each stage, every stage in the
// shipped "grove" environment.
inline std::string LevelsListOf(const std::vector<std::uint32_t>& stages)
{
    std::string list = "<levels>";
    for (const std::uint32_t levels : stages) {
        list += "<stage environment=\"grove\">";
        for (std::uint32_t level = 0; level < levels; ++level)
            list += "<level/>";
        list += "</stage>";
    }
    return list + "</levels>";
}

} // namespace Testing
