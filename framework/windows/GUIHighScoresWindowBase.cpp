/*
 * Opens the high-score window and keeps its own copy of the new entry, not a pointer into the
 * table.
 */
#include "framework/windows/GUIHighScoresWindowBase.h"

namespace GameFramework {

void GUIHighScoresWindowBase::ShowNewScore(Halvard::u32 opener, const HighScoresTable::Entry* entry)
{
    ShowWindow(opener);
    // Cleared first, so a null entry leaves no earlier game's entry highlighted.
    newEntry_.reset();
    if (entry != nullptr)
        newEntry_ = *entry;
}

const HighScoresTable::Entry* GUIHighScoresWindowBase::GetNewEntry() const
{
    return newEntry_ ? highScores_->Find(newEntry_->category, newEntry_->score, newEntry_->sequenceNumber) : nullptr;
}

} // namespace GameFramework
