#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace publisher {

// The cross-promotion catalogue: the publisher's other titles, their store pages, the click
// record, and the promotion pop-up, more-games and quit panels.
class MoreGames : public engine::Behaviour {
 public:
  std::vector<engine::TextureRef> icon_sprite;
  std::vector<engine::TextureRef> big_sprite;
  std::string gameInfo;  // the catalogue's text resource, a path under the assets folder
  engine::Ptr<engine::GameObject> moreGameObj, quitGameObj, popAdObj;
  std::vector<std::string> moregame_titles, moregame_des, moregame_url;
  static int count;
  static engine::Ptr<MoreGames> _instance;
  static void resetShared();

  static MoreGames* Instance();
  // The promotion interstitial the desktop's interstitial shows as its house ad, or null.
  static engine::GameObject* promotionPanel();

  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Awake() override;
  void Start() override;

  // Parses `text` into the three columns: three-line records of title, package, description.
  // A title or description past kMaxFieldBytes is cut there (laying out a very long text would
  // stall the window); a record whose package is longer is left out, as a cut one would name
  // another game.
  static constexpr size_t kMaxFieldBytes = 200;
  void SetContents(const std::string& text);
  void SetContents();

  engine::TextureRef GetBannerIconTexture(int i) const;
  engine::TextureRef GetNormalIconTexture(int i) const { return GetBannerIconTexture(i); }
  engine::TextureRef GetBannerTexture(int i) const;
  std::string GetBannerTitle(int i) const;
  std::string GetMoreGameTitle(int i) const { return GetBannerTitle(i); }
  std::string GetMoreGameDes(int i) const;
  void ClickUrl(int i);
  void ClickSpecialUrl(int i) { ClickUrl(i); }
  void SaveClickUrlIdx(int i);
  bool AllClickUrl() const;
  static void RateCurApp();

  void ShowLocalAd();
  void OpenMoreGames();
  void OpenMoreGamesFromQuit() { OpenMoreGames(); }
  void OpenQuitGame() { OpenMoreGames(); }
  void CloseMoreGames() {}
  void CloseQuitGame();
  void ClosePopAd();
  void CloseApp();
  void RateApp() { RateCurApp(); }
  void DownloadForFree();
  void DownGame();
  void HideAllObjs();
};

}  // namespace publisher
