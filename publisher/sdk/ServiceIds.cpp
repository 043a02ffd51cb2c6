/*
 * Turns settings text into a ServiceIds. load reads the whole file and hands it to parse, which
 * does the interpreting and reports no errors: a line it cannot use is passed over, and a key
 * given twice keeps its last value.
 */
#include "publisher/sdk/ServiceIds.h"

#include <fstream>
#include <sstream>

namespace publisher {

namespace {
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  // Text of blanks alone ends here, so the positions below exist.
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

ServiceIds ServiceIds::parse(const std::string& text) {
  ServiceIds ids;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    // The line is trimmed already, so an indented # starts a comment too.
    if (line.empty() || line[0] == '#') continue;
    // The first = splits the line: "package = a=b" gives "a=b".
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key == "developer_id") ids.developerId = value;
    else if (key == "ad_unit_banner") ids.bannerUnit = value;
    else if (key == "ad_unit_interstitial") ids.interstitialUnit = value;
    else if (key == "ad_unit_rewarded") ids.rewardedUnit = value;
    else if (key == "video_game_id") ids.videoGameId = value;
    else if (key == "attribution_dev_key") ids.attributionKey = value;
    else if (key == "package") ids.package = value;
    else if (key == "store_web") ids.storeWeb = value;
    else if (key == "store_scheme") ids.storeScheme = value;
  }
  while (!ids.storeWeb.empty() && ids.storeWeb.back() == '/') ids.storeWeb.pop_back();
  return ids;
}

bool ServiceIds::load(const std::string& path, ServiceIds& out, std::string& error) {
  std::ifstream f(path);
  // On this path out keeps what it held.
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  out = parse(ss.str());
  return true;
}

}  // namespace publisher
