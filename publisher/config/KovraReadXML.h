#pragma once

#include <memory>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Routine.h"
#include "platform/xml/Xml.h"
#include "publisher/bridge/KovraMoreGames.h"
#include "publisher/config/AdDetails.h"

namespace publisher {

// The remote configuration: loading it (start-up fetch, fetch-and-apply, local fallback), reading
// it into promotion records and ad slots, their images, and the menu ad.
class KovraReadXML : public KovraMoreGames {
 public:
  KovraReadXML();
  void describe(engine::Fields& f) override;

  // ---- loading ----
  engine::Routine LoadXmlAllinone();
  engine::Routine LoadXMLData(std::string str);
  engine::Routine LoadNextLevel(float waitTime);
  static bool IsInternetAvailable();
  void LoadLocalXML();

  // ---- reading ----
  void readDataToVariables();
  void ReadPopupData();

  // ---- promotion images ----
  engine::Routine saveMenuTextures();
  engine::Routine saveLevelCompleteTextures();
  engine::Routine saveLevelFailTextures();

  // ---- menu ad ----
  engine::Routine showMenuAd();
  void createObj();
  void showMenuAddisplay() { createObj(); }
  void LoadMarketURL();
  void CloseMenuAd();

  // ---- the local setup document ----
  static void GetAdDetails();
  static void SaveAdDetails();

  static std::shared_ptr<xml::Document> xmlDoc;
  static std::shared_ptr<xml::Document> XmlDocAllinOne;
  bool isMenuAdShown = false;
  std::string gamexmllink;
  std::string CurrentIDInfo;
  std::string CurrentIDPopupInfo;
  std::string CurrentIDLeftPopupInfo;
  std::string CurrentIDRightPopupInfo;
  std::string MenuAdImageURL;
  bool IsMenuAdOn = false;
  bool IsChartboostOn = false;
  std::string AdmobXmlData;
  std::string AppodealData;
  bool IsNoAdsButton = false;
  engine::TextureRef MenuAdTexture;
  bool CanShowAd = false;
  engine::TextureRef MoreGamesPopupTexture;
  std::string PublisherName;
  std::string MoreGamesPackageName;
  std::string PromoCode;
  bool NeedMoreGames = false;
  std::shared_ptr<AdDetails> MenuPopup;
  std::shared_ptr<AdDetails> LevelFailPopup;
  std::shared_ptr<AdDetails> LevelCompletePopup;
  static std::string Texture1url, link1url, Texture2url, link2url, Texture3url, link3url,
      Texture4url, link4url, Texture5url, link5url, Texture6url, link6url;

  // Which setup document is read and written: empty for the shipped resource "EditorDetails",
  // else a file (the command line's --setup).
  static std::string setupFile;
  static constexpr size_t kMaxSetupBytes = 1 << 20;  // a setup document is a few hundred bytes
  static constexpr const char* kMainScene = "MainMenu";
  static constexpr const char* kMenuAdTemplate = "Prefabs/MenuAd";

  static void resetShared();

 protected:
  // Loads the main scene unless it has been loaded since start-up: it starts once per launch.
  void loadMainScene();

 private:
  enum class PopupSet { Menu, LevelComplete, LevelFail };
  engine::Routine saveTextures(std::shared_ptr<AdDetails> record, PopupSet set);
  void copyToSlots(const AdDetails& d);
  void readGameValues();
  void fillPopup(AdDetails& d, const char* path);
  void parseInto(const std::string& text, bool logNull);
};

}  // namespace publisher
