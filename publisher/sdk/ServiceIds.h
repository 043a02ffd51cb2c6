#pragma once

#include <string>

namespace publisher {

// The publisher services' account identifiers, read from their settings file. Missing keys stay
// empty, which switches the service that needs them off.
struct ServiceIds {
  std::string developerId;
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  std::string videoGameId;
  std::string attributionKey;
  std::string package;
  std::string storeWeb;     // the store's web address, without a trailing slash
  std::string storeScheme;  // the store's own scheme, for links to its app

  // "key = value" lines; unknown keys and lines without "=" are skipped. False when the file
  // cannot be read.
  static bool load(const std::string& path, ServiceIds& out, std::string& error);
  static ServiceIds parse(const std::string& text);
};

}  // namespace publisher
