/*
 * Plays the break of an object: the intact one is hidden, the particles start and the sound goes
 * through the shared SFX_Manager.
 */
#include "might/BrokenObject.h"

#include "engine/core/describe.h"
#include "presentation/SFX_Manager.h"

void BrokenObject::describe(engine::TypeBuilder<BrokenObject>& t) {
    t.section("OBJECT");
    t.field("broken_object", &BrokenObject::broken_object);
    t.field("vfx_broken", &BrokenObject::vfx_broken);
    t.field("sfx_broken", &BrokenObject::sfx_broken);
    t.section("LIMIT");
    t.field("limited_bar", &BrokenObject::limited_bar);
    t.field("limited_signal", &BrokenObject::limited_signal).unit("px");
    t.operation("StartBroken", &BrokenObject::StartBroken);
}

// Each part is optional, and an unset one is skipped without stopping the others. The two limit
// fields play no role here.
void BrokenObject::StartBroken() {
    if (broken_object) broken_object->setActive(false);
    if (vfx_broken) vfx_broken->play();
    if (SFX_Manager* sfx = SFX_Manager::Instance(world()); sfx && sfx_broken)
        sfx->PlayOneShot(sfx_broken);
}
