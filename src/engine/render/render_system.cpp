#include "engine/render/render_system.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem(World&) : renderer_(std::make_unique<HeadlessRenderer>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
}

int RenderSystem::addOverlayBuilder(OverlayBuilder builder) {
    overlays_.emplace_back(nextOverlayId_, std::move(builder));
    return nextOverlayId_++;
}

void RenderSystem::removeOverlayBuilder(int id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::runPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Render) return;
    buildDrawList(world, list_);
    for (auto& [id, build] : overlays_) build(world, list_);
    list_.endOverlay();
    renderer_->render(list_);
}

}  // namespace engine
