// XML documents: parsing, refusals, path queries, text and attributes, writing back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/xml/Xml.h"
#include "tests/support/TempDir.h"

namespace {

TEST(XmlDocument, RefusesWhatIsNotAPlainDocument) {
  struct Case {
    const char* text;
    const char* errorPart;
  } cases[] = {
      {"", "element"},
      {"garbage", "element"},
      {"<a><b></a>", ""},
      {"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "DOCTYPE"},
      {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", "DOCTYPE"},
      {"<!DOCTYPE a><a/>", "DOCTYPE"},
      {"<a/><!ENTITY e \"x\">", ""},
  };
  for (const Case& c : cases) {
    xml::Document d;
    std::string error;
    EXPECT_FALSE(d.parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
    EXPECT_TRUE(d.empty()) << c.text;
  }
}

// "<a><a>...text...</a></a>", `depth` elements deep, with a sibling after the innermost.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + "x<![CDATA[y]]>" + close.substr(0, 4) + "<b>z</b>" + close.substr(4);
}

TEST(XmlDocument, NestingPastTheLimitIsRefusedAndTextIsGatheredAtTheLimit) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "deep.xml").string();
  struct Case {
    int depth;
    bool accepted;
  } cases[] = {{64, true}, {65, false}, {50000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const std::string text = nested(c.depth);
    std::ofstream(path, std::ios::trunc) << text;
    xml::Document fromText, fromFile;
    std::string error, fileError;
    EXPECT_EQ(fromText.parse(text, error), c.accepted) << error;
    EXPECT_EQ(fromFile.loadFile(path, fileError), c.accepted) << fileError;
    if (c.accepted) {
      EXPECT_EQ(fromText.first("a").text(), "xyz");
      EXPECT_EQ(fromFile.first("//b").text(), "z");
    } else {
      EXPECT_EQ(error, "elements nested deeper than 64 levels");
      EXPECT_EQ(fileError, path + ": elements nested deeper than 64 levels");
      EXPECT_TRUE(fromFile.empty());
    }
  }
}

TEST(XmlDocument, AFailedParseEmptiesTheEarlierContent) {
  xml::Document d;
  std::string error;
  ASSERT_TRUE(d.parse("<a><b>1</b></a>", error)) << error;
  EXPECT_FALSE(d.parse("<a>", error));
  EXPECT_TRUE(d.select("a/b").empty());
}

TEST(XmlDocument, PathsTextsAndAttributes) {
  xml::Document d;
  std::string error;
  ASSERT_TRUE(d.parse(R"(<?xml version="1.0"?>
<gameconfigs>
  <g2 st="1_a_b_1" empty=""/>
  <XmlUrl>first <b>bold</b> &amp; <![CDATA[<raw>]]></XmlUrl>
  <XmlUrl>second</XmlUrl>
  <inner><adsetup><XmlUrl>deep</XmlUrl></adsetup></inner>
</gameconfigs>)",
                      error))
      << error;
  EXPECT_EQ(d.first("gameconfigs/g2").attribute("st"), "1_a_b_1");
  EXPECT_EQ(d.first("gameconfigs/g2").attribute("empty"), "");
  EXPECT_EQ(d.first("gameconfigs/g2").attribute("missing"), std::nullopt);
  EXPECT_FALSE(d.first("gameconfigs/g1"));
  EXPECT_EQ(d.first("gameconfigs/g1").attribute("st"), std::nullopt);
  EXPECT_EQ(d.first("gameconfigs/g1").text(), "");
  ASSERT_EQ(d.select("gameconfigs/XmlUrl").size(), 2u);
  EXPECT_EQ(d.first("gameconfigs/XmlUrl").text(), "first bold & <raw>");
  EXPECT_EQ(d.select("//adsetup/XmlUrl").size(), 1u);
  EXPECT_EQ(d.first("//adsetup/XmlUrl").text(), "deep");
  std::string bad;
  EXPECT_TRUE(d.select("gameconfigs/[", &bad).empty());
  EXPECT_FALSE(bad.empty());
}

TEST(XmlDocument, WritesBackWhatItRead) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "doc.xml").string();
  std::ofstream(path)
      << "<adsetup><XmlUrl>old</XmlUrl><x><adsetup><XmlUrl>o2</XmlUrl></adsetup></x></adsetup>";
  xml::Document d;
  std::string error;
  ASSERT_TRUE(d.loadFile(path, error)) << error;
  for (xml::Node n : d.select("//adsetup/XmlUrl")) n.setText("new & <better>");
  ASSERT_TRUE(d.saveFile(path, error)) << error;
  xml::Document again;
  ASSERT_TRUE(again.loadFile(path, error)) << error;
  ASSERT_EQ(again.select("//adsetup/XmlUrl").size(), 2u);
  for (xml::Node n : again.select("//adsetup/XmlUrl")) EXPECT_EQ(n.text(), "new & <better>");
  EXPECT_FALSE(again.loadFile((dir.path() / "none.xml").string(), error));
  EXPECT_TRUE(again.empty());
}

}  // namespace
