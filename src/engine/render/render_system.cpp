/*
 * Builds the frame's draw list and passes it to the renderer in the Render phase. For a renderer
 * that does not read the list, the work is put off: the list is marked stale, and drawList()
 * builds it if somebody asks.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

RenderSystem::RenderSystem(World& world)
    : world_(world), renderer_(std::make_unique<HeadlessRenderer>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null brings back the headless renderer, so renderer_ can be used without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
}

int RenderSystem::addOverlayBuilder(OverlayBuilder builder) {
    overlays_.emplace_back(nextOverlayId_, std::move(builder));
    return nextOverlayId_++;
}

void RenderSystem::removeOverlayBuilder(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

// The order matters: buildDrawList clears the list, the builders then append in the order they
// were added, and endOverlay drops the slots none of them took.
void RenderSystem::build() const {
    buildDrawList(world_, list_);
    for (auto& [id, builder] : overlays_) builder(world_, list_);
    list_.endOverlay();
    stale_ = false;
}

const DrawList& RenderSystem::drawList() const {
    if (stale_) build();
    return list_;
}

void RenderSystem::runPhase(FramePhase phase, World&) {
    if (phase != FramePhase::Render) return;
    if (renderer_->readsList())
        build();
    else
        stale_ = true;
    renderer_->render(list_);
}

void RenderSystem::setFlashScale(float scale) {
    flashScale_ = scale > 0 ? std::min(scale, 1.0f) : 0.0f;
}

void RenderSystem::setTextScale(float scale) {
    // Clamping would let NaN through, so a value that is not finite gives 1.
    textScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 3.0f) : 1.0f;
}

float textScale(const World& world) {
    const auto* render = world.findSystem<RenderSystem>();
    return render ? render->textScale() : 1.0f;
}

float flashScale(const World& world) {
    const auto* render = world.findSystem<RenderSystem>();
    return render ? render->flashScale() : 1.0f;
}

}  // namespace engine
