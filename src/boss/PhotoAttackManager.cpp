/*
 * Keeps a pool of photo objects and plays each attack as a timed routine: the photo is shown, the
 * flash fires, the fighter is hurt and the photo is hidden again. A photo's active flag doubles as
 * its busy mark, so hiding it returns it to the pool. RandomAttack aims above the boss and goes
 * through RequestPhoto, which finds or adds a photo and starts PlayAttack.
 */
#include "boss/PhotoAttackManager.h"

#include "boss/AttackPlay.h"
#include "boss/BossBehaviour.h"
#include "common/ObjectPool.h"
#include "common/RandomDraw.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"
#include "fighter/PlayerFighter.h"

PhotoAttackManager* PhotoAttackManager::Instance(const engine::World& world) {
    return world.service<PhotoAttackManager>();
}

namespace {
constexpr float kPhotoScale = 35.0f;
const glm::vec3 kAboveBoss(0.0f, 150.0f, 0.0f);
}  // namespace

void PhotoAttackManager::describe(engine::TypeBuilder<PhotoAttackManager>& t) {
    using M = PhotoAttackManager;
    t.field("animator", &M::animator);
    t.field("characterBehaviour", &M::characterBehaviour);
    t.required("bossBehaviour", &M::bossBehaviour, "no place to flash");
    t.section("PHOTOS");
    t.field("punchLeftParent", &M::punchLeftParent);
    t.field("photos", &M::photos);
    t.field("maxPhotos", &M::maxPhotos).range(0, kMaxPoolSize);
    t.runtime("photos_list", &M::photos_list);
    t.field("aimTime", &M::aimTime).unit("s").range(0, 2);
    t.operation("CreatePoolPhotos", &M::CreatePoolPhotos);
    t.operation("RandomAttack", &M::RandomAttack);
    t.operation("StopAll", &M::StopAll);
}

void PhotoAttackManager::onCreate() {
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

void PhotoAttackManager::onStart() {
    if (maxPhotos <= 0)
        sceneError("maxPhotos",
                   "field 'maxPhotos' is 0: the photo pool starts empty and grows one photo per "
                   "request");
    CreatePoolPhotos(maxPhotos);
}

bool PhotoAttackManager::HasTemplates() const {
    if (!photos.empty()) return true;
    sceneError("photos", "field 'photos' holds no photo template: photo attacks do nothing");
    return false;
}

engine::SceneObject* PhotoAttackManager::PickTemplate() {
    if (photos.empty()) return nullptr;
    return photos[DrawIndex(world().random(), photos.size())].get();
}

void PhotoAttackManager::CreatePoolPhotos(int mount) {
    // A mount of 0 skips the template check, so an empty pool raises no template error until a
    // photo is requested.
    if (mount > 0 && !HasTemplates()) return;
    ObjectPool<engine::SceneObject>(*this, photos_list, maxPhotos, "photos")
        .Create(
            mount, [this] { return PickTemplate(); }, punchLeftParent.get());
}

void PhotoAttackManager::RequestPhoto(glm::vec3 position, engine::Ref<PlayerFighter> character,
                                      float dam) {
    engine::SceneObject* photo = nullptr;
    if (!photos_list.empty()) {
        const auto& pick = photos_list[DrawIndex(world().random(), photos_list.size())];
        // One random pick is tried first for variety; if it is busy, the search below takes over.
        if (pick && !pick->activeSelf()) photo = pick.get();
    }
    if (!photo) {
        // Every photo busy (or none yet): the first free one, else one more.
        ObjectPool<engine::SceneObject> pool(*this, photos_list, maxPhotos, "photos");
        photo = pool.FirstFree();
        // Templates matter only when a new copy is needed, so a free photo is used without
        // checking them.
        if (!photo && HasTemplates())
            photo = pool.Acquire([this] { return PickTemplate(); }, punchLeftParent.get());
    }
    if (!photo) return;
    photo->setPosition(position);
    // Activated at once rather than in the routine, so that another request sees this photo as
    // busy.
    photo->setActive(true);
    startRoutine(PlayAttack(photo->ref(), character, dam));
}

// With aimTime 0.5, the flash starts at 0.5 s, the damage lands at 0.6 s and the photo is hidden
// at 0.75 s.
engine::Routine PhotoAttackManager::PlayAttack(engine::Ref<engine::SceneObject> photo,
                                               engine::Ref<PlayerFighter> character, float dam) {
    if (photo) photo->setLocalScale(glm::vec3(kPhotoScale));
    // Held up first, so the flash can be seen coming.
    if (aimTime > 0) co_await engine::Seconds(aimTime);
    if (animator) animator->crossFade("Flashlight", 0.0f);
    co_await engine::Seconds(0.1);
    // The references are tested after the waits, since either object may have gone in the
    // meantime.
    if (character) character->Damage(dam);
    co_await engine::Seconds(0.15);
    if (photo) photo->setActive(false);
}

void PhotoAttackManager::RandomAttack() {
    BossBehaviour* boss = bossBehaviour.get();
    if (!boss) return;
    // Uses the boss's ragedamage, not his current damage, whether or not a rage is running.
    RequestPhoto(boss->object().position() + kAboveBoss, characterBehaviour, boss->ragedamage);
}

void PhotoAttackManager::StopAll() {
    // Stopping the routines also cancels damage still to come. They then never reach their own
    // hiding step, so HideAll must free the photos.
    stopAllRoutines();
    HideAll(photos_list);
}
