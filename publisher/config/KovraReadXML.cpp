/*
 * Reads two documents: the local setup document, which fills the shared AdIDs fields, and the game
 * configuration, which fills this object's fields and pop-ups. GetAdDetails has to come first,
 * because the download addresses, the shipped copy's name and the game's number come from AdIDs.
 * The loading routines put a downloaded or shipped document into the shared xmlDoc.
 * LoadXmlAllinone then goes straight to the main scene, while LoadXMLData first has
 * readDataToVariables take the values out.
 */
#include "publisher/config/KovraReadXML.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/TextResources.h"
#include "platform/net/Network.h"
#include "publisher/config/AdIDs.h"
#include "publisher/config/ConfigValues.h"
#include "publisher/sdk/Clients.h"
#include "publisher/sdk/PelanSdk.h"

namespace publisher {

std::shared_ptr<xml::Document> KovraReadXML::xmlDoc;
std::shared_ptr<xml::Document> KovraReadXML::XmlDocAllinOne;
std::string KovraReadXML::Texture1url, KovraReadXML::link1url, KovraReadXML::Texture2url,
    KovraReadXML::link2url, KovraReadXML::Texture3url, KovraReadXML::link3url,
    KovraReadXML::Texture4url, KovraReadXML::link4url, KovraReadXML::Texture5url,
    KovraReadXML::link5url, KovraReadXML::Texture6url, KovraReadXML::link6url;
// When not empty, this path replaces the EditorDetails resource for both reading and saving the
// setup document.
std::string KovraReadXML::setupFile;

namespace {

// The built-in promotion code, until the remote document says otherwise. (The publisher's
// developer identifier comes from the services' settings file.)
constexpr const char* kDefaultPromoCode = "PUNCH2026";

// A value the document should hold and does not: the reading stops there.
class MissingValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns every kind of absence into MissingValue, a null document included, so callers need no
// check before their first read. An attribute that is present but empty is no error and comes back
// as an empty text.
std::string attributeOf(const xml::Document* doc, const std::string& path, const char* name) {
  xml::Node n = doc ? doc->first(path) : xml::Node();
  if (!n) throw MissingValue("no element " + path);
  std::optional<std::string> v = n.attribute(name);
  if (!v) throw MissingValue("no attribute " + std::string(name) + " on " + path);
  return *v;
}

// Keeps empty parts: "1_a__1" gives "1", "a", "" and "1". An empty text gives one empty part, so
// the result always has an element 0.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // Without a further separator, at is npos and the count exceeds what is left, so substr takes
    // the rest of the text.
    parts.push_back(s.substr(start, at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

KovraReadXML::KovraReadXML()
    : AdmobXmlData(""),
      AppodealData(""),
      CanShowAd(true),
      PublisherName(clients().ids.developerId),
      PromoCode(kDefaultPromoCode) {}

void KovraReadXML::describe(engine::Fields& f) { KovraMoreGames::describe(f); }

void KovraReadXML::resetShared() {
  xmlDoc.reset();
  XmlDocAllinOne.reset();
  for (std::string* s : {&Texture1url, &link1url, &Texture2url, &link2url, &Texture3url, &link3url,
                         &Texture4url, &link4url, &Texture5url, &link5url, &Texture6url, &link6url})
    s->clear();
  setupFile.clear();
}

// ---------------------------------------------------------------- loading

void KovraReadXML::loadMainScene() {
  // The splash loads the main scene on its own after a while; when a fetch outlasts it, loading
  // it again would start the game a second time (and take a first launch for a returning one).
  if (engine().sceneName() == kMainScene) return;
  engine().loadScene(kMainScene);
}

// Asks about the two addresses in AdIDs, also when LoadXMLData is about to download from an
// address of its own.
bool KovraReadXML::IsInternetAvailable() {
  return net::reachable({AdIDs::XML_Url, AdIDs::Backup_XML_Url});
}

void KovraReadXML::parseInto(const std::string& text, bool logNull) {
  if (logNull) log("null");
  auto doc = std::make_shared<xml::Document>();
  // The shared document is exchanged before parsing, so the previous configuration is gone even if
  // this text is refused; LoadLocalXML then puts a further document in its place.
  xmlDoc = doc;
  std::string error;
  // A body that is not a usable document counts as none: the shipped copy stands in, rather
  // than an empty document, so a later read still finds this game's values.
  if (!doc->parse(text, error)) {
    log("remote configuration refused: " + error);
    LoadLocalXML();
  }
}

// Tries the main address, then the backup, then the shipped copy, and ends in loadMainScene on
// every path. When offline it leaves xmlDoc as it was. It fills no fields: that is the work of
// readDataToVariables.
engine::Routine KovraReadXML::LoadXmlAllinone() {
  co_await engine::waitSeconds(0);
  log("yes connected");
  if (!IsInternetAvailable()) {
    loadMainScene();
    co_return;
  }
  net::DownloadRef www = net::fetch(AdIDs::XML_Url, net::Body::Document);
  co_await net::wait(www);
  // Once a body has arrived, the backup address is no longer tried: a body that does not parse is
  // replaced by the shipped copy inside parseInto.
  if (www->ok()) {
    parseInto(www->body(), true);
  } else {
    www = net::fetch(AdIDs::Backup_XML_Url, net::Body::Document);
    co_await net::wait(www);
    if (www->ok())
      parseInto(www->body(), false);
    else
      LoadLocalXML();
  }
  www.reset();
  loadMainScene();
}

// Takes the address by value, so the coroutine keeps its own copy across its waits; a reference
// could outlive the caller's string. A failed download is tried once more from the same address
// before the shipped copy is used.
engine::Routine KovraReadXML::LoadXMLData(std::string str) {
  co_await engine::waitSeconds(0);
  log("yes connected");
  if (!IsInternetAvailable()) {
    LoadLocalXML();
    readDataToVariables();
    co_return;
  }
  net::DownloadRef www = net::fetch(str, net::Body::Document);
  co_await net::wait(www);
  if (www->ok()) {
    parseInto(www->body(), true);
  } else {
    www = net::fetch(str, net::Body::Document);
    co_await net::wait(www);
    if (www->ok())
      parseInto(www->body(), false);
    else
      LoadLocalXML();
  }
  www.reset();
  readDataToVariables();
}

engine::Routine KovraReadXML::LoadNextLevel(float waitTime) {
  co_await engine::waitSeconds(waitTime);
  loadMainScene();
}

void KovraReadXML::LoadLocalXML() {
  auto doc = std::make_shared<xml::Document>();
  // Set before the resource is looked up, so a missing or malformed resource leaves an empty
  // document. Reading from it then stops at the first value with MissingValue.
  xmlDoc = doc;
  // A reference to the shared setting, not a copy: "GameConfigs.xml" becomes "GameConfigs" for
  // later loads too, and SaveAdDetails would write the shortened name.
  std::string& name = AdIDs::Resources_XML_FileName;
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
    name.erase(name.size() - 4);
  std::optional<std::string> text = engine::loadTextResource(engine().config().assetsDir, name);
  if (!text) {
    log("Exception ");
    return;
  }
  std::string error;
  if (!doc->parse(*text, error))
    VarekDebug::LogError(
        "Varek XML reading error please check resources xml file name with the name you have "
        "given " +
        error);
}

// ---------------------------------------------------------------- reading

void KovraReadXML::readGameValues() {
  // May be null if nothing was loaded. The first attributeOf below throws in that case, so the
  // direct doc->select calls further down are reached only with a document.
  const xml::Document* doc = xmlDoc.get();
  auto game = [] { return "gameconfigs/g" + std::to_string(AdIDs::Xml_ID); };
  CurrentIDInfo = attributeOf(doc, game(), "st");
  CurrentIDPopupInfo = attributeOf(doc, game(), "popupst");
  CurrentIDLeftPopupInfo = attributeOf(doc, game(), "popupstLeft");
  CurrentIDRightPopupInfo = attributeOf(doc, game(), "popupstRight");
  PublisherName = attributeOf(doc, "gameconfigs/publisher", "name");
  MoreGamesPackageName = attributeOf(doc, "gameconfigs/MoreGames", "url");
  std::optional<bool> need = parseBool(attributeOf(doc, "gameconfigs/MoreGames", "need"));
  // Any text other than true or false stops the reading, and the fields assigned above keep their
  // new values.
  if (!need) throw MissingValue("MoreGames need is not True or False");
  NeedMoreGames = *need;
  // The Promo element may be absent, which leaves the built-in code in place; if it is present
  // without a code attribute, the reading stops.
  if (!doc->select("gameconfigs/Promo").empty())
    PromoCode = attributeOf(doc, "gameconfigs/Promo", "code");
  log("current id info : " + CurrentIDInfo + " :: " + PromoCode);
  // A status text of fewer than four parts sets what its parts hold and leaves the rest.
  std::vector<std::string> parts = split(CurrentIDInfo, '_');
  // For "1_abc_def_1" this turns the menu ad on, sets AppodealData to "abc" and AdmobXmlData to
  // "def", and turns the no-ads button on. Both flags are only ever raised here: a "0" leaves them
  // as they were.
  if (parts[0] == "1") {
    VarekDebug::Log("Menu Ad true");
    IsMenuAdOn = true;
  }
  if (parts.size() > 1) AppodealData = parts[1];
  if (parts.size() > 2) AdmobXmlData = parts[2];
  if (parts.size() > 3 && parts[3] == "1") IsNoAdsButton = true;
  const std::string pages = AdIDs::IsPortraitGame ? "gameconfigs/mg1" : "gameconfigs/mg2";
  MoreGamesURL = attributeOf(doc, pages, "linkto");
  ExitPageURL = attributeOf(doc, pages, "exitlinkto");
  // An optional element again: without it AdDelayTime keeps its earlier value, and with it the
  // seconds must convert.
  if (!doc->select("gameconfigs/AdDelay").empty()) {
    std::optional<float> s = parseFloat(attributeOf(doc, "gameconfigs/AdDelay", "seconds"));
    if (!s) throw MissingValue("AdDelay seconds is not a number");
    AdIDs::AdDelayTime = *s;
  }
}

// Only MissingValue is caught; other exceptions pass to the caller.
void KovraReadXML::readDataToVariables() {
  // A document that lacks a value is read up to it; the main scene is reached all the same.
  try {
    readGameValues();
    ReadPopupData();
  } catch (const MissingValue& e) {
    log(std::string("configuration read stopped: ") + e.what());
  }
  // IsMenuAdOn can be set even when the reading stopped later, since the flag is taken early in
  // readGameValues.
  if (IsMenuAdOn && IsInternetAvailable())
    startRoutine(showMenuAd());
  else
    startRoutine(LoadNextLevel(AdIDs::NextLevelLoadTime));
}

// Every attribute is required. The first absent one throws, leaving the links before it filled in
// and ending ReadPopupData as well.
void KovraReadXML::fillPopup(AdDetails& d, const char* path) {
  const xml::Document* doc = xmlDoc.get();
  d.LeftIconURL = attributeOf(doc, path, "leftlinkto");
  d.RightIconURL = attributeOf(doc, path, "rightlinkto");
  d.LeftIcon1URL = attributeOf(doc, path, "left1linkto");
  d.RightIcon1URL = attributeOf(doc, path, "right1linkto");
  d.ThirdIconURL = attributeOf(doc, path, "thirdlinkto");
  d.ThirdIcon1URL = attributeOf(doc, path, "third1linkto");
  d.LeftIconTextureURL = attributeOf(doc, path, "lefticonlinkto");
  d.RightIconTextureURL = attributeOf(doc, path, "righticonlinkto");
  d.LeftIcon1TextureURL = attributeOf(doc, path, "lefticon1linkto");
  d.RightIcon1TextureURL = attributeOf(doc, path, "righticon1linkto");
  d.thirdIconTextureURL = attributeOf(doc, path, "thirdiconlinkto");
  d.thirdIcon1TextureURL = attributeOf(doc, path, "thirdicon1linkto");
}

void KovraReadXML::ReadPopupData() {
  // All three objects exist before any is filled, so these pointers are not null even if the
  // reading stops halfway.
  MenuPopup = std::make_shared<AdDetails>();
  LevelCompletePopup = std::make_shared<AdDetails>();
  LevelFailPopup = std::make_shared<AdDetails>();
  fillPopup(*MenuPopup, "gameconfigs/menupopup");
  // Each picture routine starts only after its own pop-up has all its addresses. A value absent
  // from a later pop-up therefore does not prevent the routines started before it.
  startRoutine(saveMenuTextures());
  fillPopup(*LevelCompletePopup, "gameconfigs/menupopup");
  startRoutine(saveLevelCompleteTextures());
  fillPopup(*LevelFailPopup, "gameconfigs/levelfailpopup");
  startRoutine(saveLevelFailTextures());
}

// ---------------------------------------------------------------- the local setup document

namespace {

// Gives the text of the setup document, from setupFile if one is named and otherwise from the
// resource. It throws rather than returning an empty text when the source cannot be read; a named
// file is read with kMaxSetupBytes as its limit.
std::string setupText() {
  if (!KovraReadXML::setupFile.empty()) {
    std::string text, why;
    if (!engine::readSmallFile(KovraReadXML::setupFile, KovraReadXML::kMaxSetupBytes, text, why))
      throw std::runtime_error("setup document " + KovraReadXML::setupFile + " " + why);
    return text;
  }
  std::optional<std::string> text =
      engine::loadTextResource(engine::Engine::current().config().assetsDir, "EditorDetails");
  if (!text) throw std::runtime_error("no resource EditorDetails");
  return *text;
}

// Makes the same choice as setupText; the two must agree, or errors would name, and SaveAdDetails
// would change, a different document from the one read.
std::string setupPath() {
  if (!KovraReadXML::setupFile.empty()) return KovraReadXML::setupFile;
  return engine::Engine::current().config().assetsDir + "/resources/EditorDetails.xml";
}

}  // namespace

void KovraReadXML::GetAdDetails() {
  xml::Document doc;
  std::string error;
  if (!doc.parse(setupText(), error))
    throw std::runtime_error("setup document " + setupPath() + ": " + error);
  // An absent element throws, naming the element; if one occurs more than once, the first counts.
  auto text = [&doc](const char* name) {
    std::vector<xml::Node> nodes = doc.select(std::string("adsetup/") + name);
    if (nodes.empty()) throw std::runtime_error(std::string("setup document: no ") + name);
    return nodes.front().text();
  };
  // Takes the optional result of any of the parsers and unwraps it; the name serves only the error
  // message.
  auto number = [](const char* name, auto v) {
    if (!v) throw std::runtime_error(std::string("setup document: ") + name + " does not convert");
    return *v;
  };
  AdIDs::Admob_ID = text(AdIDs::ADMOB);
  AdIDs::AppodealKey = text(AdIDs::APPODEAL);
  AdIDs::XML_Url = text(AdIDs::XML_LINK);
  AdIDs::Backup_XML_Url = text(AdIDs::BACKUP_XML_LINK);
  AdIDs::Resources_XML_FileName = text(AdIDs::RESOURCES_XML);
  // A text such as " 2 " gives 2, while "2x" or an empty element throws. The fields assigned above
  // this line then keep their new values and those below keep their old ones.
  AdIDs::Xml_ID = number(AdIDs::XML_ID_PREF, parseInt32(text(AdIDs::XML_ID_PREF)));
  AdIDs::IsPortraitGame = number(AdIDs::IS_PORTRAIT, parseBool(text(AdIDs::IS_PORTRAIT)));
  AdIDs::NextLevel = text(AdIDs::NEXT_LEVEL);
  AdIDs::NextLevelLoadTime =
      number(AdIDs::NEXT_LEVEL_LOADTIME, parseFloat(text(AdIDs::NEXT_LEVEL_LOADTIME)));
  AdIDs::ClientID = text(AdIDs::PLAYGAMESERVICES_ID);
  AdIDs::LeaderBoardID = text(AdIDs::LEADERBOARD_ID);
  AdIDs::GameUrl = text(AdIDs::GAME_URL);
  AdIDs::GameName = text(AdIDs::GAME_NAME);
  AdIDs::GameCaption = text(AdIDs::GAME_CAPTION);
  AdIDs::IconURL = text(AdIDs::GAME_ICON_URL);
  AdIDs::Description = text(AdIDs::GAME_DESCRIPTION);
  AdIDs::GamePackageName = text(AdIDs::GAME_PACKAGE_NAME);
}

// Loads the existing document and replaces only the texts of known elements, so whatever else it
// holds is carried over. If it cannot be loaded, this throws before anything is written.
void KovraReadXML::SaveAdDetails() {
  const std::string path = setupPath();
  xml::Document doc;
  std::string error;
  if (!doc.loadFile(path, error)) throw std::runtime_error("setup document: " + error);
  auto put = [&doc](const char* name, const std::string& value) {
    // Changes every matching element and creates none: a setting whose element is absent is passed
    // over without an error.
    for (xml::Node n : doc.select(std::string("//adsetup/") + name)) n.setText(value);
  };
  // Spelled so that parseBool accepts it when the document is read again.
  auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
  // An identifier that was never read is saved as an empty text, so after the next reading it has
  // a value, though an empty one.
  put(AdIDs::ADMOB, AdIDs::Admob_ID.value_or(""));
  put(AdIDs::APPODEAL, AdIDs::AppodealKey.value_or(""));
  put(AdIDs::XML_LINK, AdIDs::XML_Url);
  put(AdIDs::BACKUP_XML_LINK, AdIDs::Backup_XML_Url);
  put(AdIDs::RESOURCES_XML, AdIDs::Resources_XML_FileName);
  put(AdIDs::XML_ID_PREF, std::to_string(AdIDs::Xml_ID));
  put(AdIDs::IS_PORTRAIT, flag(AdIDs::IsPortraitGame));
  put(AdIDs::NEXT_LEVEL, AdIDs::NextLevel);
  // Written in the shortest form that reads back as the same float, so 0.5 is saved as "0.5" and
  // repeated saving does not shift the value.
  put(AdIDs::NEXT_LEVEL_LOADTIME, formatFloat(AdIDs::NextLevelLoadTime));
  put(AdIDs::AD_DELAY_TIME, formatFloat(AdIDs::AdDelayTime));
  put(AdIDs::PLAYGAMESERVICES_ID, AdIDs::ClientID);
  put(AdIDs::LEADERBOARD_ID, AdIDs::LeaderBoardID);
  put(AdIDs::GAME_URL, AdIDs::GameUrl);
  put(AdIDs::GAME_NAME, AdIDs::GameName);
  put(AdIDs::GAME_CAPTION, AdIDs::GameCaption);
  put(AdIDs::GAME_ICON_URL, AdIDs::IconURL);
  put(AdIDs::GAME_DESCRIPTION, AdIDs::Description);
  put(AdIDs::GAME_PACKAGE_NAME, AdIDs::GamePackageName);
  if (!doc.saveFile(path, error)) throw std::runtime_error("setup document: " + error);
}

}  // namespace publisher
