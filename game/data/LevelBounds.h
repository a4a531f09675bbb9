#pragma once

#include <cstdint>

namespace Tamrisk {

// The most blocks a level's geometry file may hold; the game refuses a file
// of more, naming it, and the data builder makes none. Any block may come
// down to the field, where the collision module meets it beside the game's
// own objects (the bat's head and the barrier, their ids kept below the
// blocks'): 786 objects at most, so that more blocks would end the game in
// play. A block on the field is a box, or its kind's collision model, which
// the data builder makes a box: 12 triangles each, well within the module's
// 16384 however the blocks crowd together.
inline constexpr std::uint32_t kMostLevelBlocks = 783;

} // namespace Tamrisk
