/*
 * Defines the shared publisher settings and gives them their defaults, once during static
 * initialisation and again at every resetShared. GetAllIDs then overwrites them from the setup
 * document through KovraReadXML.
 */
#include "publisher/config/AdIDs.h"

#include "publisher/config/KovraReadXML.h"

namespace publisher {

// These definitions stand above kInitialised so that the fields are constructed before its
// initialiser assigns to them.
std::optional<std::string> AdIDs::Admob_ID;
std::optional<std::string> AdIDs::AppodealKey;
std::string AdIDs::XML_Url;
std::string AdIDs::Backup_XML_Url;
std::string AdIDs::Resources_XML_FileName;
int AdIDs::Xml_ID;
bool AdIDs::IsPortraitGame;
std::string AdIDs::NextLevel;
float AdIDs::NextLevelLoadTime;
float AdIDs::AdDelayTime;
std::string AdIDs::ClientID;
std::string AdIDs::LeaderBoardID;
std::string AdIDs::GameUrl;
std::string AdIDs::GameName;
std::string AdIDs::GameCaption;
std::string AdIDs::IconURL;
std::string AdIDs::Description;
std::string AdIDs::GamePackageName;

namespace {
// Fills the fields before main() and again at every reset.
const bool kInitialised = (AdIDs::resetShared(), true);
}  // namespace

void AdIDs::resetShared() {
  Admob_ID.reset();
  AppodealKey.reset();
  XML_Url = "";
  Backup_XML_Url = "";
  Resources_XML_FileName = "GameConfigs";
  // Picks the game's element in the configuration document: 2 makes readGameValues read
  // gameconfigs/g2.
  Xml_ID = 2;
  IsPortraitGame = true;
  NextLevel = "Menu";
  NextLevelLoadTime = 0.5f;
  AdDelayTime = 90.0f;
  ClientID = "";
  LeaderBoardID = "";
  GameUrl = "";
  GameName = "";
  GameCaption = "";
  IconURL = "";
  Description = "";
  GamePackageName = "xxx";
}

void AdIDs::GetAllIDs() { KovraReadXML::GetAdDetails(); }

}  // namespace publisher
