#pragma once

#include "engine/core/Types.h"

namespace GameFramework {

// A finished game's final score that its player's file keeps until the
// high-score table is known to hold it (ScoreLedger); 13 bytes on disk:
// category, score, sequence number, and whether it has that number.
struct PendingScore {
    // The game mode.
    Halvard::u32 category = 0;
    Halvard::u32 score = 0;
    // The number the table's entry got, when the table in memory was the
    // one read from its file; the entry cannot be found there otherwise.
    Halvard::u32 sequenceNumber = 0;
    bool numbered = false;
};

} // namespace GameFramework
