/*
 * Connects the game to its ad networks, the store pages and the quit dialog. Awake copies the unit
 * ids from clients(), and Start then creates the ads with them, once for all scenes. A rewarded
 * video is sought first from the video network and then from the ad network. Callbacks wait in
 * static members until the network's event, posted to the engine's queue, runs them on the main
 * thread. The ads and the cool-down are static too, so they outlive the scene object.
 */
#include "publisher/sdk/PelanSdk.h"

#include <cstdio>
#include <ctime>

#include "platform/android/AndroidSide.h"
#include "platform/engine/Engine.h"
#include "publisher/dialogs/MoreGames.h"
#include "publisher/dialogs/QuitGameNormal.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/SoleInstance.h"

namespace publisher {

std::unique_ptr<ads::Interstitial> PelanSdk::interstitialAd;
std::unique_ptr<ads::RewardedVideo> PelanSdk::videoAd;
std::unique_ptr<ads::Banner> PelanSdk::bannerView;
std::string PelanSdk::rewardedUnitId;
PelanSdk::Action PelanSdk::adNetworkCallback;
PelanSdk::Action PelanSdk::_handleFinished, PelanSdk::_handleSkipped, PelanSdk::_handleFailed,
    PelanSdk::_onContinue;
PelanSdk::Clock::time_point PelanSdk::nextWatchDateTime;
const std::string PelanSdk::watchVideoTimeTag = "watchVideoTime";
// In seconds: one hour.
float PelanSdk::collingDownTime = 3600;
engine::Ptr<PelanSdk> PelanSdk::_instance;
bool PelanSdk::IsAdInitDone = false;
std::function<PelanSdk::Clock::time_point()> PelanSdk::now = [] { return Clock::now(); };

namespace {

engine::Engine& eng() { return engine::Engine::current(); }
void debugLog(const std::string& s) {
  if (engine::Engine::exists()) eng().write(s);
}

// The clients' events arrive on their own thread; what they set off changes the store and
// schedules calls, so it runs on the engine's thread, at the start of the next frame.
PelanSdk::Action onEngineThread(PelanSdk::Action work) {
  // The queue is looked up now, while the caller is on the engine's thread; the returned handler
  // then touches only the queue. It posts a copy of work, so it can serve repeated events. The
  // engine must outlive the handler.
  engine::MainThreadQueue* q = &eng().mainThread();
  return [q, work = std::move(work)] { q->post(work); };
}

std::string encodeQuery(const std::string& s) {
  std::string out;
  // The unsigned type matters: isalnum is undefined for negative values, and a sign-extended byte
  // would not fit the two hex digits buf has room for. A space becomes "%20". A '+' passes
  // unchanged, so an id that already writes its spaces that way keeps them.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

std::string isoTime(PelanSdk::Clock::time_point t) {
  std::time_t tt = PelanSdk::Clock::to_time_t(t);
  std::tm tm{};
  // UTC, to match the Z in the text and timegm in parseIsoTime. Fractions of a second are not
  // written.
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

bool parseIsoTime(const std::string& text, PelanSdk::Clock::time_point& out) {
  int y, mo, d, h, mi, s;
  char z = 0;
  int used = 0;
  // %n is not counted among the seven conversions; it records how many characters were read.
  // Comparing that with the size rejects trailing text: the 20 characters of
  // "2026-12-30T13:05:09Z" pass, and one more character fails. A failed parse leaves out
  // untouched.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z,
                  &used) != 7 ||
      z != 'Z' || used != static_cast<int>(text.size()))
    return false;
  // Second 60 is let through for leap seconds; timegm carries it into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970) return false;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  out = PelanSdk::Clock::from_time_t(timegm(&tm));
  return true;
}

std::string storeDetailsUrl(const std::string& package) {
  return clients().ids.storeWeb + "/store/apps/details?id=" + encodeQuery(package);
}

std::string storeDeveloperUrl(const std::string& developerId) {
  return clients().ids.storeWeb + "/store/apps/developer?id=" + encodeQuery(developerId);
}

void PelanSdk::resetShared() {
  interstitialAd.reset();
  videoAd.reset();
  bannerView.reset();
  rewardedUnitId.clear();
  adNetworkCallback = nullptr;
  _handleFinished = _handleSkipped = _handleFailed = _onContinue = nullptr;
  nextWatchDateTime = {};
  collingDownTime = 3600;
  _instance = nullptr;
  IsAdInitDone = false;
  // A test may have replaced the clock, so the real one is put back as well.
  now = [] { return Clock::now(); };
}

PelanSdk* PelanSdk::Instance() {
  // A found object is kept, so the scene is searched only while none is registered. The result can
  // still be null, and callers test for that.
  if (!_instance && engine::Engine::exists())
    _instance = engine::Ptr<PelanSdk>(engine::Engine::current().findObjectOfType<PelanSdk>());
  return _instance.get();
}

void PelanSdk::describe(engine::Fields& f) { f.field("moregameObj", moregameObj); }

const engine::OpTable& PelanSdk::operations() const {
  using engine::OpAccess;
  static const engine::OpTable t = engine::OpTable::of<PelanSdk>({
      {"ShowInterstitial", &PelanSdk::ShowInterstitial},
      {"OnQuitGame", &PelanSdk::OnQuitGame},
      {"OnInit", &PelanSdk::OnInit},
      {"ShowInterstitialAndVideoAd", &PelanSdk::ShowInterstitialAndVideoAd},
      {"InitAd", &PelanSdk::InitAd},
      {"CreateBannerAd", &PelanSdk::CreateBannerAd},
      {"ShowBannerAd", &PelanSdk::ShowBannerAd},
      {"HideBannerAd", &PelanSdk::HideBannerAd},
      {"CloseBanner", &PelanSdk::CloseBanner},
      {"RateApp", &PelanSdk::RateApp},
      {"OpenMoreGame", &PelanSdk::OpenMoreGame},
      {"CloseMoreGame", &PelanSdk::CloseMoreGame},
      {"CloseQuitGame", &PelanSdk::CloseQuitGame},
      {"VideoSuc", &PelanSdk::VideoSuc, OpAccess::Message},
      {"TestVideoSuc", &PelanSdk::TestVideoSuc, OpAccess::Message},
      {"ReleaseSdk", &PelanSdk::ReleaseSdk, OpAccess::Message},
      {"OnExit", &PelanSdk::OnExit, OpAccess::Message},
      {"ToastTextTest", &PelanSdk::ToastTextTest, OpAccess::Message},
  });
  return t;
}

void PelanSdk::Awake() {
  // The Android side sends its messages to this name.
  gameObject().setName("PelanSdk");
  // An object that loses the claim keeps empty ids; the check in Start stops it from setting up
  // ads with them.
  if (!claimSoleInstance(_instance, *this)) return;
  const ServiceIds& ids = clients().ids;
  adBannerId = ids.bannerUnit;
  adUnitId = ids.interstitialUnit;
  videoGameId = ids.videoGameId;
  dev_name = ids.developerId;
}

void PelanSdk::Start() {
  if (_instance.get() == this) OnInit();
}

void PelanSdk::OnInit() {
  // The flag is static, so a later scene's object does not create the ads again. The more-games
  // object below is outside the test and is made on each call.
  if (!IsAdInitDone) {
    IsAdInitDone = true;
    // Must be set before InitVideoAd, which ends by loading a video with this id.
    rewardedUnitId = clients().ids.rewardedUnit;
    InitVideoAd(videoGameId);
    CreateInterstitialAd();
  }
  if (moregameObj) curMoreGameObj = engine::Ptr<engine::GameObject>(&engine().instantiate(moregameObj));
}

void PelanSdk::InitVideoAd(const std::string& gameId) {
  if (ads::VideoNetwork* v = clients().videoNetwork) v->initialize(gameId, false);
  auto& store = eng().store();
  // With nothing stored, the current time is used, so the first run has practically no cool-down.
  std::string text = store.getString(watchVideoTimeTag, isoTime(now()));
  // A text this program did not write (another format, a damaged value) counts as now.
  if (!parseIsoTime(text, nextWatchDateTime)) nextWatchDateTime = now();
  CreateVideoAd();
}

void PelanSdk::CreateVideoAd() {
  ads::AdNetwork* net = clients().adNetwork;
  if (!net) return;
  videoAd = net->createRewardedVideo();
  // The handler is attached before the load is requested, so it is in place for whatever the ad
  // reports.
  videoAd->setOnRewarded(onEngineThread(&PelanSdk::OnRewardedVideoComplete));
  RequestRewardedVideo();
}

void PelanSdk::RequestRewardedVideo() {
  if (videoAd) videoAd->load(rewardedUnitId);
}

void PelanSdk::CreateInterstitialAd() {
  ads::AdNetwork* net = clients().adNetwork;
  if (!net) return;
  // Replaces and destroys an earlier ad, as when InitAd is called again. Loading is left to
  // ShowInterstitial and OnAdClosed.
  interstitialAd = net->createInterstitial(adUnitId);
  interstitialAd->setOnClosed(onEngineThread(&PelanSdk::OnAdClosed));
}

void PelanSdk::InitAd() { CreateInterstitialAd(); }

void PelanSdk::LoadInterstitialAd() {
  if (interstitialAd) interstitialAd->load();
}

// A call that finds no loaded ad shows nothing; it only starts a load that a later call can use.
// Closing an ad loads the next one.
void PelanSdk::ShowInterstitial() {
  if (!interstitialAd) return;
  if (interstitialAd->isLoaded())
    interstitialAd->show();
  else
    LoadInterstitialAd();
}

void PelanSdk::OnAdClosed() { LoadInterstitialAd(); }

void PelanSdk::PlayVideo(Action onComplete) { ShowVideoAd(std::move(onComplete)); }

void PelanSdk::ShowVideoAd(Action handleFinished) {
  if (IsReady(kPlacement)) {
    ShowAd(kPlacement, std::move(handleFinished));
    return;
  }
  if (!rewardedUnitId.empty()) {
    if (videoAd && videoAd->isLoaded()) {
      // The callback may be stored after show() because the reward event is queued for the next
      // frame and cannot run before this method returns.
      videoAd->show();
      adNetworkCallback = std::move(handleFinished);
      return;
    }
    // This load can only serve a later call: the present one ends with the toast, and its callback
    // is dropped without running.
    RequestRewardedVideo();
  }
  showToast(kNotReady);
}

void PelanSdk::OnRewardedVideoComplete() {
  // Taken, not copied: a second reward event for the same show must not pay again.
  Action cb = std::move(adNetworkCallback);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Doing so
  // before the call lets the callback start another video, whose own callback then stays stored.
  adNetworkCallback = nullptr;
  if (cb) cb();
}

bool PelanSdk::IsReady(const std::string& zone) {
  ads::VideoNetwork* v = clients().videoNetwork;
  return v && v->isReady(zone);
}
bool PelanSdk::IsReady() { return IsReady(""); }
// Asks the same two sources that ShowVideoAd tries.
bool PelanSdk::IsVideoReady() { return IsReady(kPlacement) || (videoAd && videoAd->isLoaded()); }
bool PelanSdk::isShowing() { return clients().videoNetwork && clients().videoNetwork->isShowing(); }
bool PelanSdk::isSupported() {
  return clients().videoNetwork && clients().videoNetwork->isSupported();
}
bool PelanSdk::isInitialized() {
  return clients().videoNetwork && clients().videoNetwork->isInitialized();
}

// The shorter forms all end in the five-argument one; a null Action is an empty one, which
// HandleShowResult skips.
void PelanSdk::ShowAd() { ShowAd("", nullptr, nullptr, nullptr, nullptr); }
void PelanSdk::ShowAd(const std::string& zone) { ShowAd(zone, nullptr, nullptr, nullptr, nullptr); }
void PelanSdk::ShowAd(const std::string& zone, Action f) {
  ShowAd(zone, std::move(f), nullptr, nullptr, nullptr);
}
void PelanSdk::ShowAd(const std::string& zone, Action f, Action s) {
  ShowAd(zone, std::move(f), std::move(s), nullptr, nullptr);
}
void PelanSdk::ShowAd(const std::string& zone, Action f, Action s, Action fl) {
  ShowAd(zone, std::move(f), std::move(s), std::move(fl), nullptr);
}
void PelanSdk::ShowAd(const std::string& zone, Action handleFinished, Action handleSkipped,
                      Action handleFailed, Action onContinue) {
  // One set of handlers is kept, so each call replaces the previous set. They are stored before
  // show() so that the result finds them. If the zone is not ready, none of them runs, onContinue
  // included.
  _handleFinished = std::move(handleFinished);
  _handleSkipped = std::move(handleSkipped);
  _handleFailed = std::move(handleFailed);
  _onContinue = std::move(onContinue);
  if (IsReady(zone)) {
    debugLog("Showing ad now...");
    engine::MainThreadQueue* q = &eng().mainThread();
    // The result is captured by value, since the posted call runs after this handler has returned.
    clients().videoNetwork->show(zone, [q](ads::ShowResult r) {
      q->post([r] { HandleShowResult(r); });
    });
  } else {
    debugLog("Unable to show ad. The ad placement zone " + (zone.empty() ? "default" : zone) +
             " is not ready.");
  }
}

void PelanSdk::HandleShowResult(ads::ShowResult result) {
  // Copies: a callback may start the next show, which replaces the stored ones.
  Action finished = _handleFinished, skipped = _handleSkipped, failed = _handleFailed,
         cont = _onContinue;
  switch (result) {
    case ads::ShowResult::Failed:
      debugLog("The ad failed to be shown.");
      if (failed) failed();
      break;
    case ads::ShowResult::Skipped:
      debugLog("The ad was skipped before reaching the end.");
      if (skipped) skipped();
      break;
    case ads::ShowResult::Finished:
      debugLog("The ad was successfully shown.");
      if (finished) finished();
      break;
  }
  // Runs after every outcome, following that outcome's own handler. PlayVideo sets only the
  // finished handler, so a skipped or failed video pays nothing.
  if (cont) cont();
}

void PelanSdk::ShowInterstitialAndVideoAd() {
  if (IsVideoReady())
    PlayVideo(nullptr);
  else
    ShowInterstitial();
}

void PelanSdk::CreateBannerAd() {
  if (ads::AdNetwork* net = clients().adNetwork) bannerView = net->createBanner(adBannerId);
}
// Does nothing until CreateBannerAd has made a banner; nothing else in this class creates one.
void PelanSdk::ShowBannerAd() {
  if (bannerView) bannerView->show();
}
void PelanSdk::HideBannerAd() {
  if (bannerView) bannerView->hide();
}
void PelanSdk::CloseBanner() { HideBannerAd(); }

void PelanSdk::SetLastWatchTime() {
  // What is kept is the end of the cool-down, not the moment of watching: a call at 12:00:00 with
  // 3600 seconds stores 13:00:00. The cast drops any fraction of a second. InitVideoAd reads the
  // stored text back on the next run.
  nextWatchDateTime = now() + std::chrono::seconds(static_cast<long long>(collingDownTime));
  eng().store().setString(watchVideoTimeTag, isoTime(nextWatchDateTime));
}

// Strictly later: at the exact end time the cool-down still holds.
bool PelanSdk::IsCoolingDownOver() { return now() > nextWatchDateTime; }

std::string PelanSdk::GetCoolingDownTime() {
  auto left = std::chrono::duration_cast<std::chrono::seconds>(nextWatchDateTime - now()).count();
  // The minutes and seconds parts of what is left; hours are not shown.
  long long minutes = (left / 60) % 60, seconds = left % 60;
  char buf[32];
  // The sign is printed apart from the number because %02lld would count it as one of the two
  // places.
  std::snprintf(buf, sizeof buf, "%s%02lld:%s%02lld", minutes < 0 ? "-" : "",
                minutes < 0 ? -minutes : minutes, seconds < 0 ? "-" : "",
                seconds < 0 ? -seconds : seconds);
  return buf;
}

void PelanSdk::showToast(const std::string& msg) {
  if (android::AndroidSide* a = clients().android) a->showToast(msg);
}

void PelanSdk::RateApp() { MoreGames::RateCurApp(); }

void PelanSdk::OpenMoreGame() {
  // dev_name is filled by Awake, so this relies on the object that won the claim.
  if (android::AndroidSide* a = clients().android) a->openUrl(storeDeveloperUrl(dev_name));
}

void PelanSdk::OnQuitGame() {
  // A scene without the dialog: the back key then only sends the game to the background.
  if (QuitGameNormal* q = QuitGameNormal::Instance())
    q->ShowUI();
  else
    log("no quit dialog to show");
}

// These messages only write a log line. Rewards are paid through OnRewardedVideoComplete and
// HandleShowResult.
void PelanSdk::VideoSuc() { log("Video Suc!!!"); }
void PelanSdk::TestVideoSuc() { log("watch video suc!!"); }
void PelanSdk::ReleaseSdk() { log("OnDestroy!"); }

}  // namespace publisher
