/*
 * Moves volumes between the sound set and players: Play sets a player's, or those recorded at
 * construction, and Take copies the set's volumes back to the player being played.
 */
#include "framework/persistence/PlayerVolumes.h"

#include "framework/sound/SoundVolumes.h"

namespace GameFramework {

PlayerVolumes::PlayerVolumes(SoundVolumes* soundSet)
    : soundSet_(soundSet), unowned_{soundSet->GetSoundVolume(), soundSet->GetMusicVolume()}
{
}

void PlayerVolumes::Play(const ProfileBase* player)
{
    const ProfileBase::Settings& volumes = player != nullptr ? player->GetSettings() : unowned_;
    soundSet_->SetMusicVolume(volumes.musicVolume);
    soundSet_->SetSoundVolume(volumes.effectsVolume);
}

void PlayerVolumes::Take(ProfileBase& player, const ProfileBase* played) const
{
    // Otherwise a player could be given volumes played as someone else's, or none at all.
    if (&player == played && soundSet_->KeepsVolumes())
        player.SetSettings(ProfileBase::Settings{soundSet_->GetSoundVolume(), soundSet_->GetMusicVolume()});
}

} // namespace GameFramework
