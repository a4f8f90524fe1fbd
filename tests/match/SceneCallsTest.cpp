/*
 * Calls manager methods by name through SceneEvent, with arguments wrapped as engine values, and
 * checks the visible or audible result. One test places a particle effect from an object argument,
 * the other plays a clip looked up by its asset path. Each builds its manager and assets first and
 * steps the world once before calling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchTestWorld.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/math.h"
#include "engine/core/scene_event.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"

namespace {

// Scene events reach the managers by operation name, with the arguments a
// scene file can give.
bool Call(engine::Component& target, std::string_view operation, std::vector<engine::Value> args) {
    std::string error;
    // A failed dispatch is recorded as a test failure here with its error text, so callers may
    // ignore the returned value.
    const bool ok = engine::SceneEvent::call(target.object(), &target, operation, args, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

TEST(SceneCalls, EffectPlaysAtTheNamedObjectsPlace) {
    MatchTestWorld t;
    engine::SceneObject& templ = t.world.createObject("Burst");
    templ.addComponent<engine::ParticleEffect>().looping = true;
    // The template is switched off, so the activeSelf check below shows that the displayed effect
    // was turned on.
    templ.setActive(false);
    auto& vfx = t.world.createObject("VFX").addComponent<VFX_Manager>();
    vfx.blood = templ.getComponent<engine::ParticleEffect>();
    t.Step();
    engine::SceneObject& spot = t.world.createObject("Spot");
    spot.setPosition({40, -30, 0});
    spot.setRotation(engine::eulerDegrees(0, 0, 15));

    ASSERT_TRUE(Call(vfx, "Play_BloodImpact", {engine::Ref<engine::SceneObject>(spot)}));
    ASSERT_EQ(vfx.vfx_blood_list.size(), 1u);
    const engine::SceneObject& shown = vfx.vfx_blood_list[0]->object();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(engine::approximatelyEqual(shown.position(), spot.position()));
    EXPECT_NEAR(engine::toEulerDegrees(shown.rotation()).z, 15.0f, 1e-3f);
}

TEST(SceneCalls, OneShotNamesItsClipByAssetAndAMissingOneIsReported) {
    MatchTestWorld t;
    engine::SceneObject& o = t.world.createObject("SFX");
    o.addComponent<engine::AudioSource>();
    auto& sfx = o.addComponent<SFX_Manager>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->file = "jingle.wav";
    clip->length = 5;
    t.world.system<engine::AssetStore>().put<engine::AudioClip>("sounds/jingle.wav", clip);
    t.Step();

    ASSERT_TRUE(Call(sfx, "PlayOneShot", {std::string("sounds/jingle.wav"), 0.5}));
    auto& device =
        dynamic_cast<engine::HeadlessAudioDevice&>(t.world.system<engine::AudioSystem>().device());
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(device.voices()[0].clip->file, "jingle.wav");
    EXPECT_FLOAT_EQ(device.voices()[0].volume, 0.5f);

    // The dispatch itself still has to succeed: the missing clip shows up as one log entry and an
    // unchanged voice count, not as a false result.
    Call(sfx, "PlayOneShot", {std::string("sounds/missing.wav"), 1.0});
    EXPECT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(t.log.count("cannot play 'sounds/missing.wav'"), 1);
}

}  // namespace
