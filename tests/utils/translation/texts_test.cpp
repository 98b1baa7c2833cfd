/*
 * Exercises text lookup, placeholder filling, missed-key notes and locale switching, all of which
 * work on static state in Texts. Most tests set a locale, ask for a key and compare the wording
 * with the customer's tables. The fixture loads those tables before each test and clears the
 * locale afterwards, so a test starts without the locale of the one before. It does not itself
 * clear the missed keys, so tests that read them clear them first.
 */
#include "utils/translation/texts.h"

#include "customers/customer_config_manager.h"
#include "utils/translation/messages.h"
#include "utils/translation/text_locale_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

class TextsTest : public ::testing::Test {
 protected:
  void SetUp() override { CustomerConfigManager::init(); }
  void TearDown() override { Texts::clearLocale(); }

  // The locale stays set after the call, so later calls in the same test still run under it.
  static QString in(const char* locale, const char* key, const QStringList& args = {}) {
    Texts::setLocale(QString::fromLatin1(locale));
    return Texts::tr(QString::fromUtf8(key), args);
  }
};

namespace {

// Plain UTF-8 literals; each test converts them with fromUtf8, because the keys themselves are
// Chinese.
struct LookupCase {
  const char* locale;
  const char* key;
  const char* expected;
};

}  // namespace

TEST_F(TextsTest, LooksUpByLocaleThenLanguageThenChineseThenKey) {
  // The fr_FR rows show the last two steps of the lookup: one key takes the Chinese table's longer
  // wording, the other comes back as the key. The colon is part of a key, so 涨停 and 涨停: are looked
  // up apart.
  const LookupCase cases[] = {
      {"zh_CN", "客户公司银行账户", "Seldra環球資本有限公司银行账户"},
      {"en_US", "客户公司银行账户", "Seldra Global Capital Limited bank account"},
      {"en_US", "行情", "Markets"},
      {"en_US", "自选", "Watch\nList"},
      {"en_US", "未能找到结果", "Sorry, no results were found"},
      {"zh_CN", "未能找到结果", "抱歉，未能找到相关结果"},
      {"en_US", "涨停", "Limit Up"},
      {"en_US", "涨停:", "Limit Up:"},
      {"zh_CN", "关闭", "关闭"},  // the Chinese text is the key
      {"en_US", "关闭", "Close"},
      {"en_US", "不在任何表里", "不在任何表里"},  // in neither table: the key
      {"en_US", "(买)", " (Buy) "},
      {"en_US", "(卖)", "（Sell）"},
      {"zh_CN", "(买)", "（买）"},
      {"en_GB", "行情", "Markets"},  // same language
      {"zh_TW", "未能找到结果", "抱歉，未能找到相关结果"},
      {"fr_FR", "未能找到结果", "抱歉，未能找到相关结果"},  // other language: Chinese
      {"fr_FR", "行情", "行情"},
      {"en-US", "行情", "Markets"},
      {"en_US", "更新程序启动失败", "Failed to start the updater"},
      {"en_US", "登录失败", "Login failed"},
      {"en_US", "提示：切换模式后，请重启应用获得更好体验。",
       "Tip：After switching modes, please restart the application for a better experience."},
  };
  // EXPECT rather than ASSERT, with locale and key in the message, so one wrong row does not hide
  // the others.
  for (const LookupCase& c : cases) {
    EXPECT_EQ(in(c.locale, c.key), QString::fromUtf8(c.expected)) << c.locale << " " << c.key;
  }
}

// A key that shows Chinese to a reader of another language is noted once;
// keys found, keys whose fallback holds no Chinese and Chinese locales are not.
TEST_F(TextsTest, KeysThatShowChineseInAnotherLanguageAreNoted) {
  Texts::clearMissedKeys();
  // Of these five only 不在任何表里 is noted: 行情 and 涨停 have English wordings, and USD reads the same to
  // anybody. It is asked for twice to show that the second miss adds nothing.
  for (const char* key : {"行情", "不在任何表里", "涨停", "不在任何表里", "USD"}) in("en_US", key);
  // Found in the Chinese table, yet noted, since a French reader still gets Chinese.
  in("fr_FR", "未能找到结果");
  in("zh_CN", "另一个缺少的键");
  in("zh_TW", "又一个缺少的键");
  // The list keeps the order in which the keys were first missed.
  EXPECT_EQ(Texts::missedKeys(), (QStringList{"不在任何表里", "未能找到结果"}));
  Texts::clearMissedKeys();
  EXPECT_TRUE(Texts::missedKeys().isEmpty());
}

// The server's words: English where the tables know them, else as sent and
// not noted as missed; Chinese exactly as sent, even where the Chinese table
// words a key otherwise.
TEST_F(TextsTest, ServerWordsAreTranslatedWhereTheTablesKnowThem) {
  Texts::clearMissedKeys();
  const LookupCase cases[] = {
      {"en_US", "卖出", "Sell"},
      {"en_US", "已成", "Filled"},
      {"en_US", "新的服务器状态", "新的服务器状态"},
      {"en_US", "Filled", "Filled"},  // a server that already speaks English
      {"zh_CN", "已成", "已成"},
      {"zh_CN", "客户公司银行账户", "客户公司银行账户"},
      {"zh_TW", "卖出", "卖出"},
  };
  for (const LookupCase& c : cases) {
    Texts::setLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(Texts::serverWord(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.locale << " " << c.key;
  }
  // 新的服务器状态 under en_US is the row that matters here: tr would have noted it, serverWord must not.
  EXPECT_TRUE(Texts::missedKeys().isEmpty());
}

TEST_F(TextsTest, WithoutALocaleTheKeyIsShown) {
  Texts::clearLocale();
  EXPECT_FALSE(Texts::hasLocale());
  EXPECT_EQ(Texts::localeName(), "");
  EXPECT_EQ(Texts::tr("未能找到结果"), "未能找到结果");
  // The key itself has no %s, so the argument has nowhere to go and is dropped.
  EXPECT_EQ(Texts::tr("尊敬的客户", {"Ann"}), "尊敬的客户");
}

TEST_F(TextsTest, FillsPlaceholdersInOrder) {
  // The rows also fix what happens when the counts differ: a placeholder without an argument stays
  // as %s, and an argument without a placeholder is ignored.
  const struct {
    const char* locale;
    const char* key;
    QStringList args;
    const char* expected;
  } cases[] = {
      {"zh_CN", "尊敬的客户", {"Ann"}, "尊敬的Ann客户, 欢迎您!"},
      {"en_US", "尊敬的客户", {"Ann"}, "Dear customer Ann, welcome!"},
      {"zh_CN", "最高委托x股", {"1,000"}, "最高委托1,000股"},
      {"zh_CN", "最高委托x股", {}, "最高委托%s股"},
      {"zh_CN", "最高委托x股", {"1", "2"}, "最高委托1股"},
      {"zh_CN",
       "融资终止罚息说明",
       {"1,000.00", "50.00", "950.00"},
       "截止至终止交易日 , 您Seldra证券账户HKD钱包当前本金为 1,000.00, 罚息金额为 50.00, 扣减罚息后可取资金为 950.00, "
       "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。"},
      {"zh_CN",
       "融资终止罚息说明",
       {"1,000.00", "50.00"},
       "截止至终止交易日 , 您Seldra证券账户HKD钱包当前本金为 1,000.00, 罚息金额为 50.00, 扣减罚息后可取资金为 %s, "
       "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。"},
      // Arguments are inserted as they are: no %1, no back-references.
      {"zh_CN", "最高委托x股", {"%1 $1 \\1 %%"}, "最高委托%1 $1 \\1 %%股"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in(c.locale, c.key, c.args), QString::fromUtf8(c.expected)) << c.locale << " " << c.key;
  }
}

TEST_F(TextsTest, APlaceholderBroughtInByAnArgumentIsFilledByTheNext) {
  // Each argument replaces the first %s left in the text so far. After "x%sy" the text is "a x%sy
  // b %s", so "1" lands inside the inserted part and "2" takes the last place.
  EXPECT_EQ(Texts::fill("a %s b %s", {"x%sy", "1", "2"}), "a x1y b 2");
  // An empty argument still uses up its placeholder; otherwise "z" would fill the first and leave
  // a %s behind.
  EXPECT_EQ(Texts::fill("%s%s", {"", "z"}), "z");
  EXPECT_EQ(Texts::fill("no placeholder", {"x"}), "no placeholder");
}

TEST_F(TextsTest, MessagesKeysAreTheCustomerTables) {
  const QList<Messages::LocaleTable> tables = Messages::keys();
  ASSERT_EQ(tables.size(), 2);
  // Must stay a reference: the checks below compare addresses, and the tables of a copied config
  // would lie elsewhere.
  const CustomerConfig& config = CustomerConfigManager::customerConfig();
  EXPECT_EQ(tables.at(0).name, "zh_CN");
  EXPECT_EQ(tables.at(0).table, &config.pcTranslationChinese());
  EXPECT_EQ(tables.at(1).name, "en_US");
  EXPECT_EQ(tables.at(1).table, &config.pcTranslationEnglish());
}

TEST_F(TextsTest, LocaleNamesAndChangeSignal) {
  // The spy has to exist before the first setLocale, or that signal would be missing from the
  // count.
  QSignalSpy spy(Texts::notifier(), &TextLocaleNotifier::localeChanged);
  Texts::setLocale(QStringLiteral("zh_CN"));
  EXPECT_EQ(Texts::localeName(), "zh_CN");
  EXPECT_TRUE(Texts::isChineseLocale());
  Texts::setLocale(QStringLiteral("zh_CN"));  // unchanged: no signal
  // The QLocale overload must arrive at the same name form as the string one.
  Texts::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Texts::localeName(), "en_US");
  EXPECT_FALSE(Texts::isChineseLocale());
  Texts::setLocale(QStringLiteral("zh_TW"));
  EXPECT_EQ(Texts::localeName(), "zh_TW");
  // Only the name test is narrow: lookups under zh_TW still use the Chinese table, as the first
  // test shows.
  EXPECT_FALSE(Texts::isChineseLocale());
  // One signal each for zh_CN, en_US and zh_TW; the repeated zh_CN adds none.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(1).at(0).toString(), "en_US");
}
