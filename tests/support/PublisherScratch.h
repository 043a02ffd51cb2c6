#pragma once

#include <string>
#include <vector>

#include "platform/android/DesktopAndroid.h"
#include "publisher/PublisherRegistry.h"
#include "publisher/sdk/Clients.h"
#include "tests/support/ScratchEngine.h"

namespace testing_support {

// A scratch engine for a publisher behaviour: the publisher's shared state and clients cleared
// around each test, and a desktop Android side whose opened links land in `opened`.
template <class Script>
class PublisherScratch : public ScratchEngine<Script> {
 protected:
  void SetUp() override {
    publisher::resetPublisherShared();
    ScratchEngine<Script>::SetUp();
    publisher::Clients& c = publisher::clients();
    c = publisher::Clients{};
    c.ids.storeWeb = "https://store.example.com";
    c.android = &android;
  }
  void TearDown() override {
    ScratchEngine<Script>::TearDown();
    publisher::resetPublisherShared();
    publisher::clients() = publisher::Clients{};
  }

  std::vector<std::string> opened;
  android::UrlOpener opener{"market",
                            [this](const std::vector<std::string>& argv) {
                              opened.push_back(argv.at(1));
                              return true;
                            },
                            {}};
  android::DesktopAndroid android{"com.kovra.test", opener};
};

}  // namespace testing_support
