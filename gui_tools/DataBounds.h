#pragma once

#include "game_tools/DataBounds.h"

#include <cstddef>
#include <cstdint>

// What the window tools take from the fonts, texts and window descriptions,
// each value near what the shipped data uses with room for a modder's; a
// file beyond one is refused with an error naming it. The bounds of the
// XML they are written in are in game_tools/DataBounds.h.
namespace GUITools::DataBounds {

// The fonts one fonts description may describe: each holds a model of 1024
// quads (about 175 KB) from the start; eight times the shipped basic file's 7.
inline constexpr std::uint32_t kMostFonts = 64;
// A font's size, and a text's font_size: a glyph half the interface high
// (the shipped fonts are 36 at most); a text that sizes itself to its box
// steps down from its size one unit at a time, so this holds that work too.
inline constexpr float kMostFontSize = 300.0f;
// What the pictures of one description's fonts take once decoded, each
// font's counted: what a resource list may load, four times the shipped
// basic file's 8 MiB.
inline constexpr std::uint64_t kMostFontPictureBytes = GameTools::DataBounds::kMostLoadedBytes;

// The characters a text may have: a text control lays it out again at every
// size it tries, and draws it every frame.
inline constexpr std::size_t kMostTextLength = 1000;
// The elements a texts file may hold, its root among them: the shipped file
// holds 394, room for several more languages or keys.
inline constexpr std::size_t kMostTextElements = 2000;

// The files of data\ui\windows\, each a window's or a template's
// description: every one is read at the start and kept for the run, and a
// window's build looks its own and its templates' up among them. The
// shipped data holds 40. The bound's files of their most elements (3.7 MB)
// hold 75 MB beside the shipped start's 170 MB, where 10,000 small files
// held 0.7 to 0.9 GB.
inline constexpr std::size_t kMostDescriptionFiles = 256;

// The controls a window may be built of, templates' children counted:
// building costs each its nodes and their templates', and every frame
// updates and draws each.
inline constexpr std::size_t kMostControls = 256;
// The elements a window description may hold, controls or not (faders, a
// window's own element): as many as a window's controls.
inline constexpr std::size_t kMostDescriptionElements = kMostControls;

// A number of a window description's element that drives a loop or a wait,
// checked on any element that carries the attribute (a fader's only on
// faders), an integer only when the attribute holds one whole.
struct AttributeBound {
    const char* element;
    const char* attribute;
    bool integer;
    float least;
    float most;
};

// Beyond every 32-bit integer.
inline constexpr float kAnyInteger = 4294967296.0f;

// Near what the shipped descriptions use: a text sized beyond any font never
// shrinks to its box, one that never ends printing or a control that never
// ends fading keeps its window on the screen (no shipped fade takes more
// than half a second, nor waits more than half a second for its start), a
// fade runs its control's opacity between its min and max, which an end of
// "inf" or "nan" leaves no number, and a layer at the end of its range
// wraps when a scroll bar raises it. The controls read the other integers
// as they are.
inline constexpr AttributeBound kAttributeBounds[] = {
    {nullptr, "font_size", false, -1.0f, kMostFontSize},
    {nullptr, "line_space", false, -kMostFontSize, kMostFontSize},
    {nullptr, "printing_speed", false, 0.01f, 10000.0f},
    {nullptr, "max_printing_time", false, 0.01f, 100000.0f},
    {nullptr, "height", true, -100.0f, 100.0f},
    {nullptr, "model_start_frame", true, -kAnyInteger, kAnyInteger},
    {nullptr, "model_end_frame", true, -kAnyInteger, kAnyInteger},
    {nullptr, "animator_model_start_frame", true, -kAnyInteger, kAnyInteger},
    {nullptr, "animator_model_end_frame", true, -kAnyInteger, kAnyInteger},
    {nullptr, "max_character_count", true, -kAnyInteger, kAnyInteger},
    {"fader", "show_speed", false, 0.5f, 1000.0f},
    {"fader", "hide_speed", false, 0.5f, 1000.0f},
    {"fader", "fade_offset", false, 0.0f, 1.0f},
    {"fader", "show_offset", false, 0.0f, 1.0f},
    {"fader", "hide_offset", false, 0.0f, 1.0f},
    {"fader", "min", false, 0.0f, 1.0f},
    {"fader", "max", false, 0.0f, 1.0f},
};

} // namespace GUITools::DataBounds
