#pragma once

namespace Engine {

// Registers "Engine::AudioSource" and "Engine::AudioListener" (short names without
// "Engine::"). Call once at start-up; again is a no-op. Mixing each frame also needs
// AudioMixer::Install(player).
void RegisterAudioComponents();

}  // namespace Engine
