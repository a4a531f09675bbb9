#pragma once

#include <cstddef>
#include <cstdint>

// What the game tools take from a data file, each value near what the
// shipped data uses with room for a modder's; a file beyond one is refused
// with an error naming it. The engine's bounds are in
// engine/core/DataBounds.h. Only standard headers here, so that the data
// builder, which does not link the engine, may read the game's.
namespace GameTools::DataBounds {

// How deep an XML document's elements nest: the deepest shipped nest five,
// and every reader of a tree may walk it by recursion.
inline constexpr std::uint32_t kMostXmlDepth = 64;
// What one XML document may hold, counted over a parse: far above any
// reader's own bound (the largest shipped file holds 394 elements and 236
// attributes), below a tree of more than a few megabytes.
inline constexpr std::uint32_t kMostXmlElements = 16384;
inline constexpr std::uint32_t kMostXmlAttributes = 65536;
// An XML document's characters, counted before any is parsed: a texts file
// of the most elements of the longest texts, in Cyrillic, takes about 4 MiB;
// the largest shipped file takes 24 KB. The parse holds about ten bytes for
// each, whatever the document is made of.
inline constexpr std::uint32_t kMostXmlCharacters = 8 * 1024 * 1024;

// What one resource list may read, every element counted once for each
// pass of the loops around it: the largest shipped list reads 98.
inline constexpr std::uint64_t kMostListElements = 1000;
// Where a list's loop may count to: four digits of counter; shipped lists
// count to 35 at most.
inline constexpr std::int32_t kMostLoopCount = 10000;
// A name or file name as a list gives it and as it is filled in; shipped
// lists give 40 characters at most.
inline constexpr std::size_t kMostNameLength = 255;
// What the files of one list's entries take once loaded, a model counted
// for every entry that reads it, a texture once however many entries name
// it: a picture at the side bound (16 MiB) beside the largest shipped list
// (5.1 MB, nearly all of it pictures), about six times that list. Fonts and
// a level's blocks are held to it too.
inline constexpr std::uint64_t kMostLoadedBytes = 32 * 1024 * 1024;
// What a picture counts for at least: each binds a texture of its own, a
// page of the device whatever its pixels, and an animation of thousands of
// tiny frames reaches the bound above after 8192 of them.
inline constexpr std::uint64_t kLeastPictureBytes = 4096;

} // namespace GameTools::DataBounds
