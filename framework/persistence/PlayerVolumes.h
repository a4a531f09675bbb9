#pragma once

#include "framework/persistence/ProfileBase.h"

namespace GameFramework {

class SoundVolumes;

// Whose volumes the sound set plays: the current player's, and where there
// is no player the ones the ini file gave the run. A player's file takes
// only the volumes played as his, so that choosing, adding or deleting a
// player never hands one player's volumes to another. A sound set without a
// sound device keeps no volume: it plays nobody's, and gives none to a
// player. The sound set must outlive this object. Main thread.
class PlayerVolumes {
public:
    // The sound set's volumes now are the ini file's: it is made before any
    // player is chosen.
    explicit PlayerVolumes(SoundVolumes* soundSet);

    // The player's volumes to the sound set, music first; the ini file's
    // when there is no player.
    void Play(const ProfileBase* player);
    // The sound set's volumes into the player's settings when they are his:
    // he is the one played, and the sound set keeps volumes.
    void Take(ProfileBase& player, const ProfileBase* played) const;
    // What a new player starts with: the volumes of no player, the ini
    // file's.
    const ProfileBase::Settings& GetUnowned() const { return unowned_; }

private:
    SoundVolumes* soundSet_;
    ProfileBase::Settings unowned_;
};

} // namespace GameFramework
