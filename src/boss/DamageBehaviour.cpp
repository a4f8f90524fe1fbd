/*
 * Puts one of the boss's damage levels on screen by copying that level's sprites into the head and
 * body renderers and then raising the level's event. The level number is an index into
 * damageSprites, and currentDam remembers the last level applied. A number outside the list leaves
 * both the sprites and currentDam as they were.
 */
#include "boss/DamageBehaviour.h"

#include "engine/core/describe.h"

#include <string>

void DamageBehaviour::describe(engine::TypeBuilder<DamageBehaviour>& t) {
    t.section("SPRITES");
    t.required("headSpriteIdle", &DamageBehaviour::headSpriteIdle,
               "the idle head is never battered");
    t.required("headSpriteRight", &DamageBehaviour::headSpriteRight,
               "the side head is never battered");
    t.required("headSpriteUp", &DamageBehaviour::headSpriteUp, "the raised head is never battered");
    t.required("bodySprite", &DamageBehaviour::bodySprite, "the body is never battered");
    t.runtime("currentDam", &DamageBehaviour::currentDam);
    t.section("DAMAGE LEVELS");
    t.field("damageSprites", &DamageBehaviour::damageSprites);
    t.operation("SetSprites", &DamageBehaviour::SetSprites);
}

namespace {
void showSprite(const engine::Ref<engine::SpriteRenderer>& renderer,
                const engine::Asset<engine::Sprite>& sprite) {
    if (renderer) renderer->sprite = sprite;
}
}  // namespace

void DamageBehaviour::SetSprites(int pos) {
    // Asking again for the level shown must not raise its event a second time. The initial -10
    // equals no list index, so a first request for level 0 gets past this test.
    if (pos == currentDam) return;
    if (pos < 0 || pos >= static_cast<int>(damageSprites.size())) {
        // A short list would leave the boss looking less battered than it is;
        // say so once and keep the last level shown.
        sceneError("damageSprites",
                   "damageSprites holds " + std::to_string(damageSprites.size()) +
                       " entries; damage levels 0 to " + std::to_string(kLevels - 1) + " need " +
                       std::to_string(kLevels) + " (level " + std::to_string(pos) + " asked)");
        return;
    }
    // Stored before the event is raised, so a listener that asks for this same level again returns
    // at once instead of recursing.
    currentDam = pos;
    const DamageSprites& level = damageSprites[static_cast<std::size_t>(pos)];
    showSprite(headSpriteIdle, level.idle);
    showSprite(headSpriteRight, level.right);
    showSprite(headSpriteUp, level.up);
    showSprite(bodySprite, level.body);
    level.especialsprite.invoke();
}
