/*
 * Turns the world's active drawables into a list of quads and texts in drawing order, together
 * with the view of the first active camera. buildDrawList walks the drawables once, and a helper
 * for each kind appends items numbered along that walk. sortRange then orders them by
 * sortingOrder, with the place in the list breaking ties, so the helpers must append in scene
 * order before it runs. Overlay items come from addOverlay and are kept apart from this path.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {

std::array<glm::vec2, 4> DrawItem::corners() const {
    constexpr std::array<glm::vec2, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const glm::vec2 mirror(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    std::array<glm::vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Mirroring after the pivot is subtracted keeps the pivot fixed. With size 100×50 and a
        // centred pivot, corner 0 lies at (-50, -25); flipX moves it to (50, -25), yet it still
        // stands for the image's bottom-left.
        const glm::vec2 local = (kUv[i] - pivot) * size * mirror;
        out[i] = glm::vec2(transform * glm::vec4(local, 0.0f, 1.0f));
    }
    return out;
}

DrawItem& DrawList::addOverlay() {
    // Grows only when all earlier items are in use, and growth may move them: a reference from an
    // earlier call must not be held across this one.
    if (overlayUsed_ == overlay.size()) overlay.emplace_back();
    DrawItem& it = overlay[overlayUsed_++];
    // The string is carried round the reset so that its storage survives; every other field
    // returns to its default.
    std::string text = std::move(it.text);
    it = DrawItem{};
    it.text = std::move(text);
    it.text.clear();
    return it;
}

void DrawList::sortRange(std::vector<DrawItem>& items, std::size_t first, std::size_t last) {
    if (last <= first + 1) return;
    const std::size_t n = last - first;
    // The order in the high half (flipped sign bit: signed order as unsigned),
    // the place in the low half, so equal orders keep their places.
    keys_.resize(n);
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        // Order -1 becomes 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001, so unsigned
        // comparison ranks them rightly.
        const auto order = static_cast<std::uint32_t>(items[first + i].sortingOrder) ^ 0x80000000u;
        keys_[i] = static_cast<std::uint64_t>(order) << 32 | i;
        sorted = sorted && (i == 0 || keys_[i - 1] < keys_[i]);
    }
    if (sorted) return;
    std::sort(keys_.begin(), keys_.end());
    // keys_[p] names the item that belongs at p. Each cycle of that
    // permutation is walked once; a placed key is marked by naming itself.
    auto from = [&](std::size_t p) { return static_cast<std::size_t>(keys_[p] & 0xFFFFFFFFu); };
    for (std::size_t start = 0; start < n; ++start) {
        if (from(start) == start) continue;
        // Holding one item frees a place for the rest of its cycle. With orders 2, 0, 1 the sorted
        // keys name items 1, 2, 0: item 0 is held, item 1 moves to place 0, item 2 to place 1, and
        // the held one ends at place 2. `next` must be read before the key at `at` is overwritten.
        DrawItem held = std::move(items[first + start]);
        std::size_t at = start;
        for (std::size_t next = from(at); next != start; next = from(at)) {
            items[first + at] = std::move(items[first + next]);
            keys_[at] = at;
            at = next;
        }
        items[first + at] = std::move(held);
        keys_[at] = at;
    }
}

namespace {

void addSprite(const SpriteRenderer& r, std::uint32_t order, float flash, DrawList& list) {
    // A renderer without a sprite adds nothing, though the caller has already used up its number;
    // gaps do no harm, as only the sequence matters.
    if (!r.sprite) return;
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawKind::Sprite;
    item.sprite = r.sprite.get();
    item.transform = r.object().localToWorld();
    item.size = r.sprite->worldSize();
    item.pivot = r.sprite->pivot;
    item.flipX = r.flipX;
    item.flipY = r.flipY;
    item.color = r.color;
    if (r.flash) item.color.a *= flash;
    item.sortingOrder = r.sortingOrder;
    item.sceneOrder = order;
}

void addParticles(const ParticleEffect& e, std::uint32_t& order, DrawList& list) {
    const float depth = e.object().position().z;
    for (const auto& p : e.particles()) {
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawKind::Particle;
        item.sprite = e.sprite.get();
        // Built from the particle's own world position, not the object's matrix: moving, turning
        // or scaling the object leaves live particles as they are, except for their shared depth.
        item.transform = glm::translate(glm::mat4(1.0f), glm::vec3(p.position, depth));
        if (p.angle != 0)
            item.transform = glm::rotate(item.transform, glm::radians(p.angle), {0, 0, 1});
        const float s = e.sizeOf(p);
        item.size = glm::vec2(s, s);
        item.color = e.colorOf(p);
        item.sortingOrder = e.sortingOrder;
        // Counts on in the caller's variable, so the next drawable is numbered after this effect's
        // last particle.
        item.sceneOrder = order++;
    }
}

void addText(const TextRenderer& t, const Translation* words, std::uint32_t order, DrawList& list) {
    if (t.text.empty()) return;
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawKind::Text;
    item.transform = t.object().localToWorld();
    item.size = t.size;
    item.text = words ? words->text(t.text) : t.text;
    // The letters grow and shrink with the object, as its box does.
    item.fontSize = t.fontSize * std::abs(t.object().lossyScale().y);
    item.alignment = t.alignment;
    item.color = t.color;
    item.sortingOrder = t.sortingOrder;
    item.sceneOrder = order;
}

}  // namespace

void buildDrawList(const World& world, DrawList& list) {
    list.clear();
    std::uint32_t order = 0;
    const float flash = flashScale(world);
    const auto* words = world.findSystem<Translation>();
    const auto& drawables = world.components<WorldDrawable>();
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        const WorldDrawable& d = *drawables[i];
        if (!d.isActiveAndEnabled()) continue;
        switch (d.drawableKind()) {
            case WorldDrawable::Kind::Sprite:
                addSprite(static_cast<const SpriteRenderer&>(d), order++, flash, list);
                break;
            case WorldDrawable::Kind::Particles:
                addParticles(static_cast<const ParticleEffect&>(d), order, list);
                break;
            case WorldDrawable::Kind::Text:
                addText(static_cast<const TextRenderer&>(d), words, order++, list);
                break;
        }
    }
    const auto& cameras = world.components<Camera>();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        if (!cam.isActiveAndEnabled()) continue;
        list.camera.hasCamera = true;
        list.camera.position = glm::vec2(cam.object().position());
        list.camera.shake = cam.shakeOffset();
        // Scaling the camera's object zooms: 0.9 shows nine tenths of `size`.
        list.camera.size = cam.size * glm::vec2(cam.object().lossyScale());
        list.camera.background = cam.background;
        // Later active cameras are ignored; if none is found, the defaults set by clear() stay.
        break;
    }
    list.sortRange(list.items, 0, list.items.size());
}

}  // namespace engine
