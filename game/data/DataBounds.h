#pragma once

#include "game_tools/DataBounds.h"

#include <cstdint>

// What the game takes from its own data files, each value near what the
// shipped data uses with room for a modder's; a file beyond one is refused
// with an error naming it. The bounds of the layers below are in their own
// DataBounds.h. Only standard headers here and in those it includes: the
// data builder, which does not link the engine, holds the levels it makes
// to these too.
namespace Tamrisk::DataBounds {

// The blocks a level's geometry file may hold, the data builder making none
// of more. Any block may come down to the field, where the collision module
// meets it beside the game's own objects (the bat's head and the barrier,
// their ids kept below the blocks'): 786 objects at most, so that more
// blocks would end the game in play. A block on the field is a box, or its
// kind's collision model, which the data builder makes a box: 12 triangles
// each, well within the module's 16384 however the blocks crowd together. A
// modder's collision models are counted as the level loads, and a level
// whose blocks bring more is refused.
inline constexpr std::uint32_t kMostLevelBlocks = 783;
// What a level's blocks take once loaded, counted as a list's: the shipped
// levels' blocks take 127 KB at most; a modder's pictures may well be larger.
inline constexpr std::uint64_t kMostLevelBlockBytes = GameTools::DataBounds::kMostLoadedBytes;
// A block kind's fragments: their model files are numbered with two digits.
inline constexpr std::int32_t kMostFragments = 100;

// The block kinds of data\game_objects\blocks\, each a description file:
// every level's start reads them all and keeps them for the level, and a
// level shows 783 kinds at most, one to a block. The shipped data holds 7;
// a modder's set shared by many levels has room, and reading the bound's
// worth takes a fraction of a second where 30,000 took seconds.
inline constexpr std::uint32_t kMostBlockKinds = 1024;
// The elements of a kind's description, its root among them: the game reads
// the root and one shader element (the shipped kinds hold 2 at most), and a
// kept tree of bare elements costs about 80 bytes for each character of its
// text: 4 MB of them held 320 MB more than the shipped level's start.
inline constexpr std::uint32_t kMostBlockKindElements = 16;

// A level's ace time in seconds: the shipped levels ask for five minutes at
// most; ten hours leaves any level room, and a bonus counted from it small.
inline constexpr std::int32_t kMostAceTime = 10 * 60 * 60;
// What each picture the start shows by name (the logos and the cursor)
// takes once decoded: a 1024 x 1024 picture of 32 bits (the largest shipped,
// the big logo, takes 3 MiB), so that the eight of them take 32 MiB at most.
inline constexpr std::uint64_t kMostStartPictureBytes = 4 * 1024 * 1024;

// The levels a list may hold, in any number of stages of one level or more:
// what the stage map shows with every level's point and name legible, clear
// of one another. It winds across the map in rows of eight points at most,
// no nearer than a check point's picture and a name beside it need; four
// rows fill the band between the start game window's buttons and its
// title. The data builder lays the map out for every list within it.
inline constexpr std::uint32_t kMostLevels = 32;

} // namespace Tamrisk::DataBounds
