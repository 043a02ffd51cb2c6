#pragma once

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace publisher {

// The game's publisher settings, read from the local setup document "EditorDetails" when the
// ads manager is created. Everything is shared; the defaults stand until the document is read
// and wherever it ends early. The Android bridge (bridge/KovraMoreGames) reads the package and
// the promotion texts from here.
class AdIDs : public engine::Behaviour {
 public:
  AdIDs() {}

  static std::optional<std::string> Admob_ID;  // no value until the document is read
  static std::optional<std::string> AppodealKey;
  static std::string XML_Url;
  static std::string Backup_XML_Url;
  static std::string Resources_XML_FileName;
  static int Xml_ID;
  static bool IsPortraitGame;
  static std::string NextLevel;
  static float NextLevelLoadTime;
  static float AdDelayTime;
  // Game-services identifiers: their values are settings of the setup document.
  static std::string ClientID;
  static std::string LeaderBoardID;
  static std::string GameUrl;
  static std::string GameName;
  static std::string GameCaption;
  static std::string IconURL;
  static std::string Description;
  static std::string GamePackageName;

  static constexpr const char* ADMOB = "AdmobID";
  static constexpr const char* APPODEAL = "AppodealKey";
  static constexpr const char* XML_LINK = "XmlUrl";
  static constexpr const char* BACKUP_XML_LINK = "BackUpXmlUrl";
  static constexpr const char* RESOURCES_XML = "LocalXmlFileName";
  static constexpr const char* XML_ID_PREF = "XmlID";
  static constexpr const char* IS_PORTRAIT = "IsPortraitGame";
  static constexpr const char* NEXT_LEVEL = "NextLevel";
  static constexpr const char* NEXT_LEVEL_LOADTIME = "LevelLoadTime";
  static constexpr const char* AD_DELAY_TIME = "AdDelayTime";
  static constexpr const char* PLAYGAMESERVICES_ID = "ClientID";
  static constexpr const char* LEADERBOARD_ID = "LeaderBoardID";
  static constexpr const char* GAME_URL = "MarketLink";
  static constexpr const char* GAME_NAME = "GameName";
  static constexpr const char* GAME_CAPTION = "GameCaption";
  static constexpr const char* GAME_ICON_URL = "GameIconURL";
  static constexpr const char* GAME_DESCRIPTION = "GameDescription";
  static constexpr const char* GAME_PACKAGE_NAME = "GamePackageName";

  // Reads the local setup document into the fields (KovraReadXML::GetAdDetails). Throws where
  // the document ends early; what was read before stays.
  static void GetAllIDs();

  static void resetShared();
};

}  // namespace publisher
