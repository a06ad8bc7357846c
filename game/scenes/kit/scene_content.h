#pragma once
// What a game scene needs before it is built: the content bundle, the text table of the device language
// and the characters' artwork. The start-up road loads them; a scene opened on its own (development,
// tests) loads them here. Main thread.
namespace tulvi::game::scenes {

void EnsureGameContent();

}  // namespace tulvi::game::scenes
