/*
 * Runs house banners and interstitials on the world's unscaled clock. A load starts a timer, the
 * input phase posts the timer's callback once it is due, and AdService delivers it in that same
 * phase. Events fired from there are posted in turn, so the game hears them a frame later. The
 * game's handle owns the AdState and the service keeps weak pointers, so destroying the handle
 * drops pending answers and events. Handles point back to the service by plain reference, so it
 * must outlive them.
 */
#include "engine/ads/house_ad_service.h"

#include <cmath>

#include "engine/ads/house_ad_view.h"
#include "engine/audio/audio_system.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/menu_actions.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"

namespace engine {

// Shared by the game's handle, which keeps it alive, and by the service's timers, events and click
// lookup, which must lock a weak pointer first.
struct HouseAdService::AdState {
    AdEvents events;
    // A copy, replaced by each successful load, so it stays valid when the settings change or go
    // away.
    HouseAd ad;
    bool loaded = false;
    bool visible = false;  // a banner the game showed
    bool shown = false;    // an interstitial shows once
    Ref<SceneObject> view;
};

namespace {

// Posts one of an ad's events; skipped when the ad is gone by then. The
// handler is copied first: the ad may be destroyed from inside it.
template <class Handler, class... Args>
void fire(AdService& service, const std::shared_ptr<HouseAdService::AdState>& state,
          Handler AdEvents::*which, Args... args) {
    // Arguments are captured by value because delivery comes after the caller's frame has ended.
    service.post([w = std::weak_ptr<HouseAdService::AdState>(state), which, args...] {
        auto s = w.lock();
        if (!s) return;
        // Looked up at delivery, so a handler set between the post and the delivery is still
        // called.
        Handler handler = s->events.*which;
        if (handler) handler(args...);
    });
}

void destroyView(World& world, HouseAdService::AdState& s) {
    if (SceneObject* v = s.view.get()) world.destroy(*v);
    // Cleared at once, since the object's removal is queued: later code in this frame must already
    // see no view.
    s.view = {};
}

// The game's handle on a banner. It records what the game wants in the shared state and leaves
// loading and view building to the two functions createBanner() gives it.
class HouseBanner : public BannerAd {
public:
    HouseBanner(HouseAdService& service, World& world, std::shared_ptr<HouseAdService::AdState> s,
                std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> load,
                std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> show)
        : service_(service),
          world_(world),
          s_(std::move(s)),
          load_(std::move(load)),
          show_(std::move(show)) {}
    ~HouseBanner() override { destroyView(world_, *s_); }

    void load() override {
        // This clears `visible` too, so a banner that was on screen needs another show() after a
        // reload.
        hide();
        load_(s_);
    }
    void show() override {
        // Set even when no ad has arrived: the load's answer reads it to decide whether to put the
        // ad up by itself.
        s_->visible = true;
        show_(s_);
    }
    void hide() override {
        s_->visible = false;
        // The view is kept inactive, so the next show() can reuse it.
        if (SceneObject* v = s_->view.get()) v->setActive(false);
    }
    bool visible() const override {
        const SceneObject* v = s_->view.get();
        // False between show() and the ad's arrival, when the flag is set but there is no view
        // yet.
        return s_->visible && v && v->activeSelf();
    }
    AdEvents& events() override { return s_->events; }

private:
    HouseAdService& service_;
    World& world_;
    std::shared_ptr<HouseAdService::AdState> s_;
    std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> load_;
    std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> show_;
};

class HouseInterstitial : public InterstitialAd {
public:
    HouseInterstitial(HouseAdService& service, std::shared_ptr<HouseAdService::AdState> s,
                      std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> open)
        : service_(service), s_(std::move(s)), open_(std::move(open)) {}
    // closeInterstitial() does post a closed event, but the state dies with this object, so the
    // event's weak pointer finds nothing at delivery. A view here means this ad is the open one,
    // as open() refuses a second.
    ~HouseInterstitial() override {
        // Released while on screen: it goes away without a closed event.
        if (s_->view.get()) service_.closeInterstitial();
    }
    bool canShow() const override { return s_->loaded && !s_->shown; }
    void show() override { open_(s_); }
    std::string responseInfo() const override { return "house ad: " + s_->ad.title; }
    AdEvents& events() override { return s_->events; }

private:
    HouseAdService& service_;
    std::shared_ptr<HouseAdService::AdState> s_;
    std::function<void(const std::shared_ptr<HouseAdService::AdState>&)> open_;
};

}  // namespace

HouseAdService::HouseAdService(World& world, bool headless) : world_(world), headless_(headless) {}

// Picks the first settings under a persistent root, else the first that is not being destroyed,
// else the defaults. The reference may point into a component, so fetch it afresh instead of
// keeping it.
const HouseAdSettings& HouseAdService::settings() const {
    // The kept one first: a scene's own copy of the ad manager's object is
    // still there (about to remove itself) in the frame that scene starts.
    static const HouseAdSettings defaults;
    const HouseAdSettings* found = nullptr;
    for (const HouseAdSettings* s : world_.components<HouseAdSettings>()) {
        if (s->isDestroying() || s->object().isDestroying()) continue;
        // Persistence is asked of the root, so climb there from wherever the component sits.
        const SceneObject* root = &s->object();
        while (root->parent()) root = root->parent();
        if (world_.isPersistent(*root)) return *s;
        if (!found) found = s;
    }
    return found ? *found : defaults;
}

HouseAdService::~HouseAdService() = default;

// Unscaled time keeps these delays independent of the game's time scale. Even a delay of 0 waits
// for an input phase, so `fn` never runs inside the caller's own call.
void HouseAdService::after(double seconds, Callback fn) {
    timers_.push_back({world_.time().unscaledTime() + seconds, std::move(fn)});
}

bool HouseAdService::fills() {
    const HouseAdSettings& s = settings();
    if (s.failLoads || s.fillRate <= 0) return false;
    // With a fillRate of 0.3, a draw of 0.2 fills and 0.5 does not. Rates of 0 or 1 are settled
    // without a draw, which leaves the generator where it was.
    return s.fillRate >= 1 || random_.value() < s.fillRate;
}

HouseAd HouseAdService::nextAd() {
    const auto& ads = settings().ads;
    if (ads.empty()) return {"BOSSBRAWL", N_("Punch. Block. Finish him."), "", ""};
    // Banners and interstitials share the counter, so three ads go out as 0, 1, 2, 0 across both
    // kinds. The modulo is taken at each use, so the list may change length.
    return ads[nextAd_++ % ads.size()];
}

void HouseAdService::initialize(Callback done) {
    after(0, std::move(done));
}

std::unique_ptr<BannerAd> HouseAdService::createBanner(const std::string& unitId, BannerSize,
                                                       BannerPosition) {
    auto state = std::make_shared<AdState>();
    // Lets clickAd() find the banner that a clicked view belongs to.
    banners_.push_back(state);
    auto load = [this](const std::shared_ptr<AdState>& s) {
        // Until the answer comes, show() must wait rather than bring back the previous ad.
        s->loaded = false;
        after(settings().loadDelay, [this, w = std::weak_ptr<AdState>(s)] {
            auto s = w.lock();
            if (!s) return;
            if (!fills()) {
                fire(*this, s, &AdEvents::loadFailed, AdError{"No fill."});
                return;
            }
            s->ad = nextAd();
            s->loaded = true;
            // The old view still shows the previous ad. Were it left, showBannerView() would
            // reactivate it instead of building one for the new ad.
            destroyView(world_, *s);
            fire(*this, s, &AdEvents::loaded, std::string("house ad: " + s->ad.title));
            if (s->visible) showBannerView(s);
        });
    };
    auto show = [this](const std::shared_ptr<AdState>& s) {
        if (s->loaded) showBannerView(s);  // else it shows once its ad arrives
    };
    return std::make_unique<HouseBanner>(*this, world_, std::move(state), load, show);
}

void HouseAdService::loadInterstitial(const std::string& unitId, InterstitialLoaded done) {
    after(settings().loadDelay, [this, done = std::move(done)] {
        if (!fills()) {
            // Lives on the stack, so the pointer given to `done` is good during that call only.
            AdError error{"No fill."};
            done(nullptr, &error);
            return;
        }
        auto state = std::make_shared<AdState>();
        state->ad = nextAd();
        state->loaded = true;
        // Ownership passes to the callback; an ad it does not keep is destroyed on the spot.
        done(std::make_unique<HouseInterstitial>(
                 *this, state, [this](const std::shared_ptr<AdState>& s) { open(s); }),
             nullptr);
    });
}

void HouseAdService::showBannerView(const std::shared_ptr<AdState>& s) {
    if (SceneObject* v = s->view.get()) {
        v->setActive(true);
        // No impression here: one is fired for each view built, not for each hide and show.
        return;
    }
    s->view = makeView(settings().bannerTemplate, s->ad);
    if (s->view.get()) fire(*this, s, &AdEvents::impression);
}

bool HouseAdService::interstitialOpen() const {
    auto s = open_.lock();
    // Both are needed: the ad may have been released, or its view may be gone while the ad lives
    // on.
    return s && s->view.get();
}

SceneObject* HouseAdService::makeView(const std::string& templateId, const HouseAd& ad) {
    SceneObject* root = instantiate(world_, templateId, nullptr);
    if (!root) return nullptr;
    world_.makePersistent(*root);
    if (auto* view = root->getComponent<HouseAdView>()) {
        if (UIText* t = view->title.get()) t->setText(ad.title);
        if (UIText* t = view->line.get()) t->setText(ad.line);
        if (UIImage* p = view->picture.get(); p && !ad.picture.empty()) {
            std::string error;
            if (auto* store = world_.findSystem<AssetStore>()) {
                if (auto sprite = store->load<Sprite>(ad.picture, error); sprite.get())
                    p->sprite = sprite;
                else
                    Log::error("house ad '" + ad.title + "': picture " + ad.picture + ": " + error);
            }
        }
    } else {
        // The bare view is still returned and shown; an interstitial without this component can
        // still be closed with Back.
        Log::error(templateId + ": the house ad's root has no HouseAdView");
    }
    return root;
}

void HouseAdService::open(const std::shared_ptr<AdState>& s) {
    // A call refused because another interstitial is open does not use this ad up and raises no
    // event.
    if (!s->loaded || s->shown || interstitialOpen()) return;
    // Set before the failure checks, so an attempt that fails to open spends the ad as well.
    s->shown = true;
    if (settings().failOpens) {
        fire(*this, s, &AdEvents::failedToOpen, AdError{"The house ad could not open."});
        return;
    }
    s->view = makeView(settings().interstitialTemplate, s->ad);
    if (!s->view.get()) {
        fire(*this, s, &AdEvents::failedToOpen, AdError{"No view for the house ad."});
        return;
    }
    open_ = s;
    openedAt_ = world_.time().unscaledTime();
    // Cancels an unblock left by an interstitial closed earlier in this frame, which would
    // otherwise free the input under the new one.
    unblockNextFrame_ = false;
    world_.input().releaseAll();
    world_.input().setBlocked(true);
    if (auto* audio = world_.findSystem<AudioSystem>()) audio->setMuted(true);
    fire(*this, s, &AdEvents::opened);
    fire(*this, s, &AdEvents::impression);
    fire(*this, s, &AdEvents::paid, std::int64_t{0}, std::string("USD"));
}

void HouseAdService::finishOpen(bool notify) {
    auto s = open_.lock();
    open_.reset();
    // The press that closed the card is the card's: the game gets the keys
    // back from the next frame on.
    unblockNextFrame_ = true;
    if (auto* audio = world_.findSystem<AudioSystem>()) audio->setMuted(false);
    // Sound and input are handed back above this check, so they return even if the ad itself is
    // gone.
    if (!s) return;
    destroyView(world_, *s);
    if (notify) fire(*this, s, &AdEvents::closed);
}

void HouseAdService::closeInterstitial() {
    // Makes a repeated close harmless: the first one clears the view reference at once.
    if (!interstitialOpen()) return;
    finishOpen(true);
}

void HouseAdService::clickAd(const HouseAdView& view) {
    auto matches = [&](const std::shared_ptr<AdState>& s) {
        return s && s->view.get() == &view.object();
    };
    std::shared_ptr<AdState> s = open_.lock();
    if (!matches(s)) {
        // The open interstitial is not the one clicked, so it must not be left as the match.
        s.reset();
        for (const auto& b : banners_)
            if (auto l = b.lock(); matches(l)) s = l;
    }
    if (!s) return;
    fire(*this, s, &AdEvents::clicked);
    const HouseAd& ad = s->ad;
    auto* loader = world_.findSystem<SceneLoader>();
    const std::string address = loader ? loader->project().settingText(ad.target) : std::string();
    // `target` is the name of a setting. With no target, no loader or an empty setting, the click
    // is just logged.
    if (!ad.target.empty() && !address.empty())
        world_.app().openUrl(address);
    else
        Log::info("house ad: " + (ad.target.empty() ? ad.title : ad.target));
}

void HouseAdService::runPhase(FramePhase phase, World& world) {
    if (phase == FramePhase::Input) {
        if (unblockNextFrame_) {
            unblockNextFrame_ = false;
            world.input().setBlocked(false);
        }
        const double now = world.time().unscaledTime();
        for (std::size_t i = 0; i < timers_.size();) {
            if (timers_[i].due <= now + Time::kTimeEpsilon) {
                // Posted rather than called, so a callback that starts another timer cannot change
                // the list during this loop. A load asked for at 10.0 with a delay of 0.5 is
                // posted in the first input phase at 10.5 or later.
                post(std::move(timers_[i].fn));
                timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // The open card reads Back once every input source (the window's pump,
    // scripted input, a recording) has delivered the frame's presses: they
    // run in the input phase too, after this service.
    if (phase == FramePhase::SceneActivation) updateOpenCard(world);
    // Last, so that timers posted above are delivered in this same input phase.
    AdService::runPhase(phase, world);
}

void HouseAdService::updateOpenCard(World& world) {
    auto s = open_.lock();
    if (!s || !s->view.get()) return;
    const double open = world.time().unscaledTime() - openedAt_;
    const bool closable = open + Time::kTimeEpsilon >= settings().closeDelay;
    if (auto* view = s->view.get()->getComponent<HouseAdView>()) {
        if (UIButton* b = view->closeButton.get()) b->setInteractable(closable);
        // The remaining time is rounded up: with a closeDelay of 2 and 0.5 seconds open, 1.5 reads
        // as 2. The tiny subtraction keeps a remainder a hair above 1 from showing as 2.
        if (UIText* t = view->closeLabel.get())
            t->setText(
                closable
                    ? std::string(N_("CLOSE"))
                    : world.system<Translation>().format(
                          N_("CLOSE IN %d"),
                          {static_cast<long>(std::ceil(settings().closeDelay - open - 1e-9))}));
    }
    // The game's input is blocked while the card is open, hence the raw read. The headless limit
    // does not depend on `closable`.
    if ((closable && world.input().rawActionDown(MenuActions::Back)) ||
        (headless_ && open + Time::kTimeEpsilon >= settings().headlessCloseAfter))
        closeInterstitial();
}

}  // namespace engine
