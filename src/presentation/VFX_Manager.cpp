/*
 * Plays particle effects from three pools through one shared path. A Kind bundles references to
 * one pool's fields, so CreatePool and PlayEffect serve blood, combo and explosion alike. onStart
 * fills the pools to their configured sizes; a play then acquires an effect, places it, activates
 * its object and starts it. The ObjectPool is a temporary built for each call, and the lists it
 * works on stay in this manager.
 */
#include "presentation/VFX_Manager.h"

#include "common/ObjectPool.h"
#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

VFX_Manager* VFX_Manager::Instance(const engine::World& world) {
    return world.service<VFX_Manager>();
}

void VFX_Manager::describe(engine::TypeBuilder<VFX_Manager>& t) {
    t.section("BLOOD");
    t.field("bloodInstanceParent", &VFX_Manager::bloodInstanceParent);
    t.field("blood", &VFX_Manager::blood);
    t.field("maxBloodEffect", &VFX_Manager::maxBloodEffect).range(0, kMaxPoolSize);
    t.runtime("vfx_blood_list", &VFX_Manager::vfx_blood_list);
    t.section("COMBO");
    t.field("comboInstanceParent", &VFX_Manager::comboInstanceParent);
    t.field("combo", &VFX_Manager::combo);
    t.field("maxComboEffect", &VFX_Manager::maxComboEffect).range(0, kMaxPoolSize);
    t.runtime("vfx_combo_list", &VFX_Manager::vfx_combo_list);
    t.section("EXPLOSION");
    t.field("explosionInstanceParent", &VFX_Manager::explosionInstanceParent);
    t.field("explosion", &VFX_Manager::explosion);
    t.field("maxExplosionEffect", &VFX_Manager::maxExplosionEffect).range(0, kMaxPoolSize);
    t.runtime("vfx_explosion_list", &VFX_Manager::vfx_explosion_list);
    t.operation("Play_BloodImpact", &VFX_Manager::Play_BloodImpactAt);
    t.operation("Play_Explosion", &VFX_Manager::Play_ExplosionAt);
    t.operation("Play_Combo", &VFX_Manager::Play_ComboAt);
}

void VFX_Manager::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

void VFX_Manager::onStart() {
    CreatePoolBloodImpact(maxBloodEffect);
    CreatePoolCombo(maxComboEffect);
    CreatePoolExplosion(maxExplosionEffect);
}

VFX_Manager::Kind VFX_Manager::BloodKind() {
    // The members are references, so a change made through the Kind lands in the manager's own
    // fields, and a Kind must not outlive the manager. The text matches the template's field name
    // in describe().
    return {bloodInstanceParent, blood, maxBloodEffect, vfx_blood_list, "blood"};
}
VFX_Manager::Kind VFX_Manager::ComboKind() {
    return {comboInstanceParent, combo, maxComboEffect, vfx_combo_list, "combo"};
}
VFX_Manager::Kind VFX_Manager::ExplosionKind() {
    return {explosionInstanceParent, explosion, maxExplosionEffect, vfx_explosion_list,
            "explosion"};
}

void VFX_Manager::CreatePoolBloodImpact(int mount) {
    CreatePool(BloodKind(), mount);
}
void VFX_Manager::CreatePoolCombo(int mount) {
    CreatePool(ComboKind(), mount);
}
void VFX_Manager::CreatePoolExplosion(int mount) {
    CreatePool(ExplosionKind(), mount);
}

void VFX_Manager::CreatePool(const Kind& kind, int mount) {
    ObjectPool<engine::ParticleEffect>(*this, kind.list, kind.size, kind.templateField)
        .Create(mount, kind.templ, kind.parent.get());
}

void VFX_Manager::Play_BloodImpact(glm::vec3 position, glm::quat rotation) {
    PlayEffect(BloodKind(), position, &rotation);
}
void VFX_Manager::Play_Explosion(glm::vec3 position, glm::quat rotation) {
    PlayEffect(ExplosionKind(), position, &rotation);
}
void VFX_Manager::Play_Combo(glm::vec3 position) {
    // Null leaves the acquired object's rotation as it is.
    PlayEffect(ComboKind(), position, nullptr);
}

void VFX_Manager::Play_BloodImpactAt(engine::SceneObject* at) {
    // An object standing at the world's origin plays nothing either, because PlayEffect drops that
    // position.
    if (at) Play_BloodImpact(at->position(), at->rotation());
}
void VFX_Manager::Play_ExplosionAt(engine::SceneObject* at) {
    if (at) Play_Explosion(at->position(), at->rotation());
}
void VFX_Manager::Play_ComboAt(engine::SceneObject* at) {
    if (at) Play_Combo(at->position());
}

void VFX_Manager::PlayEffect(const Kind& kind, glm::vec3 position, const glm::quat* rotation) {
    // Callers pass the origin when they have no real place for the effect.
    if (engine::approximatelyEqual(position, glm::vec3(0.0f))) return;
    engine::ParticleEffect* effect =
        ObjectPool<engine::ParticleEffect>(*this, kind.list, kind.size, kind.templateField)
            .Acquire(kind.templ, kind.parent.get());
    // When the pool has no effect to give, the request is dropped and the caller is not told.
    if (!effect) return;
    engine::SceneObject& o = effect->object();
    // A reused object still stands where it last played, so it is moved and turned before it is
    // shown; play() comes last, once the object is active.
    o.setPosition(position);
    if (rotation) o.setRotation(*rotation);
    o.setActive(true);
    effect->play();
}
