/*
 * Edits a single line of text in a GUI window from the frame's key events, then queues the shown
 * part and a blinking caret for drawing. ProcessInput runs the base window's input, sends each
 * event to HandleCharacter or HandleKey, and then calls QueueText. The editing paths share caret_
 * and firstVisible_. UpdateScroll, ScrollBack and MoveCaretRight keep these two so that the text
 * from the first shown character to the caret, plus the caret glyph, fits in visibleWidth_. The
 * caret never passes maxLength_ - 1, so in a full box it rests on the last character.
 */
#include "engine/gui/GUIEditBox.h"

#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUISoundManager.h"
#include "engine/input/Controls.h"

#include <algorithm>
#include <cmath>

namespace Halvard {

namespace {

// Codes of non-character key events that HandleKey acts on; any other code is ignored.
enum Key : u16 {
    kBackspace = 8,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kRight = 39,
    kInsert = 45,
    kDelete = 46,
};

// The view jumps this many characters when the caret leaves it.
constexpr i32 kScrollStep = 5;
// Each half of the blink: the caret shows for 0.4 s and then hides for 0.4 s, as worked through in
// QueueText.
constexpr float kCaretBlinkSeconds = 0.4f;

// The base window is built before Configure runs, so its placement comes straight from the
// settings here.
GUIPlacement PlacementOf(const GUIEditBoxSettings& settings)
{
    return GUIPlacement{settings.flags, settings.position, settings.size, settings.parent};
}

} // namespace

GUIEditBox::GUIEditBox(const GUIServices& services, const GUIEditBoxSettings& settings,
                       const ShaderDescriptor& shader, const Vector2& uvExtent)
    : GUIWindow(services, PlacementOf(settings), shader, uvExtent)
{
    Configure(settings);
}

GUIEditBox::GUIEditBox(const GUIServices& services, const GUIEditBoxSettings& settings, const Model* model)
    : GUIWindow(services, PlacementOf(settings), model)
{
    Configure(settings);
}

void GUIEditBox::Configure(const GUIEditBoxSettings& settings)
{
    fontId_ = settings.fontId;
    textColor_ = settings.textColor;
    textOffset_ = settings.textOffset;
    // The caret is drawn and measured as a one-character string.
    caretText_.assign(1, settings.caretCharacter);
    maxLength_ = settings.maxLength;
    maxWidth_ = settings.maxWidth;
    visibleWidth_ = settings.visibleWidth;
    // Resolves font_ from the id; an id the font manager does not know leaves font_ null, and
    // ProcessInput then neither edits nor draws.
    SetFont(settings.fontId);
}

void GUIEditBox::SetFont(u32 fontId)
{
    fontId_ = fontId;
    font_ = fontId == GUIEditBoxSettings::kNoFont ? nullptr : GetServices().fonts->GetFont(fontId);
}

// A box that takes no character at all still has its caret on index 0.
i32 GUIEditBox::CaretLimit() const { return std::max(0, static_cast<i32>(maxLength_) - 1); }

// Where End and SetText put the caret: just past the text, clamped to the length limit; with
// maxLength_ 5 and five characters it is 4, on the last one.
i32 GUIEditBox::LastCaret() const { return std::min(static_cast<i32>(text_.size()), CaretLimit()); }

// Width only, at angle 0 and at the font's own size, which the negative size selects.
float GUIEditBox::Measure(const std::wstring& text) const { return font_->MeasureText(text, 0.0f, -1.0f).x; }

void GUIEditBox::SetText(const std::wstring& text)
{
    text_ = text;
    // The view restarts at 0, and UpdateScroll moves it forward until the caret's part fits.
    caret_ = LastCaret();
    firstVisible_ = 0;
    UpdateScroll();
}

bool GUIEditBox::CanAccept(wchar_t character) const
{
    if (font_ == nullptr)
        return false;
    // Tests the current text with the character appended against both the length limit and the
    // width limit.
    const std::wstring longer = text_ + character;
    return longer.size() <= maxLength_ && Measure(longer) <= maxWidth_;
}

void GUIEditBox::UpdateScroll()
{
    if (font_ == nullptr)
        return;
    // Only moves the view forward: each step drops the first shown character until the text from
    // it to the caret, with the caret glyph, fits, or until the caret itself is the first shown.
    while (firstVisible_ < caret_ &&
           Measure(text_.substr(firstVisible_, caret_ - firstVisible_) + caretText_) > visibleWidth_)
        ++firstVisible_;
}

// The caret reached the first shown character, or stands before it when
// the caret alone is wider than the box.
void GUIEditBox::ScrollBack()
{
    if (caret_ > firstVisible_)
        return;
    // Jumps back five characters, floored at 0; firstVisible_ 7 with caret 7 becomes 2, and
    // UpdateScroll then moves it forward again only if the caret part still overflows.
    firstVisible_ = std::max(0, firstVisible_ - kScrollStep);
    UpdateScroll();
}

void GUIEditBox::MoveCaretRight()
{
    const i32 oldCaret = caret_;
    const i32 oldFirst = firstVisible_;
    // Scrolls to the end once to learn endFirst, the furthest start the view ever needs, so the
    // jump below cannot overshoot it.
    caret_ = LastCaret();
    firstVisible_ = 0;
    UpdateScroll();
    const i32 endFirst = firstVisible_;
    caret_ = std::min(oldCaret + 1, CaretLimit());
    // Measures from the old view start through the character under the new caret; substr clamps
    // the count when that runs past the end of the text.
    const std::wstring reach = text_.substr(oldFirst, caret_ - oldFirst + 1) + caretText_;
    // On overflow the view jumps ahead five characters, capped at endFirst: oldFirst 0 with
    // endFirst 3 gives 3.
    firstVisible_ = Measure(reach) > visibleWidth_ ? std::min(oldFirst + kScrollStep, endFirst) : oldFirst;
}

bool GUIEditBox::HandleKey(u16 code)
{
    const auto length = static_cast<i32>(text_.size());
    switch (code) {
    case kInsert:
        // Toggling overwrite changes no text, so it plays no sound.
        overwrite_ = !overwrite_;
        break;
    case kDelete:
        if (caret_ >= length)
            break;
        // The character under the caret goes and the caret stays in place.
        text_.erase(caret_, 1);
        return true;
    case kBackspace:
        return Backspace();
    case kLeft:
        if (caret_ > 0) {
            --caret_;
            ScrollBack();
        }
        break;
    case kRight:
        if (caret_ < length)
            MoveCaretRight();
        break;
    case kHome:
        caret_ = 0;
        firstVisible_ = 0;
        break;
    case kEnd:
        caret_ = LastCaret();
        UpdateScroll();
        break;
    default:
        break;
    }
    return false;
}

// With the caret on the last character, that character goes and the caret
// stays: the caret never passes the last index the length limit allows, so
// this is how the last character of a full box is taken back.
bool GUIEditBox::Backspace()
{
    if (caret_ <= 0)
        return false;
    if (caret_ + 1 == static_cast<i32>(text_.size())) {
        text_.erase(caret_, 1);
    } else {
        // Otherwise the character before the caret goes, including when the caret stands past the
        // end.
        text_.erase(caret_ - 1, 1);
        --caret_;
        ScrollBack();
    }
    return true;
}

bool GUIEditBox::HandleCharacter(wchar_t character)
{
    // A character the font has no glyph for, other than a space, is stored as 'a', so the text
    // holds only glyph characters and spaces.
    if (!font_->HasGlyph(static_cast<u16>(character)) && character != L' ')
        character = L'a';
    const auto at = static_cast<size_t>(caret_);
    const bool atEnd = at >= text_.size();
    // Overwriting keeps the length, so only an insertion, or typing at the end, goes through
    // CanAccept.
    if (overwrite_ && !atEnd) {
        text_[at] = character;
    } else if (CanAccept(character)) {
        text_.insert(at, 1, character);
    } else {
        return false;
    }
    // In a full box the caret stays at its limit: with maxLength_ 3, "ab" and caret 2, typing 'c'
    // gives "abc", and MoveCaretRight keeps the caret on 2.
    if (caret_ < static_cast<i32>(text_.size()))
        MoveCaretRight();
    return true;
}

void GUIEditBox::QueueText(const Vector4& color)
{
    // The shown part starts at firstVisible_ and loses characters from its end until it fits
    // visibleWidth_.
    std::wstring shown = text_.substr(std::min(static_cast<size_t>(firstVisible_), text_.size()));
    while (!shown.empty() && Measure(shown) > visibleWidth_)
        shown.pop_back();
    AddText(0, fontId_, textOffset_, color, shown, 0.0f, -1.0f);
    if (!active)
        return;
    const float seconds = GetServices().timers->GetMainTimer()->GetTime();
    // The caret is drawn only in even blink periods: at 0.9 s, floor(0.9 / 0.4) is 2, so it is
    // shown; at 0.5 s it is 1, so it is hidden.
    if (static_cast<i64>(std::floor(seconds / kCaretBlinkSeconds)) % 2 != 0)
        return;
    // The caret is drawn after the measured width of the shown text before it.
    const float before = Measure(text_.substr(firstVisible_, std::max(0, caret_ - firstVisible_)));
    AddText(0, fontId_, Vector2(textOffset_.x + before, textOffset_.y), color, caretText_, 0.0f, -1.0f);
}

bool GUIEditBox::ProcessInput(const Vector2& cursor, bool held, bool pressed)
{
    if (!GUIWindow::ProcessInput(cursor, held, pressed) || font_ == nullptr)
        return false;
    Vector4 color = textColor_;
    // The text fades with the window, because its alpha is scaled by the alpha of the window
    // colour.
    color.w *= GetColor().w;
    bool changed = false;
    if (active) {
        for (const Window::KeyEvent& event : GetServices().controls->GetKeyEvents()) {
            // Events are applied in arrival order, and one sound plays per frame however many of
            // them changed the text.
            if (event.isCharacter ? HandleCharacter(static_cast<wchar_t>(event.code)) : HandleKey(event.code))
                changed = true;
        }
    }
    QueueText(color);
    if (changed && GetServices().sounds != nullptr)
        GetServices().sounds->Play(GUISoundManager::kEditBoxTyping);
    return true;
}

} // namespace Halvard
