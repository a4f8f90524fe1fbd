#include "ads/Ad_Banner.h"

#include <algorithm>
#include <string>

#include "ads/AdSettings.h"
#include "engine/ads/ad_service.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// A banner that fails to load is asked again after 2, 4, 8... seconds, at
// most a minute apart and at most this many times in a row.
constexpr int kMaxRetries = 6;
constexpr double kFirstRetry = 2.0;     // seconds
constexpr double kLongestRetry = 60.0;  // seconds

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares BannerAd,
// and unique_ptr needs the full type to delete it.
Ad_Banner::Ad_Banner() = default;
Ad_Banner::~Ad_Banner() = default;

void Ad_Banner::describe(engine::TypeBuilder<Ad_Banner>& t) {
    t.field("idTest", &Ad_Banner::idTest);
    t.field("idOriginal", &Ad_Banner::idOriginal);
    t.runtime("ad_Banner_ID", &Ad_Banner::ad_Banner_ID);
    t.operation("LoadAd", &Ad_Banner::LoadAd);
    t.operation("ShowBanner", &Ad_Banner::ShowBanner);
    t.operation("HideBanner", &Ad_Banner::HideBanner);
    t.operation("DestroyBannerView", &Ad_Banner::DestroyBannerView);
}

void Ad_Banner::SetID(bool state) {
    // The ad manager asks from its own creation, which may come first.
    idTest = AdUnit(*this, idTest, "adBannerTestUnit");
    // The result is stored back in the field, so once a unit is found later calls keep it.
    idOriginal = AdUnit(*this, idOriginal, "adBannerUnit");
    if (state) {
        engine::Log::info("Start banner id test");
        ad_Banner_ID = idTest;
    } else {
        ad_Banner_ID = idOriginal;
    }
}

void Ad_Banner::CreateBannerView() {
    engine::Log::info("Creating banner view");
    if (_ad_Banner) DestroyBannerView();
    auto* service = world().findSystem<engine::AdService>();
    if (!service) {
        engine::Log::error("Ad_Banner: no ad service, no banner");
        return;
    }
    _ad_Banner = service->createBanner(ad_Banner_ID, engine::BannerSize::Standard,
                                       engine::BannerPosition::Bottom);
    ++view_;
    ListenToAdEvents();
}

void Ad_Banner::LoadAd() {
    if (!_ad_Banner) CreateBannerView();
    if (!_ad_Banner) return;
    engine::Log::info("Loading banner ad.");
    _ad_Banner->load();
    _ad_Banner->hide();
    shown_ = false;
}

void Ad_Banner::Retry() {
    // A new request for the same view: it stays up if the game showed it
    // (the game-over screen), so the ad that comes at last is seen.
    engine::Log::info("Loading banner ad.");
    _ad_Banner->load();
    if (shown_) _ad_Banner->show();
}

void Ad_Banner::ShowBanner() {
    if (!_ad_Banner) return;
    _ad_Banner->show();
    shown_ = true;
}

void Ad_Banner::HideBanner() {
    if (!_ad_Banner) return;
    _ad_Banner->hide();
    shown_ = false;
}

void Ad_Banner::DestroyBannerView() {
    shown_ = false;
    if (!_ad_Banner) return;
    engine::Log::info("Destroying banner view.");
    _ad_Banner.reset();
}

bool Ad_Banner::bannerVisible() const {
    return _ad_Banner && _ad_Banner->visible();
}

void Ad_Banner::ListenToAdEvents() {
    engine::AdEvents& e = _ad_Banner->events();
    engine::Ref<Ad_Banner> self(this);
    e.loaded = [self](const std::string& response) {
        engine::Log::info("Banner view loaded an ad with response : " + response);
        if (Ad_Banner* b = self.get()) b->failedLoads_ = 0;
    };
    e.loadFailed = [self](const engine::AdError& error) {
        engine::Log::error("Banner view failed to load an ad with error : " + error.message);
        Ad_Banner* b = self.get();
        if (!b || b->failedLoads_ >= kMaxRetries) return;
        const double wait = std::min(kLongestRetry, kFirstRetry * (1 << b->failedLoads_));
        ++b->failedLoads_;
        // Only for the view that failed: a later one has requests of its own.
        b->callAfter(wait, [self, view = b->view_] {
            if (Ad_Banner* b = self.get(); b && b->_ad_Banner && b->view_ == view) b->Retry();
        });
    };
    e.paid = [](std::int64_t value, const std::string& currency) {
        engine::Log::info("Banner view paid " + std::to_string(value) + " " + currency + ".");
    };
    e.impression = [] { engine::Log::info("Banner view recorded an impression."); };
    e.clicked = [] { engine::Log::info("Banner view was clicked."); };
    e.opened = [] { engine::Log::info("Banner view full screen content opened."); };
    e.closed = [] { engine::Log::info("Banner view full screen content closed."); };
}
