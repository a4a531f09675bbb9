#pragma once

#include "framework/persistence/HighScoresTable.h"
#include "framework/windows/GUIFrameworkWindow.h"

#include <optional>

namespace GameFramework {

// The high-score table, with the entry just made highlighted. The table
// outlives the window. The entry is looked for in the table each time it is
// asked for, so that one the table has dropped since is never answered.
class GUIHighScoresWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIHighScoresWindowBase(HighScoresTable* highScores) : highScores_(highScores) {}

    // Null: nothing to highlight.
    virtual void ShowNewScore(Halvard::u32 opener, const HighScoresTable::Entry* entry);

    // The new entry while the table has it, else null.
    const HighScoresTable::Entry* GetNewEntry() const;

protected:
    HighScoresTable* GetHighScores() const { return highScores_; }

private:
    HighScoresTable* highScores_;
    std::optional<HighScoresTable::Entry> newEntry_;
};

} // namespace GameFramework
