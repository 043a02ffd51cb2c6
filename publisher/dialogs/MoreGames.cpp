/*
 * Loads a catalogue of promoted games and switches the more-games, quit and pop-up panels. Awake
 * parses the text resource into parallel lists of titles, packages and descriptions, where one
 * index means the same game in each; Start then hides the panels. Clicks on the first three games
 * are kept in the store, and they decide whether the pop-up is still offered.
 */
#include "publisher/dialogs/MoreGames.h"

#include <fstream>
#include <sstream>

#include "platform/android/AndroidSide.h"
#include "platform/engine/Engine.h"
#include "publisher/dialogs/PromotionPanels.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/PelanSdk.h"
#include "publisher/sdk/SoleInstance.h"

namespace publisher {

int MoreGames::count = 0;
engine::Ptr<MoreGames> MoreGames::_instance;

void MoreGames::resetShared() {
  count = 0;
  _instance = nullptr;
}

// Searches the scene when no instance is set, so it can answer before Awake has run. The result is
// null when there is no engine or no such object.
MoreGames* MoreGames::Instance() {
  if (!_instance && engine::Engine::exists())
    _instance = engine::Ptr<MoreGames>(engine::Engine::current().findObjectOfType<MoreGames>());
  return _instance.get();
}

// Gives the first interstitial panel found under the scene's roots, but only when the catalogue
// holds at least three games.
engine::GameObject* MoreGames::promotionPanel() {
  MoreGames* m = Instance();
  if (!m || m->moregame_titles.size() < 3) return nullptr;
  for (auto& r : m->engine().roots())
    if (auto* p = r->getComponentInChildren<UISdkInterstitial>()) return &p->gameObject();
  return nullptr;
}

void MoreGames::describe(engine::Fields& f) {
  f.field("icon_sprite", icon_sprite);
  f.field("big_sprite", big_sprite);
  f.field("gameInfo", gameInfo);
  f.field("moreGameObj", moreGameObj);
  f.field("quitGameObj", quitGameObj);
  f.field("popAdObj", popAdObj);
}

const engine::OpTable& MoreGames::operations() const {
  static const engine::OpTable t = engine::OpTable::of<MoreGames>({
      {"ShowLocalAd", &MoreGames::ShowLocalAd},
      {"OpenMoreGames", &MoreGames::OpenMoreGames},
      {"OpenMoreGamesFromQuit", &MoreGames::OpenMoreGamesFromQuit},
      {"OpenQuitGame", &MoreGames::OpenQuitGame},
      {"CloseMoreGames", &MoreGames::CloseMoreGames},
      {"CloseQuitGame", &MoreGames::CloseQuitGame},
      {"ClosePopAd", &MoreGames::ClosePopAd},
      {"CloseApp", &MoreGames::CloseApp},
      {"RateApp", &MoreGames::RateApp},
      {"DownloadForFree", &MoreGames::DownloadForFree},
      {"DownGame", &MoreGames::DownGame},
  });
  return t;
}

void MoreGames::Awake() {
  // Must come before the count, which is the number of records accepted.
  SetContents();
  count = static_cast<int>(moregame_titles.size());
  claimSoleInstance(_instance, *this);
}

void MoreGames::Start() {
  _instance = engine::Ptr<MoreGames>(this);
  HideAllObjs();
}

void MoreGames::SetContents() {
  // The resource is ours, under the assets folder; a name that climbs out of it is not read.
  if (gameInfo.empty() || gameInfo.find("..") != std::string::npos || gameInfo[0] == '/') {
    SetContents("");
    return;
  }
  // A file that cannot be opened reads as empty text, which ends in empty lists and no log line.
  std::ifstream f(engine().config().assetsDir + "/" + gameInfo);
  std::stringstream ss;
  ss << f.rdbuf();
  SetContents(ss.str());
}

void MoreGames::SetContents(const std::string& text) {
  // Cleared before any check, so a rejected text leaves an empty catalogue rather than the
  // previous one.
  moregame_titles.clear();
  moregame_des.clear();
  moregame_url.clear();
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    // The piece after the last line feed is kept even when empty: three lines that each end in a
    // line feed give four entries.
    lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  if (lines.size() < 3) {
    for (const auto& l : lines)
      if (!l.empty()) log("contents has error.");
    return;
  }
  // Whole records only: a record short of a field is left out entirely, so the ones after it
  // keep their title, package and description together.
  for (size_t r = 0; r < lines.size(); r += 3) {
    std::string t = lines[r];
    std::string p = r + 1 < lines.size() ? lines[r + 1] : "";
    std::string d = r + 2 < lines.size() ? lines[r + 2] : "";
    if (t.empty() && p.empty() && d.empty()) continue;  // the text's closing line feed
    const std::string at = "catalogue record at line " + std::to_string(r + 1);
    if (t.empty() || d.empty() || p.find("com.") == std::string::npos) {
      log(at + " skipped: a field is missing");
      continue;
    }
    // An overlong package drops the whole record instead of being cut, since a shortened name
    // would no longer identify the same app.
    if (p.size() > kMaxFieldBytes) {
      log(at + " skipped: its package is longer than " + std::to_string(kMaxFieldBytes) + " bytes");
      continue;
    }
    for (auto [field, name] : {std::pair{&t, "title"}, std::pair{&d, "description"}}) {
      if (field->size() <= kMaxFieldBytes) continue;
      // The field is longer than the limit, so this index is valid. If it lands on the third byte
      // of a character, end moves back two to the lead byte and the resize removes the whole
      // character.
      size_t end = kMaxFieldBytes;
      // Never half a character: back off over UTF-8 continuation bytes.
      while (end > 0 && (static_cast<unsigned char>((*field)[end]) & 0xC0) == 0x80) --end;
      field->resize(end);
      log(at + ": its " + name + " is longer than " + std::to_string(kMaxFieldBytes) +
          " bytes and is cut");
    }
    moregame_titles.push_back(t);
    moregame_url.push_back(p);
    moregame_des.push_back(d);
  }
}

namespace {
// An index out of range gives an empty value: a null texture or an empty string. The sign is
// tested before the cast, which would turn -1 into a huge index.
template <class V>
auto at(const V& v, int i) -> typename V::value_type {
  if (i < 0 || static_cast<size_t>(i) >= v.size()) return {};
  return v[static_cast<size_t>(i)];
}
}  // namespace

engine::TextureRef MoreGames::GetBannerIconTexture(int i) const { return at(icon_sprite, i); }
engine::TextureRef MoreGames::GetBannerTexture(int i) const { return at(big_sprite, i); }
std::string MoreGames::GetBannerTitle(int i) const { return at(moregame_titles, i); }
std::string MoreGames::GetMoreGameDes(int i) const { return at(moregame_des, i); }

void MoreGames::ClickUrl(int i) {
  if (i < 0 || static_cast<size_t>(i) >= moregame_url.size()) return;
  if (android::AndroidSide* a = clients().android) a->openUrl(storeDetailsUrl(moregame_url[i]));
  // Recorded even when there was no Android side to open the page.
  SaveClickUrlIdx(i);
}

// Only the first three games count. Index 1 stores 2 under "url_1"; AllClickUrl merely needs a
// value of at least 1, and an absent key reads as 0.
void MoreGames::SaveClickUrlIdx(int i) {
  if (i < 0 || i > 2) return;
  engine().store().setInt("url_" + std::to_string(i), i + 1);
}

bool MoreGames::AllClickUrl() const {
  for (int i = 0; i < 3; ++i)
    if (engine().store().getInt("url_" + std::to_string(i), 0) < 1) return false;
  return true;
}

void MoreGames::RateCurApp() {
  android::AndroidSide* a = clients().android;
  if (!a) return;
  try {
    a->openUrl(storeDetailsUrl(a->packageName()));
  } catch (const android::AndroidError&) {
    // Nothing is opened when the activity cannot be reached.
  }
}

void MoreGames::ShowLocalAd() {
  // Once all three have been clicked, this returns before touching any panel, so the other two
  // also stay as they are.
  if (AllClickUrl()) return;
  popAdObj->setActive(true);
  moreGameObj->setActive(false);
  quitGameObj->setActive(false);
}

// Left to the SDK object, and does nothing without one; moreGameObj is not switched on here.
void MoreGames::OpenMoreGames() {
  if (PelanSdk* s = PelanSdk::Instance()) s->OpenMoreGame();
}
void MoreGames::CloseQuitGame() { quitGameObj->setActive(false); }
void MoreGames::ClosePopAd() { popAdObj->setActive(false); }
void MoreGames::CloseApp() { engine().quit(); }
void MoreGames::DownloadForFree() { log("download for free!"); }
void MoreGames::DownGame() { log("download game!"); }

void MoreGames::HideAllObjs() {
  moreGameObj->setActive(false);
  quitGameObj->setActive(false);
  popAdObj->setActive(false);
}

}  // namespace publisher
