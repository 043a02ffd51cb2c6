// The account identifiers' settings file.
#include "publisher/sdk/ServiceIds.h"

#include <gtest/gtest.h>

namespace {

using publisher::ServiceIds;

// The rewarded line shows the trimming: spaces around the key and the value go, and so does the
// carriage return of a CRLF line ending, leaving "rw/1".
TEST(ServiceIds, ReadsKeyValueLinesAndSkipsTheRest) {
  ServiceIds ids = ServiceIds::parse(
      "# comment\n"
      "  ad_unit_rewarded =  rw/1 \r\n"
      "unknown = x\n"
      "no equals sign\n"
      "developer_id=Dev=One\n"
      "store_web = https://store.example.com//\n");
  EXPECT_EQ(ids.rewardedUnit, "rw/1");
  EXPECT_EQ(ids.developerId, "Dev=One") << "only the first = splits";
  // Both trailing slashes are dropped, while the pair after "https:" stays.
  EXPECT_EQ(ids.storeWeb, "https://store.example.com");
  EXPECT_EQ(ids.interstitialUnit, "") << "missing keys stay empty";
}

TEST(ServiceIds, TheShippedFileHoldsEveryIdentifier) {
  ServiceIds ids;
  std::string error;
  // A fatal assertion, because the field checks below mean nothing on identifiers that were not
  // loaded.
  ASSERT_TRUE(ServiceIds::load(std::string(BOXING_ASSETS_DIR) + "/publisher/services.txt", ids,
                               error))
      << error;
  for (const std::string* v : {&ids.developerId, &ids.bannerUnit, &ids.interstitialUnit,
                               &ids.rewardedUnit, &ids.videoGameId, &ids.attributionKey,
                               &ids.package, &ids.storeWeb, &ids.storeScheme})
    EXPECT_FALSE(v->empty());
  // The non-empty check above would let a truncated key through, so its length is pinned too.
  EXPECT_EQ(ids.attributionKey.size(), 22u);
  EXPECT_FALSE(ServiceIds::load("/nonexistent/services.txt", ids, error));
}

}  // namespace
