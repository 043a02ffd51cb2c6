/*
 * Simulates both ad networks with panels and timers driven from the engine's frame. AdPanel passes
 * frame time and button presses to DesktopAds, whose tick advances pending loads and the one ad on
 * screen. A show goes through begin, which records who asked, and finishes in end, which clears
 * that record and delivers the outcome on the event thread. Rewarded and interstitial clients
 * share a Loadable with DesktopAds, so a load finished in tick is visible to them.
 */
#include "platform/ads/DesktopAds.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/UiBuild.h"

namespace ads {

// The state one ad-network client shares with the desktop networks: loading, loaded, listener.
struct DesktopAds::Loadable {
  // Atomic because the event thread sets it while the clients read it from other threads.
  std::atomic<bool> loaded{false};
  float loading = -1;  // seconds until loaded; below 0: no request running
  std::mutex mutex;
  std::function<void()> listener;  // reward or closed event
  void fire() {
    std::function<void()> l;
    {
      // Only the copy is made under the lock. Calling the listener while holding it would deadlock
      // if the listener set a new one through listen.
      std::lock_guard lock(mutex);
      l = listener;
    }
    if (l) l();
  }
  void listen(std::function<void()> f) {
    std::lock_guard lock(mutex);
    listener = std::move(f);
  }
};

// Runs the panels' countdown and takes their two controls.
class AdPanel : public engine::Behaviour {
 public:
  // Cleared by the DesktopAds destructor; from then on frames and button presses do nothing.
  DesktopAds* owner = nullptr;
  void Update() override {
    if (owner) owner->tick(engine().unscaledDeltaTime());
  }
  void Skip() {
    if (owner) owner->skip();
  }
  void Close() {
    if (owner) owner->close();
  }
  BOXING_OPERATIONS {
    static const engine::OpTable t =
        engine::OpTable::of<AdPanel>({{"Skip", &AdPanel::Skip}, {"Close", &AdPanel::Close}});
    return t;
  }
};

namespace {

// Turns load and show requests into changes on the shared Loadable, and leaves the display to the
// callback given by DesktopAds.
class DesktopRewarded : public RewardedVideo {
 public:
  DesktopRewarded(std::shared_ptr<DesktopAds::Loadable> s,
                  std::function<void(std::shared_ptr<DesktopAds::Loadable>)> show)
      : s_(std::move(s)), show_(std::move(show)) {}
  void setOnRewarded(std::function<void()> l) override { s_->listen(std::move(l)); }
  void load(const std::string& adUnitId) override {
    // A request is ignored while one is running or an ad is waiting, so repeated calls do not
    // restart the countdown.
    if (!adUnitId.empty() && s_->loading < 0 && !s_->loaded) s_->loading = DesktopAds::kLoadSeconds;
  }
  bool isLoaded() override { return s_->loaded; }
  void show() override {
    // When nothing is loaded, the text given to load only has to be non-empty, because load tests
    // the id but does not keep it.
    if (s_->loaded)
      show_(s_);
    else
      load("again");
  }

 private:
  std::shared_ptr<DesktopAds::Loadable> s_;
  std::function<void(std::shared_ptr<DesktopAds::Loadable>)> show_;
};

class DesktopInterstitial : public Interstitial {
 public:
  DesktopInterstitial(std::string unit, std::shared_ptr<DesktopAds::Loadable> s,
                      std::function<void(std::shared_ptr<DesktopAds::Loadable>)> show)
      : unit_(std::move(unit)), s_(std::move(s)), show_(std::move(show)) {}
  void setOnClosed(std::function<void()> l) override { s_->listen(std::move(l)); }
  void load() override {
    if (!unit_.empty() && s_->loading < 0 && !s_->loaded) s_->loading = DesktopAds::kLoadSeconds;
  }
  bool isLoaded() override { return s_->loaded; }
  void show() override {
    // Unlike the rewarded video, showing without a loaded ad does not request one.
    if (s_->loaded) show_(s_);
  }

 private:
  std::string unit_;
  std::shared_ptr<DesktopAds::Loadable> s_;
  std::function<void(std::shared_ptr<DesktopAds::Loadable>)> show_;
};

// The desktop has no banner slot: the view exists and shows nothing.
class EmptyBanner : public Banner {
 public:
  void show() override {}
  void hide() override {}
};

const engine::Color kButton{0.85f, 0.2f, 0.18f, 1};

}  // namespace

// Unknown text returns false and leaves out unchanged.
bool parseMode(const std::string& text, Mode& out) {
  if (text == "ready") out = Mode::Ready;
  else if (text == "none") out = Mode::None;
  else if (text == "fail") out = Mode::Fail;
  else if (text == "skip") out = Mode::Skip;
  else return false;
  return true;
}

DesktopAds::DesktopAds(Mode mode) { setMode(mode); }

DesktopAds::~DesktopAds() {
  // The panel is a component of an engine object and can outlive this one; its Update would
  // otherwise call tick on a destroyed owner.
  if (panel_) panel_->owner = nullptr;
}

void DesktopAds::setMode(Mode m) {
  // Overrides earlier calls to setVideoNetworkReady, setAdNetworkFill and setResult. Skip, for
  // example, keeps videos ready and ads loading, but a video that runs out reports Skipped.
  videoReady_ = m != Mode::None;
  fill_ = m != Mode::None;
  result_ = m == Mode::Fail ? ShowResult::Failed
            : m == Mode::Skip ? ShowResult::Skipped
                              : ShowResult::Finished;
}

void DesktopAds::attach(engine::Engine& e) {
  namespace ub = engine::uibuild;
  engine::GameObject& root = ub::overlayRoot(e, "AdOverlay", 900);
  AdPanel* p = root.addComponent<AdPanel>();
  p->owner = this;
  panel_ = engine::Ptr<AdPanel>(p);

  engine::GameObject& video = ub::box(root, "AdVideoPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0},
                                      {0.02f, 0.02f, 0.03f, 1});
  engine::GameObject& screen = ub::box(video, "AdVideoScreen", {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0, 120}, {640, 360}, {0.16f, 0.3f, 0.52f, 1}, 12);
  ub::label(screen, "AdVideoTitle", "SPONSORED VIDEO", 44, {1, 1, 1, 1}, true);
  engine::GameObject& count = ub::box(video, "AdCountdown", {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0, -130}, {640, 70}, {0, 0, 0, 0});
  countdown_ = &ub::label(count, "AdCountdownText", "", 34, {0.9f, 0.9f, 0.9f, 1});
  engine::GameObject& bar = ub::box(video, "AdProgress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60},
                                    {640, 14}, {0.95f, 0.75f, 0.2f, 1});
  progress_ = bar.getComponent<engine::Image>();
  progress_->fillMethod = "horizontal";
  ub::button(video, "AdSkip", "SKIP", {1, 1}, {-120, -90}, {180, 80}, {0.3f, 0.3f, 0.34f, 1}, *p,
             "Skip");
  video.setActive(false);
  videoPanel_ = engine::Ptr<engine::GameObject>(&video);

  engine::GameObject& card = ub::box(root, "AdHouseCard", {0, 0}, {1, 1}, {0, 0}, {0, 0},
                                     {0, 0, 0, 0.8f});
  engine::GameObject& face = ub::box(card, "AdHouseFace", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60},
                                     {600, 520}, {0.98f, 0.93f, 0.8f, 1}, 24);
  ub::label(face, "AdHouseText", "KNOCKOUT CHAMP\n\nThanks for playing!", 40,
            {0.15f, 0.1f, 0.08f, 1}, true);
  ub::button(card, "AdClose", "CLOSE", {0.5f, 0.5f}, {0, -300}, {260, 90}, kButton, *p, "Close");
  card.setActive(false);
  cardPanel_ = engine::Ptr<engine::GameObject>(&card);
}

void DesktopAds::initialize(const std::string&, bool) { initialized_ = true; }

bool DesktopAds::isReady(const std::string&) {
  // An ad-network ad on screen also makes the video network not ready, since both share showing_.
  return initialized_ && videoReady_ && showing_ == Showing::Nothing;
}

void DesktopAds::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  // In Fail mode isReady can be true and the show still fails here, without a panel. A request
  // made during another ad fails the same way and leaves that ad running. The callback has run by
  // the time show returns.
  if (!isReady(placement) || result_ == ShowResult::Failed) {
    events_.deliver([onResult] {
      if (onResult) onResult(ShowResult::Failed);
    });
    return;
  }
  begin(Source::VideoNetwork, std::move(onResult), nullptr);
}

std::unique_ptr<RewardedVideo> DesktopAds::createRewardedVideo() {
  auto s = std::make_shared<Loadable>();
  // The list holds weak pointers, so dropping the client ends its loading; tick removes the entry.
  loadables_.push_back(s);
  // The callback captures this, so the client must not be shown after the DesktopAds is destroyed.
  return std::make_unique<DesktopRewarded>(s, [this](std::shared_ptr<Loadable> ad) {
    if (showing_ != Showing::Nothing) return;
    // Cleared only once the show is accepted: a refused request keeps its ad, while a shown ad
    // needs a new load.
    ad->loaded = false;
    begin(Source::Rewarded, nullptr, std::move(ad));
  });
}

std::unique_ptr<Interstitial> DesktopAds::createInterstitial(const std::string& adUnitId) {
  auto s = std::make_shared<Loadable>();
  loadables_.push_back(s);
  return std::make_unique<DesktopInterstitial>(adUnitId, s, [this](std::shared_ptr<Loadable> ad) {
    if (showing_ != Showing::Nothing) return;
    ad->loaded = false;
    begin(Source::Interstitial, nullptr, std::move(ad));
  });
}

std::unique_ptr<Banner> DesktopAds::createBanner(const std::string&) {
  return std::make_unique<EmptyBanner>();
}

// onResult is given for the video network and ad for the two ad-network sources; the other one is
// null. end relies on this pairing when it chooses what to call.
void DesktopAds::begin(Source s, std::function<void(ShowResult)> onResult,
                       std::shared_ptr<Loadable> ad) {
  source_ = s;
  onResult_ = std::move(onResult);
  current_ = std::move(ad);
  if (s == Source::Interstitial) {
    showing_ = Showing::HouseAd;
    left_ = kHouseAdSeconds;
    engine::GameObject* house = houseAd_ ? houseAd_() : nullptr;
    // Stays null when no callback is set or it gives no panel, which makes refreshPanel show the
    // built-in card.
    house_ = engine::Ptr<engine::GameObject>(house);
    if (house) house->setActive(true);
  } else {
    showing_ = Showing::Video;
    left_ = kVideoSeconds;
    // A failing ad-network video stops at once, as a broken stream would.
    if (s == Source::Rewarded && result_ == ShowResult::Failed) left_ = 0;
  }
  refreshPanel();
}

void DesktopAds::end(ShowResult r) {
  Source s = source_;
  auto onResult = std::move(onResult_);
  auto ad = std::move(current_);
  showing_ = Showing::Nothing;
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  onResult_ = nullptr;
  if (house_) house_->setActive(false);
  house_ = nullptr;
  refreshPanel();
  // Runs after the state is cleared, so a listener asking isShowing already gets false. The locals
  // keep the callback and the ad alive until delivery.
  events_.deliver([s, r, onResult, ad] {
    if (s == Source::VideoNetwork) {
      if (onResult) onResult(r);
    } else if (s == Source::Rewarded) {
      // A skipped or failed rewarded video fires nothing, while an interstitial below reports its
      // close whatever the result.
      if (r == ShowResult::Finished) ad->fire();
    } else {
      ad->fire();
    }
  });
}

void DesktopAds::skip() {
  // The check keeps a late press from reaching end when no ad is recorded, where current_ is null.
  if (showing_ == Showing::Video) end(ShowResult::Skipped);
}

void DesktopAds::close() {
  if (showing_ == Showing::HouseAd) end(ShowResult::Finished);
}

void DesktopAds::tick(float seconds) {
  for (auto it = loadables_.begin(); it != loadables_.end();) {
    auto s = it->lock();
    if (!s) {
      // erase returns the next entry, so the loop continues without advancing again.
      it = loadables_.erase(it);
      continue;
    }
    // Without fill a request stays pending with its remaining time and resumes when fill is
    // switched on.
    if (s->loading >= 0 && fill_) {
      s->loading -= seconds;
      if (s->loading <= 0) {
        s->loading = -1;
        // deliver waits for the event, so the ad counts as loaded before tick goes on. With frames
        // of 0.25 s, a load of 1 s gets here on the fourth tick.
        events_.deliver([s] { s->loaded = true; });
      }
    }
    ++it;
  }
  if (showing_ == Showing::Nothing) return;
  // The scene's house ad closed by its own control.
  if (showing_ == Showing::HouseAd && house_ && !house_->activeSelf()) {
    // Dropped first so that end does not switch off a panel that is already off.
    house_ = nullptr;
    end(ShowResult::Finished);
    return;
  }
  // In a window the player closes the house ad.
  if (showing_ == Showing::HouseAd && !autoClose_) return;
  left_ -= seconds;
  if (left_ <= 0) {
    // result_ is read when the time runs out, so a setResult during the video still counts.
    end(showing_ == Showing::HouseAd ? ShowResult::Finished : result_.load());
    return;
  }
  refreshPanel();
}

void DesktopAds::refreshPanel() {
  // Before attach there are no panels, and countdown_ and progress_ are null; ads still run if
  // tick is called.
  if (!panel_) return;
  videoPanel_->setActive(showing_ == Showing::Video);
  cardPanel_->setActive(showing_ == Showing::HouseAd && !house_);
  if (showing_ == Showing::Video) {
    // Rounds up, so 4.2 s left reads as 5 and zero appears only when no time is left.
    int whole = static_cast<int>(std::ceil(std::max(0.f, left_)));
    countdown_->text = "Reward in " + std::to_string(whole) + " s";
    // With 1.25 of 5 seconds left the bar is 1 - 0.25 = 0.75 full.
    progress_->fillAmount = 1 - std::max(0.f, left_) / kVideoSeconds;
  }
}

}  // namespace ads
