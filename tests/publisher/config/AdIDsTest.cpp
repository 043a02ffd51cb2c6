// The local setup document: reading it into the holder, where reading stops, and writing back.
#include <fstream>
#include <iterator>

#include "publisher/config/AdIDs.h"
#include "tests/support/ConfigFixture.h"

namespace {

using publisher::AdIDs;
using publisher::KovraReadXML;
using testing_support::ConfigFixture;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SetupDocument : public ConfigFixture {};

TEST_F(SetupDocument, TheShippedOneHoldsTheDefaultsAndNoAddresses) {
  KovraReadXML::setupFile.clear();
  AdIDs::GetAllIDs();
  EXPECT_EQ(AdIDs::Admob_ID, "");
  EXPECT_EQ(AdIDs::XML_Url, "");
  EXPECT_EQ(AdIDs::Backup_XML_Url, "");
  EXPECT_EQ(AdIDs::Resources_XML_FileName, "GameConfigs");
  EXPECT_EQ(AdIDs::Xml_ID, 2);
  EXPECT_TRUE(AdIDs::IsPortraitGame);
  EXPECT_EQ(AdIDs::NextLevel, "Menu");
  EXPECT_FLOAT_EQ(AdIDs::NextLevelLoadTime, 0.5f);
  EXPECT_FLOAT_EQ(AdIDs::AdDelayTime, 90);
  EXPECT_FALSE(AdIDs::ClientID.empty());
  EXPECT_FALSE(AdIDs::GameName.empty());
}

TEST_F(SetupDocument, DefaultsStandBeforeAnyReading) {
  EXPECT_FALSE(AdIDs::Admob_ID.has_value());
  EXPECT_FALSE(AdIDs::AppodealKey.has_value());
  EXPECT_EQ(AdIDs::Xml_ID, 2);
  EXPECT_FLOAT_EQ(AdIDs::NextLevelLoadTime, 0.5f);
  EXPECT_EQ(AdIDs::GamePackageName, "xxx");
}

TEST_F(SetupDocument, ValuesConvertOrEndTheReadingThere) {
  struct Case {
    const char* element;
    bool accepted;
  } cases[] = {
      {"<IsPortraitGame>false</IsPortraitGame>", true},
      {"<IsPortraitGame>  TRUE \n</IsPortraitGame>", true},
      {"<IsPortraitGame>yes</IsPortraitGame>", false},
      {"<IsPortraitGame>1</IsPortraitGame>", false},
      {"<XmlID> -7 </XmlID>", true},
      {"<XmlID>+7</XmlID>", true},
      {"<XmlID>7.0</XmlID>", false},
      {"<XmlID>2147483648</XmlID>", false},
      {"<XmlID></XmlID>", false},
      {"<LevelLoadTime>1.25</LevelLoadTime>", true},
      {"<LevelLoadTime>1,25</LevelLoadTime>", false},
      {"<LevelLoadTime>inf</LevelLoadTime>", false},
  };
  for (const Case& c : cases) {
    std::string element = c.element;
    std::string name = element.substr(1, element.find('>') - 1);
    std::string original = name == "IsPortraitGame" ? "<IsPortraitGame>True</IsPortraitGame>"
                           : name == "XmlID"        ? "<XmlID>2</XmlID>"
                                                    : "<LevelLoadTime>0.5</LevelLoadTime>";
    AdIDs::resetShared();
    setup("https://a/c.xml", "", {{original, element}});
    if (c.accepted) {
      EXPECT_NO_THROW(AdIDs::GetAllIDs()) << c.element;
      EXPECT_EQ(AdIDs::GameName, "Knockout Champ") << c.element << ": read to the end";
    } else {
      EXPECT_ANY_THROW(AdIDs::GetAllIDs()) << c.element;
      EXPECT_EQ(AdIDs::XML_Url, "https://a/c.xml") << c.element << ": read before it";
      EXPECT_EQ(AdIDs::GameName, "") << c.element << ": not reached";
      EXPECT_EQ(AdIDs::NextLevel, "Menu") << c.element;
    }
  }
  AdIDs::resetShared();
  setup("", "",
        {{"<IsPortraitGame>True</IsPortraitGame>", "<IsPortraitGame>false</IsPortraitGame>"},
         {"<XmlID>2</XmlID>", "<XmlID> -7 </XmlID>"}});
  AdIDs::GetAllIDs();
  EXPECT_FALSE(AdIDs::IsPortraitGame);
  EXPECT_EQ(AdIDs::Xml_ID, -7);
}

TEST_F(SetupDocument, FirstOfTwoWinsAndTheEndingIsKeptHere) {
  setup("https://first/c.xml", "",
        {{"<XmlUrl>https://first/c.xml</XmlUrl>",
          "<XmlUrl>https://first/c.xml</XmlUrl><XmlUrl>https://second/c.xml</XmlUrl>"},
         {"<LocalXmlFileName>GameConfigs</LocalXmlFileName>",
          "<LocalXmlFileName>Other.xml</LocalXmlFileName>"},
         {"<AdDelayTime>90</AdDelayTime>", ""}});
  AdIDs::AdDelayTime = 12;
  AdIDs::GetAllIDs();
  EXPECT_EQ(AdIDs::XML_Url, "https://first/c.xml");
  EXPECT_EQ(AdIDs::Resources_XML_FileName, "Other.xml");
  EXPECT_FLOAT_EQ(AdIDs::AdDelayTime, 12) << "never read";
}

TEST_F(SetupDocument, MissingBrokenOrDoctypeDocumentsAreErrors) {
  for (const char* text : {"<adsetup><AdmobID>a</AdmobID>", "not xml",
                           "<!DOCTYPE adsetup><adsetup><AdmobID>a</AdmobID></adsetup>",
                           "<adsetup><AdmobID>a</AdmobID></adsetup>"}) {
    AdIDs::resetShared();
    writeSetup(text);
    EXPECT_ANY_THROW(AdIDs::GetAllIDs()) << text;
  }
  EXPECT_EQ(AdIDs::Admob_ID, "a") << "read before the missing element";
  KovraReadXML::setupFile = setupPath() + ".none";
  EXPECT_ANY_THROW(AdIDs::GetAllIDs());
}

TEST_F(SetupDocument, AHostileDocumentIsRefusedNamingTheFile) {
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep += "<x>";
  for (int i = 0; i < 50000; ++i) deep += "</x>";
  struct Case {
    std::string text;
    std::string why;
  };
  const Case cases[] = {
      {"<adsetup><AdmobID>" + deep + "</AdmobID></adsetup>", "nested deeper than 64 levels"},
      {"<adsetup>" + std::string(KovraReadXML::kMaxSetupBytes, ' ') + "</adsetup>",
       "is larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AdIDs::resetShared();
    writeSetup(c.text);
    try {
      AdIDs::GetAllIDs();
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("setup document " + setupPath()), std::string::npos) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
    EXPECT_FALSE(AdIDs::Admob_ID.has_value());
  }
}

TEST_F(SetupDocument, WritingBackPutsEveryFieldWhereItsElementsStand) {
  setup("", "",
        {{"<XmlID>2</XmlID>", "<XmlID>2</XmlID><inner><adsetup><XmlID>0</XmlID></adsetup></inner>"},
         {"<GameCaption>Box your way to the title</GameCaption>", ""}});
  EXPECT_ANY_THROW(AdIDs::GetAllIDs()) << "no GameCaption";
  AdIDs::Xml_ID = 5;
  AdIDs::IsPortraitGame = true;
  AdIDs::NextLevelLoadTime = 0.5f;
  AdIDs::AdDelayTime = 90;
  AdIDs::GameCaption = "not written";
  AdIDs::Admob_ID.reset();
  KovraReadXML::SaveAdDetails();
  std::string text = readFile(setupPath());
  EXPECT_NE(text.find("<IsPortraitGame>True</IsPortraitGame>"), std::string::npos) << text;
  EXPECT_NE(text.find("<LevelLoadTime>0.5</LevelLoadTime>"), std::string::npos) << text;
  EXPECT_NE(text.find("<AdDelayTime>90</AdDelayTime>"), std::string::npos) << text;
  EXPECT_EQ(text.find("GameCaption"), std::string::npos) << "a missing element is not made";
  xml::Document d;
  std::string error;
  ASSERT_TRUE(d.loadFile(setupPath(), error)) << error;
  ASSERT_EQ(d.select("//adsetup/XmlID").size(), 2u);
  for (xml::Node n : d.select("//adsetup/XmlID")) EXPECT_EQ(n.text(), "5");
  EXPECT_EQ(d.first("adsetup/AdmobID").text(), "");
  // What was written reads back.
  AdIDs::resetShared();
  EXPECT_ANY_THROW(AdIDs::GetAllIDs());
  EXPECT_EQ(AdIDs::Xml_ID, 5);
}

TEST_F(SetupDocument, WritingToAMissingOrBrokenFileChangesNothing) {
  writeSetup("<adsetup><XmlID>2</XmlID>");
  EXPECT_ANY_THROW(KovraReadXML::SaveAdDetails());
  EXPECT_EQ(readFile(setupPath()), "<adsetup><XmlID>2</XmlID>");
  KovraReadXML::setupFile = setupPath() + ".none";
  EXPECT_ANY_THROW(KovraReadXML::SaveAdDetails());
  EXPECT_FALSE(std::filesystem::exists(setupPath() + ".none"));
}

}  // namespace
