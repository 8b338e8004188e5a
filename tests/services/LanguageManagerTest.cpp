/*
 * Covers the path of a translated text: parsing a locale table, choosing and storing the language,
 * looking up a key with its fallbacks, and redrawing labels through a listener. The fixture writes
 * two small tables into a temporary asset root, so the lookups do not depend on the shipped texts.
 * The last test switches back to the shipped assets and checks that the English table parses
 * without warnings.
 */
#include "ServicesTestSupport.h"
#include "engine/views/Label.h"
#include "services/LanguageChangeListner.h"
#include "services/LanguageConfig.h"

namespace services_test {
namespace {

class LanguageManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // ONLY_EN is left out of the Spanish table to exercise the fallback, and that table ends its
    // lines with CR LF.
    assets_.Write("Locales/en/locale", "HELLO = Hello\nONLY_EN = English only\nBYE = Bye\n");
    assets_.Write("Locales/es/locale", "HELLO = Hola\r\nBYE = Adiós\r\n");
    engine::SetAssetsRoot(assets_.Path().string());
  }
  LanguageManager& lm() { return LanguageManager::Instance(); }
  TempDir assets_;
};

TEST_F(LanguageManagerTest, ParsingFollowsTheTableFormat) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  };
  // A value ends at a second equals sign, so "up to = the next one" gives "up to". Blanks around
  // it are trimmed unless it is quoted. The byte-order mark is a separate literal because a hex
  // escape would otherwise take in the following A as another digit.
  const Case cases[] = {
      {"A=b", "A", "b"},
      {"  A \t=   spaced value  ", "A", "spaced value"},
      {"A = \"quoted\"", "A", "quoted"},
      {"A = \"  keeps its blanks  \"", "A", "  keeps its blanks  "},
      {"A = up to = the next one", "A", "up to"},
      {"A =", "A", ""},
      {"\xEF\xBB\xBF" "A = after a byte-order mark", "A", "after a byte-order mark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto table = LanguageManager::ParseTable(c.text, "test");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(c.key), c.value);
  }
  // Lines end at CR, LF or CR LF; empty lines are skipped.
  const auto table = LanguageManager::ParseTable("A=1\rB=2\nC=3\r\n\r\n\nD=4", "test");
  // Four entries and no warnings show that CR LF counts as one line end and that blank lines are
  // not treated as malformed.
  EXPECT_EQ(table, (LanguageManager::LocaleTable{{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(LanguageManagerTest, AMalformedLineIsSkippedAndLoggedWithItsLineAndTheRestIsKept) {
  const auto table =
      LanguageManager::ParseTable("A = 1\r\nno separator here\r\n = no key\r\nB = 2\r\nA = again\r\n", "Locales/xx/locale");
  // The last value of a repeated key wins, so A is "again". The reported numbers 2, 3 and 5 count
  // each CR LF as one line.
  EXPECT_EQ(table, (LanguageManager::LocaleTable{{"A", "again"}, {"B", "2"}}));
  EXPECT_EQ(CountWarningsContaining("Locales/xx/locale:2:"), 1);
  EXPECT_EQ(CountWarningsContaining("Locales/xx/locale:3:"), 1);
  EXPECT_EQ(CountWarningsContaining("Locales/xx/locale:5:"), 1) << "a repeated key is reported";
}

TEST_F(LanguageManagerTest, LookUpFallsBackToEnglishThenToTheNullText) {
  lm().ChangeLanguage("es");
  EXPECT_EQ(lm().GetLocaleString("HELLO"), "Hola");
  EXPECT_EQ(lm().GetLocaleString("ONLY_EN"), "English only");
  // A key found in neither table yields a visible text that names the key, not an empty string.
  EXPECT_EQ(lm().GetLocaleString("NOWHERE"), "[Null] No locale string for key: NOWHERE");
}

TEST_F(LanguageManagerTest, ChangingToTheEmptyCodeStoresAndLoadsEnglish) {
  lm().ChangeLanguage("es");
  ASSERT_EQ(store_.GetString(LanguageManager::PREF_KEY_LAN), "es");
  lm().ChangeLanguage("");
  EXPECT_EQ(store_.GetString(LanguageManager::PREF_KEY_LAN), "en");
  EXPECT_EQ(lm().GetCurrentLanguage(), "en");
  EXPECT_EQ(lm().GetLocaleString("HELLO"), "Hello");
}

TEST_F(LanguageManagerTest, TheStoredLanguageIsLoadedOnFirstUseAndAMissingTableReadsEnglish) {
  EXPECT_EQ(lm().GetCurrentLanguage(), "en") << "default";
  // Written straight to the store, past the manager. The query above must not have fixed the
  // language, or the next lookup would give "Bye".
  store_.SetString(LanguageManager::PREF_KEY_LAN, "es");
  EXPECT_EQ(lm().GetLocaleString("BYE"), "Adiós");

  lm().ChangeLanguage("ja");  // no table ships for it
  // The chosen code is kept even without a table; just the texts fall back to English.
  EXPECT_EQ(lm().GetCurrentLanguage(), "ja");
  EXPECT_EQ(lm().GetLocaleString("BYE"), "Bye");
}

TEST_F(LanguageManagerTest, AListenerRedrawsItsLabelFromStartUntilItsNodeIsDestroyed) {
  engine::Node* node = engine::E().overlayRoot()->AddChild("Title");
  auto* label = node->AddComponent<engine::Label>("authored");
  auto* listener = node->AddComponent<LanguageChangeListner>("HELLO");
  lm().ChangeLanguage("es");
  EXPECT_EQ(label->text(), "authored") << "not listening before its start";

  // The first frame runs the listener's start, which is where it subscribes.
  engine::E().Tick(1.f / 60.f);
  EXPECT_TRUE(listener->subscribed());
  EXPECT_EQ(label->text(), "authored") << "a label keeps its authored text until the language changes";
  // The language is already "es" from the call above, so choosing the current language again must
  // still notify the listeners.
  lm().ChangeLanguage("es");
  EXPECT_EQ(label->text(), "Hola");
  lm().ChangeLanguage("en");
  EXPECT_EQ(label->text(), "Hello");

  const size_t before = lm().SubscriberCount();
  node->Destroy();
  // Destroy marks the node and the flush frees it. The subscription has to be gone by then, or the
  // next change would call into freed memory.
  engine::E().FlushDestroyed();
  EXPECT_EQ(lm().SubscriberCount(), before - 1);
  lm().ChangeLanguage("es");  // must not touch the freed label
}

TEST_F(LanguageManagerTest, TheLanguageListHasTheEightLanguagesInOrder) {
  ASSERT_EQ(LanguageConfig::LAN_LIST.size(), 8u);
  EXPECT_STREQ(LanguageConfig::LAN_LIST.front().code, "en");
  EXPECT_STREQ(LanguageConfig::LAN_LIST.back().code, "ar");
  EXPECT_STREQ(LanguageConfig::DisplayName("zh-hant"), "繁體中文");
  // An unknown code gives a null pointer, so callers must test the result before using it as a
  // string.
  EXPECT_EQ(LanguageConfig::DisplayName("fr"), nullptr);
}

TEST_F(LanguageManagerTest, TheShippedEnglishTableParsesCleanly) {
  // SetUp pointed the asset root at the small test tables, so the shipped one is put back first.
  engine::SetAssetsRoot(shippedAssets_);
  const auto table = LanguageManager::LoadTable(LanguageManager::DEFAULT_LAN_KEY);
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  EXPECT_EQ(table.at("TOAST_PRESS_AGAIN_TO_EXIT"), "Press again to exit game.");
  // The two trailing blanks survive only if the value is quoted in the table, since the parser
  // trims unquoted ones.
  EXPECT_EQ(table.at("DAILY_COMPLETE_PREFIX"), "Complete  ");
  EXPECT_EQ(table.at("NOTIFICATION_SURPASSED_SUFFIX"), NotificationManager::SURPASSED_TITLE_SUFFIX);
}

}  // namespace
}  // namespace services_test
