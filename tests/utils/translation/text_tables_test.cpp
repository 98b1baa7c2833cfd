/*
 * Checks the base Chinese and English text tables and the customer's versions of them. Chinese
 * texts serve as lookup keys, and both languages must hold matching keys in matching order, apart
 * from two limit labels that English also holds with a colon. Position matters because the tests
 * compare tables index by index. The customer tables must keep the base keys and order and may
 * differ only in values.
 */
#include "customers/customer_config_manager.h"
#include "utils/translation/base_text_tables.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kListedKeys = 763;       // the keys every screen may look up, before the added ones
constexpr int kEnglishAddedKeys = 46;  // keys the screens showed in Chinese in English
constexpr int kServerWordKeys = 35;    // words the servers send in Chinese (sides, statuses, types)
constexpr int kShortTagKeys = 1;       // small fixed tags whose usual English is too long for them, last

const OrderedStringMap& customerChinese() {
  // Calling init() here lets each test run alone or in any order. It therefore runs many times,
  // and references handed out earlier must stay valid: one loop below holds the English table
  // while this function calls init() again.
  CustomerConfigManager::init();
  return CustomerConfigManager::customerConfig().pcTranslationChinese();
}

const OrderedStringMap& customerEnglish() {
  CustomerConfigManager::init();
  return CustomerConfigManager::customerConfig().pcTranslationEnglish();
}

// The English table holds "涨停:"/"跌停:" where the Chinese one holds "涨停"/"跌停".
QString chineseKeyOf(const QString& englishKey) {
  // Matches the exact key, so "涨停: " with a trailing space stays a key of its own. The plain "涨停"
  // at the end of the English table also passes through unchanged, so two English keys lead to one
  // Chinese key.
  if (englishKey == QStringLiteral("涨停:")) return QStringLiteral("涨停");
  if (englishKey == QStringLiteral("跌停:")) return QStringLiteral("跌停");
  return englishKey;
}

}  // namespace

TEST(TextTables, ChineseKeysInOrderWithTheAddedKeysLast) {
  const OrderedStringMap& zh = BaseTextTables::chinese();
  // 763 + 18 + 46 + 35 + 1 = 863 entries. The groups follow each other: 0-762 listed keys, 763-780
  // the 18 added ones, 781-826, 827-861, and 862 for the short tag. A key added in the middle
  // shifts each anchor after it.
  ASSERT_EQ(zh.size(), kListedKeys + 18 + kEnglishAddedKeys + kServerWordKeys + kShortTagKeys);
  const QStringList keys = zh.keys();
  const struct {
    int index;
    const char* key;
  } anchors[] = {
      {0, "行情"},
      {9, "网络异常"},
      {11, "未能找到结果"},
      {40, "涨停"},
      {41, "跌停"},
      {89, "(买)"},
      {178, "涨停: "},
      {179, "跌停: "},
      {232, "确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?"},
      {373, "尊敬的%s客户"},
      {572, "尊敬的客户"},
      {623, "万"},
      {762, "换汇币种不能相同!"},
      {763, "更新程序启动失败"},
      {764, "登录失败"},
      {765, "委托结果未知，请查看委托列表"},
      {766, "账户信息未加载，请稍后再试"},
      {767, "导出成功"},
      {768, "导出失败"},
      {769, "您还没有开户"},
      {770, "凭证图片不能超过10MB"},
      {772, "文件格式不正确"},
      {773, "文件过大"},
      {774, "交易连接已断开，正在重新连接，请稍后再试"},
      {775, "提交结果未知，请查看%s"},
      {776, "提交结果未知，请查看%s中的%s"},
      {777, "结果未知的委托已被受理，请查看委托列表"},
      {778, "结果未知的撤单已被受理，请查看委托列表"},
      {779, "撤单结果未知，请查看委托列表"},
      {780, "上一笔提交结果未知，可能已被受理，确定再次提交吗？"},
      {781, "（买）"},
      {818, "复制成功"},
      {827, "未报"},
      {861, "红利税"},
      {862, "持仓角标"},
  };
  for (const auto& a : anchors) EXPECT_EQ(keys.at(a.index), QString::fromUtf8(a.key)) << a.index;
}

TEST(TextTables, ChineseIdentityEntries) {
  const OrderedStringMap& zh = BaseTextTables::chinese();
  int identity = 0;
  // Counts within the listed keys alone, so keys appended later do not change the expected number.
  // Of the 763 entries 682 show the key itself and 81 show a different text, such as "(买)" with
  // its full-width brackets.
  for (qsizetype i = 0; i < kListedKeys; ++i) {
    const OrderedStringMap::Entry& e = zh.entries().at(i);
    if (e.key == e.value) ++identity;
  }
  EXPECT_EQ(identity, 682);
  EXPECT_EQ(zh.value("更新程序启动失败"), "更新程序启动失败");
  EXPECT_EQ(zh.value("登录失败"), "登录失败");
  // Full-width punctuation and real line breaks are part of the texts.
  EXPECT_EQ(zh.value("(买)"), "（买）");
  EXPECT_EQ(zh.value("机构内转说明").count('\n'), 2);
}

// In the Chinese table's order the English one holds "涨停:"/"跌停:" where
// the Chinese one holds "涨停"/"跌停"; the screens' "涨停"/"跌停" come last,
// so that English screens do not show these two column titles in Chinese.
TEST(TextTables, EnglishHasTheChineseKeysWithTheTwoLimitLabelsReplacedAndAddedLast) {
  const QStringList zh = BaseTextTables::chinese().keys();
  const QStringList en = BaseTextTables::english().keys();
  ASSERT_EQ(en.size(), zh.size() + 2);
  // At index 40 English holds "涨停:", which chineseKeyOf turns into the "涨停" found there in
  // Chinese. The loop stops at the Chinese size, and the two extra keys are checked next.
  for (qsizetype i = 0; i < zh.size(); ++i) EXPECT_EQ(chineseKeyOf(en.at(i)), zh.at(i)) << i;
  EXPECT_EQ(en.mid(zh.size()), (QStringList{"涨停", "跌停"}));
  EXPECT_EQ(BaseTextTables::english().value("涨停"), "Limit Up");
  EXPECT_EQ(BaseTextTables::english().value("跌停"), "Limit Down");
  EXPECT_EQ(BaseTextTables::english().value("涨停:"), "Limit Up:");
  EXPECT_EQ(BaseTextTables::english().value("跌停:"), "Limit Down:");
  EXPECT_EQ(BaseTextTables::english().value("更新程序启动失败"), "Failed to start the updater");
  EXPECT_EQ(BaseTextTables::english().value("登录失败"), "Login failed");
}

TEST(TextTables, EveryEnglishTextIsWrittenWithTheChinesePlaceholders) {
  static const QRegularExpression han(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
  for (const OrderedStringMap* en : {&BaseTextTables::english(), &customerEnglish()}) {
    // Pairs tables by address, so the base English is checked against the base Chinese and the
    // customer's English against the customer's Chinese.
    const OrderedStringMap& zh = en == &BaseTextTables::english() ? BaseTextTables::chinese() : customerChinese();
    for (const OrderedStringMap::Entry& e : en->entries()) {
      const std::string key = e.key.toStdString();
      EXPECT_FALSE(e.value.trimmed().isEmpty()) << key;
      EXPECT_FALSE(han.match(e.value).hasMatch()) << key << " -> " << e.value.toStdString();
      const QString* chinese = zh.find(chineseKeyOf(e.key));
      // Must be an ASSERT, because the next line dereferences the pointer.
      ASSERT_NE(chinese, nullptr) << key;
      // Compares the number of placeholders, not their order: "提交结果未知，请查看%s中的%s" needs two in
      // English as well.
      EXPECT_EQ(e.value.count(QStringLiteral("%s")), chinese->count(QStringLiteral("%s"))) << key;
    }
  }
}

// Once in neither table (both languages showed the key), now in both: the
// Chinese text is still the key, the English one is written.
TEST(TextTables, KeysOnceInNeitherTableHaveAnEnglishText) {
  const char* once[] = {"（买）",
                        "（卖）",
                        "冻结不可操作",
                        "关闭",
                        "确认",
                        "请选择换入币种!",
                        "总入金-总出金",
                        "科/创业板市值",
                        "转出币种",
                        "红利税费",
                        "发放日期",
                        "融资本金变更申请成功",
                        "钱包账户",
                        "HKD账户",
                        "CNH账户",
                        "USD账户",
                        "结构范围在80%-120%之间",
                        "请先上传pdf文件",
                        "是",
                        "否",
                        "该订单对应合约的期权费、行权收益币种",
                        "请输入价格",
                        "价格不能为0",
                        "终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?",
                        "终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?",
                        "操作员"};
  static const QRegularExpression han(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
  for (const char* key : once) {
    const QString english = customerEnglish().value(QString::fromUtf8(key));
    // The Chinese text must equal its key, so adding these entries leaves the Chinese screens as
    // they were.
    EXPECT_EQ(customerChinese().value(QString::fromUtf8(key)), QString::fromUtf8(key)) << key;
    EXPECT_FALSE(english.isEmpty() || han.match(english).hasMatch()) << key;
  }
}

TEST(CustomerTexts, OverridesKeepTheirPositionAndNameNoOtherBrand) {
  for (const auto& [customer, base] : {std::pair{&customerChinese(), &BaseTextTables::chinese()},
                                       std::pair{&customerEnglish(), &BaseTextTables::english()}}) {
    // Equal key lists in equal order are what make the comparison by index below meaningful.
    EXPECT_EQ(customer->keys(), base->keys());
    int overridden = 0;
    for (qsizetype i = 0; i < base->size(); ++i) {
      if (customer->entries().at(i).value != base->entries().at(i).value) ++overridden;
    }
    // The same number applies to both languages, so an override added to one table alone fails
    // here.
    EXPECT_EQ(overridden, 6);
    for (const OrderedStringMap::Entry& e : customer->entries()) {
      EXPECT_FALSE(e.value.contains(QStringLiteral("Tarvo"))) << e.key.toStdString();
    }
  }
  EXPECT_EQ(customerChinese().value("客户公司银行账户"), "Seldra環球資本有限公司银行账户");
  // The key still says 100万 (1,000,000) while the shown text says 10万 (100,000). The key is just
  // the lookup name, so a customer's limit changes the value and never the key.
  EXPECT_EQ(customerChinese().value("请输入大于100万且为10万倍数的数值"), "请输入大于10万且为10万倍数的数值");
  EXPECT_EQ(customerEnglish().value("客户公司银行账户"), "Seldra Global Capital Limited bank account");
}

TEST(CustomerTexts, BuiltOnceAndShared) {
  // The comma operator runs init() first and then yields the config reference.
  const CustomerConfig& config = (CustomerConfigManager::init(), CustomerConfigManager::customerConfig());
  // Equal addresses from two calls show that the accessor returns one stored table instead of
  // building a new one, which the references held by the tests above rely on.
  EXPECT_EQ(&config.pcTranslationChinese(), &config.pcTranslationChinese());
  EXPECT_EQ(&config.pcTranslationEnglish(), &config.pcTranslationEnglish());
}
