// Downloads against a server on this machine: what is fetched, what is refused, and that every
// failure ends as a failed download within its time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/Network.h"
#include "tests/support/TestServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestServer;

// Waits in real time for a download, at most `limit` seconds; returns the seconds it took.
double await(const net::DownloadRef& d, double limit = 10) {
  auto start = Clock::now();
  while (!d->done() && std::chrono::duration<double>(Clock::now() - start).count() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

net::Settings quick() {
  net::Settings s;
  s.connectTimeoutSeconds = 1;
  s.totalTimeoutSeconds = 1.5;
  return s;
}

class Downloads : public ::testing::Test {
 protected:
  TestServer server;
  net::Network network{quick()};
};

TEST_F(Downloads, CasesEndAsTheyShould) {
  const std::string doc = "<gameconfigs><g2 st=\"1_a_b_1\"/></gameconfigs>";
  server.serve("/good.xml", doc);
  server.serve("/missing.xml", "not here", "text/plain", 404);
  server.redirect("/to-file", "file:///etc/passwd");
  server.redirect("/r1", server.url("/r2"));
  server.redirect("/r2", server.url("/r3"));
  server.redirect("/r3", server.url("/good.xml"));
  server.redirect("/r0", server.url("/r1"));
  server.huge("/huge.xml", (size_t{1} << 20) + 1);
  server.huge("/big-image", size_t{3} << 20);
  server.huge("/huge-image", (size_t{4} << 20) + 1);
  server.cut("/cut.xml", 1000, 10);

  struct Case {
    const char* path;
    net::Body kind;
    bool ok;
    const char* errorPart;
  };
  const Case cases[] = {
      {"/good.xml", net::Body::Document, true, ""},
      {"/missing.xml", net::Body::Document, false, "404"},
      {"/to-file", net::Body::Document, false, ""},
      {"/r1", net::Body::Document, true, ""},   // three redirects
      {"/r0", net::Body::Document, false, ""},  // four
      {"/huge.xml", net::Body::Document, false, "larger than 1048576"},
      {"/big-image", net::Body::Image, true, ""},
      {"/huge-image", net::Body::Image, false, "larger than 4194304"},
      {"/cut.xml", net::Body::Document, false, ""},
  };
  for (const Case& c : cases) {
    net::DownloadRef d = network.fetch(server.url(c.path), c.kind);
    await(d);
    ASSERT_TRUE(d->done()) << c.path;
    EXPECT_EQ(d->ok(), c.ok) << c.path << ": " << d->error();
    EXPECT_NE(d->error().find(c.errorPart), std::string::npos) << c.path << ": " << d->error();
    if (!c.ok) {
      EXPECT_TRUE(d->body().empty()) << c.path;
    }
  }
  EXPECT_EQ(network.fetch(server.url("/good.xml"), net::Body::Document)->url(),
            server.url("/good.xml"));
  net::DownloadRef again = network.fetch(server.url("/r1"), net::Body::Document);
  await(again);
  EXPECT_EQ(again->body(), doc);
}

TEST_F(Downloads, RefusedAddressesFailAtOnceWithoutARequest) {
  for (std::string url :
       {std::string(), std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"),
        std::string("javascript:alert(1)"), std::string("gopher://127.0.0.1/"), server.url("/a b"),
        "http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/x"}) {
    net::DownloadRef d = network.fetch(url, net::Body::Document);
    EXPECT_TRUE(d->done()) << url;
    EXPECT_FALSE(d->ok()) << url;
  }
  EXPECT_EQ(server.hits("/x"), 0);
}

TEST_F(Downloads, ASlowBodyFailsAtTheTotalTimeOut) {
  server.slow("/slow.xml", 4);
  net::DownloadRef d = network.fetch(server.url("/slow.xml"), net::Body::Document);
  double took = await(d);
  ASSERT_TRUE(d->done());
  EXPECT_FALSE(d->ok());
  EXPECT_GE(took, 1.3);
  EXPECT_LT(took, 3.0) << "the total time-out is 1.5 s";
}

TEST_F(Downloads, AClosedPortFailsQuickly) {
  int port = server.port();
  server.stop();
  net::DownloadRef d =
      network.fetch("http://127.0.0.1:" + std::to_string(port) + "/good.xml", net::Body::Document);
  EXPECT_LT(await(d), 1.2);
  EXPECT_FALSE(d->ok());
}

TEST_F(Downloads, ManyAtOnceAllEnd) {
  server.serve("/a", "A", "text/plain");
  server.slow("/s", 0.3);
  std::vector<net::DownloadRef> all;
  for (int i = 0; i < 6; ++i)
    all.push_back(network.fetch(server.url(i % 2 ? "/a" : "/s"), net::Body::Document));
  for (auto& d : all) {
    await(d);
    EXPECT_TRUE(d->ok()) << d->error();
  }
}

TEST_F(Downloads, WaitingForIdleEndsWhenTheLastDownloadHasEnded) {
  network.waitIdle();  // nothing under way
  server.slow("/slow", 0.3);
  server.slow("/slower", 5);
  net::DownloadRef a = network.fetch(server.url("/slow"), net::Body::Document);
  net::DownloadRef b = network.fetch(server.url("/slower"), net::Body::Document);
  auto start = Clock::now();
  network.waitIdle();
  EXPECT_TRUE(a->done() && b->done());
  EXPECT_TRUE(a->ok());
  EXPECT_FALSE(b->ok()) << "ended by the time-out";
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3);
}

TEST(DownloadsStop, WhatIsUnderWayFailsWhenTheNetworkGoes) {
  TestServer server;
  server.slow("/slow", 3);
  net::DownloadRef d;
  {
    net::Network network(quick());
    d = network.fetch(server.url("/slow"), net::Body::Document);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(d->done());
  EXPECT_FALSE(d->ok());
}

TEST(DownloadsWithoutNetwork, FailAtOnceAndNothingIsReachable) {
  ASSERT_EQ(net::Network::current(), nullptr);
  net::DownloadRef d = net::fetch("http://127.0.0.1:1/x", net::Body::Document);
  EXPECT_TRUE(d->done());
  EXPECT_FALSE(d->ok());
  EXPECT_FALSE(net::reachable({"http://127.0.0.1:1/x"}));
}

TEST(Reachability, LocalAddressesAndOffline) {
  {
    net::Network n;
    EXPECT_TRUE(net::reachable({"", "http://127.0.0.1:8080/c.xml"}));
    EXPECT_TRUE(net::reachable({"http://localhost/c.xml"}));
    EXPECT_TRUE(net::reachable({"http://[::1]:9/c.xml"}));
  }
  net::Settings off;
  off.offline = true;
  net::Network n(off);
  EXPECT_FALSE(net::reachable({"http://127.0.0.1:8080/c.xml"}));
  EXPECT_FALSE(net::reachable({}));
}

TEST(LocalAddress, ByHost) {
  struct Case {
    const char* url;
    bool local;
  } cases[] = {{"http://127.0.0.1/x", true},
               {"https://127.8.9.10:4/", true},
               {"http://LOCALHOST/", true},
               {"http://[::1]/", true},
               {"http://128.0.0.1/", false},
               {"https://example.org/", false},
               {"", false},
               {"not an address", false},
               {"http://127.0.0.1.evil.org/", false}};
  for (const Case& c : cases) EXPECT_EQ(net::isLocalAddress(c.url), c.local) << c.url;
}

TEST(CheckedLink, OnlyAllowedSchemesAndEncodedQueries) {
  struct Case {
    const char* url;
    const char* expect;  // null: refused
  } cases[] = {
      {"https://example.org/page?id=1", "https://example.org/page?id=1"},
      {"market://details?id=com.pelan.game", "market://details?id=com.pelan.game"},
      {"HTTPS://example.org/", "https://example.org/"},
      {"https://example.org/p?q=\"<x>\"&r=50%", "https://example.org/p?q=%22%3Cx%3E%22&r=50%25"},
      {"https://example.org/p?q=%41", "https://example.org/p?q=%41"},
      {"http://example.org/", nullptr},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"https://a b/", nullptr},
      {"https://example.org/\n", nullptr},
      {"https://user:pw@example.org/", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    auto out = net::checkedLink(c.url, {"https", "market"}, why);
    if (c.expect) {
      ASSERT_TRUE(out) << c.url << ": " << why;
      EXPECT_EQ(*out, c.expect) << c.url;
    } else {
      EXPECT_FALSE(out) << c.url << " -> " << out.value_or("");
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

}  // namespace
