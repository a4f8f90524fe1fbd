#include "boss/DamageBehaviour.h"

#include "engine/core/describe.h"

#include <string>

void DamageBehaviour::describe(engine::TypeBuilder<DamageBehaviour>& t) {
    t.section("SPRITES");
    t.field("headSpriteIdle", &DamageBehaviour::headSpriteIdle);
    t.field("headSpriteRight", &DamageBehaviour::headSpriteRight);
    t.field("headSpriteUp", &DamageBehaviour::headSpriteUp);
    t.field("bodySprite", &DamageBehaviour::bodySprite);
    t.runtime("currentDam", &DamageBehaviour::currentDam);
    t.section("DAMAGE LEVELS");
    t.field("damageSprites", &DamageBehaviour::damageSprites);
    t.operation("SetSprites", &DamageBehaviour::SetSprites);
}

namespace {
void showSprite(const DamageBehaviour& owner, const engine::Ref<engine::SpriteRenderer>& renderer,
                const char* field, const engine::Asset<engine::Sprite>& sprite) {
    if (renderer)
        renderer->sprite = sprite;
    else
        owner.sceneError(field, std::string("field '") + field + "' is not set");
}
}  // namespace

void DamageBehaviour::SetSprites(int pos) {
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
    currentDam = pos;
    const DamageSprites& level = damageSprites[static_cast<std::size_t>(pos)];
    showSprite(*this, headSpriteIdle, "headSpriteIdle", level.idle);
    showSprite(*this, headSpriteRight, "headSpriteRight", level.right);
    showSprite(*this, headSpriteUp, "headSpriteUp", level.up);
    showSprite(*this, bodySprite, "bodySprite", level.body);
    level.especialsprite.invoke();
}
