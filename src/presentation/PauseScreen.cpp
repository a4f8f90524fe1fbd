/*
 * Switches the world between play and pause from one flag, skipping the sound source and either
 * interface object when it is absent.
 */
#include "presentation/PauseScreen.h"

#include "engine/core/world.h"
#include "presentation/SFX_Manager.h"

void ShowPause(engine::World& world, bool paused, const engine::Ref<engine::SceneObject>& ui_game,
               const engine::Ref<engine::SceneObject>& ui_pause) {
    // Resuming sets the scale to 1, whatever it was before the pause.
    world.time().setTimeScale(paused ? 0 : 1);
    SFX_Manager* sfx = SFX_Manager::Instance(world);
    engine::AudioSource* game = sfx ? sfx->audioSource_Game.get() : nullptr;
    if (game) paused ? game->pause() : game->resume();
    if (ui_game) ui_game->setActive(!paused);
    if (ui_pause) ui_pause->setActive(paused);
}
