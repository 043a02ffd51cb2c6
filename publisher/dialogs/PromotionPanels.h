#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

namespace publisher {

// The promotion interstitial: three large pictures that page by themselves, page dots, and the
// current title's icon, name, description and review count; it can also serve as an exit offer.
class UISdkInterstitial : public engine::Behaviour {
 public:
  engine::Ptr<engine::RectTransform> content;
  float distance = 0;
  engine::Vec3 contentVec;
  float bounceFri = 3000;
  float time = 0;
  engine::Ptr<engine::Image> dot1, dot2, dot3;
  std::vector<engine::Ptr<engine::Image>> pop_image;
  engine::Ptr<engine::Image> pop_icon;
  engine::Ptr<engine::Label> pop_name, pop_des, pop_pinglun;
  static engine::Ptr<UISdkInterstitial> _instance;
  static int _index;
  std::vector<std::string> pinglunNum = std::vector<std::string>(3);
  static void resetShared();

  static UISdkInterstitial* Instance() { return _instance.get(); }
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override { _instance = engine::Ptr<UISdkInterstitial>(this); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateScroll(); }

  std::string GetPinglunNum();
  void UpdateScroll();
  void UpdateCurGamePage();
  void OpenBigURL();
  void OpenCurBannerUrl(const std::string&) { OpenBigURL(); }
  void QuitGame_BtnNo();
  void OnBtnCloseClick();
  void QuitGame_BtnYes();
  void QuitGame_BtnMoreGame();
  void OnDownloadClick() {}

 private:
  void Init();
  void setDots(int current);
};

// A second page strip over the same three pages, with smoothed motion and its own timing.
class ScrollViewController : public engine::Behaviour {
 public:
  engine::Ptr<engine::RectTransform> content;
  float distance = 0;
  engine::Vec3 contentVec;
  float bounceFri = 0;
  float time = 0;
  engine::Ptr<engine::Image> dot1, dot2, dot3;

  void describe(engine::Fields& f) override;
  void Start() override;
  void Update() override;

 private:
  void setDots(int black);
};

// The more-games list: one row of icon, title and description per catalogue entry.
class UISdkMoreGame : public engine::Behaviour {
 public:
  std::vector<engine::Ptr<engine::GameObject>> allIconObj;
  void describe(engine::Fields& f) override;
  BOXING_OPERATIONS;
  void Start() override { InitUI(); }
  void InitUI() { InitPage(); }
  void InitPage();
  void ClickIconURL(const std::string& objectName);
  void ClickBannerURL(const std::string& objectName);
  void OnBtnCloseClick();
};

// A made-up review count as the panel shows it: 1068 is "(1,068)".
std::string reviewCountText(int n);

// The entry number after `prefix` characters of an object's name; -1 when there is none.
int entryIndex(const std::string& name, size_t prefix);

// Critically damped move of `current` towards `target` (no speed limit), keeping `velocity`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace publisher
