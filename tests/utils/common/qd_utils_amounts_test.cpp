#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QString kZh = QStringLiteral("zh_CN");
const QString kEn = QStringLiteral("en_US");
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(QDUtilsFormatMoney, GroupsThousandsOfTextsAndNumbers) {
  struct Case {
    QString got;
    const char* expected;
  };
  const Case cases[] = {
      {QDUtils::formatMoney(QStringLiteral("1234.5")), "1,234.5"},
      {QDUtils::formatMoney(QStringLiteral("1234.5"), 2), "1,234.50"},
      {QDUtils::formatMoney(QStringLiteral("1234.5678")), "1,234.5678"},  // text keeps its decimals
      {QDUtils::formatMoney(1234567.891, 2), "1,234,567.89"},
      {QDUtils::formatMoney(-1234), "-1,234"},
      {QDUtils::formatMoney(-123), "-123"},  // never a comma after the sign
      {QDUtils::formatMoney(-123456), "-123,456"},
      {QDUtils::formatMoney(999), "999"},
      {QDUtils::formatMoney(1234.5), "1,234.5"},  // a number in its shortest text
      {QDUtils::formatMoney(0.1 + 0.2), "0.30000000000000004"},
      {QDUtils::formatMoney(1e21), "1e+21"},
      {QDUtils::formatMoney(0.5, 0), "1"},
      {QDUtils::formatMoney(2.5, 0), "3"},
      {QDUtils::formatMoney(1.005, 2), "1.00"},
      {QDUtils::formatMoney(QStringLiteral("abc")), "abc"},
      {QDUtils::formatMoney(QStringLiteral("1.2.3")), "1.2.3"},
      {QDUtils::formatMoney(QStringLiteral("")), ""},
      {QDUtils::formatMoney(QStringLiteral("1e999"), 2), "--"},
      {QDUtils::formatMoney(kInf, 2), "--"},
      {QDUtils::formatMoney(std::nan(""), std::nullopt), "--"},
      {QDUtils::formatMoney(QJsonValue()), "--"},
      {QDUtils::formatMoney(QJsonValue(QJsonValue::Undefined), 2), "--"},
      {QDUtils::formatMoney(QJsonValue(QStringLiteral("9876543.21"))), "9,876,543.21"},
      {QDUtils::formatMoney(QJsonValue(1234567), 0), "1,234,567"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(QDUtilsBigNumChange, UsesTheLocaleUnitsAndStrictThresholds) {
  struct Case {
    double value;
    const QString& locale;
    const char* expected;
    const char* noZero;
  };
  const Case cases[] = {
      {150000, kZh, "15.00万", "15.00万"},
      {100000, kZh, "100,000.00", "100,000"},
      {100000000, kZh, "10000.00万", "10000.00万"},
      {123456789, kZh, "1.23亿", "1.23亿"},
      {99999.5, kZh, "99,999.50", "100,000"},
      {150000, kEn, "150.00 T", "150.00 T"},
      {1000000, kEn, "1000.00 T", "1000.00 T"},
      {1000000000, kEn, "1000.00 M", "1000.00 M"},
      {2500000000.0, kEn, "2.50 B", "2.50 B"},
      {100000, kEn, "100,000.00", "100,000"},
      {-200000000, kZh, "-200,000,000.00", "-200,000,000"},
      {-200000000, kEn, "-200,000,000.00", "-200,000,000"},
      {0, kEn, "0.00", "0"},
      {150000, QString(), "150.00 T", "150.00 T"},  // no locale counts as not zh_CN
      {150000, QStringLiteral("zh"), "150.00 T", "150.00 T"},
      {kInf, kZh, "--", "--"},
      {std::nan(""), kEn, "--", "--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QDUtils::bigNumChange(c.value, c.locale), QString::fromUtf8(c.expected))
        << c.value << " " << c.locale.toStdString();
    EXPECT_EQ(QDUtils::bigNumChangeNoZero(c.value, c.locale), QString::fromUtf8(c.noZero))
        << c.value << " " << c.locale.toStdString();
  }
}

TEST(QDUtilsBigNumChange, ReadsTheTextLayersLocale) {
  const QString previous = Texts::localeName();
  Texts::setLocale(QStringLiteral("zh_CN"));
  EXPECT_EQ(QDUtils::bigNumChange(150000), QStringLiteral("15.00万"));
  EXPECT_EQ(QDUtils::bigNumChangeNoZero(99999), QStringLiteral("99,999"));
  Texts::setLocale(QStringLiteral("en_US"));
  EXPECT_EQ(QDUtils::bigNumChange(150000), QStringLiteral("150.00 T"));
  Texts::clearLocale();
  EXPECT_EQ(QDUtils::bigNumChangeNoZero(2500000), QStringLiteral("2.50 M"));
  if (previous.isEmpty()) {
    Texts::clearLocale();
  } else {
    Texts::setLocale(previous);
  }
}

TEST(QDUtilsAmountWithCurrency, ShowsDashesForNothingWorthShowing) {
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("0.001")), "--");
  EXPECT_EQ(QDUtils::getEndResultStr(QString()), "--");
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("abc")), "--");
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("1e999")), "--");
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("1234"), QStringLiteral("USD")), "1,234.00 USD");
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("-0.005")), "-0.01 HKD");
  EXPECT_EQ(QDUtils::getEndResultStr(QStringLiteral("1234567.891"), QStringLiteral("CNY"), 0), "1,234,568 CNY");
  EXPECT_EQ(QDUtils::getOptionStr(QStringLiteral("1234"), QString(), 0), "1,234");
  EXPECT_EQ(QDUtils::getOptionStr(QStringLiteral("1234.5"), QStringLiteral("港元")), "1,234.50港元");
  EXPECT_EQ(QDUtils::getOptionStr(QStringLiteral("0.004")), "--");
  EXPECT_EQ(QDUtils::getOptionStr(QStringLiteral("x1")), "--");
}

TEST(QDUtilsParsing, ReadsDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12", 12.0},
      {"-1.5", -1.5},
      {"+2", 2.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1.5E-2", 0.015},
      {" 7 ", 7.0},
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1e-999", 0.0},
      {"0.000e999999999999", 0.0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0x10", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"1,000", std::nullopt},
      {"e5", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"\t7\v\n", 7.0},
      {"7\xA0", std::nullopt},  // white space is ASCII's only
      {"1e+", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QDUtils::parseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
  EXPECT_EQ(QDUtils::parseNumber(QStringLiteral("\u30007")), std::nullopt);
}

TEST(QDUtilsRounding, RoundsThroughFixedText) {
  EXPECT_EQ(QDUtils::stringToDouble(QStringLiteral("2.675"), 2), 2.67);  // stored below 2.675
  EXPECT_EQ(QDUtils::stringToDouble(QStringLiteral("2.5"), 0), 3.0);
  EXPECT_EQ(QDUtils::stringToDouble(QStringLiteral("-0.125"), 2), -0.13);
  EXPECT_EQ(QDUtils::stringToDouble(QStringLiteral("x"), 2), std::nullopt);
  EXPECT_EQ(QDUtils::doubleToDouble(0.125, 2), 0.13);
  EXPECT_TRUE(std::isinf(QDUtils::doubleToDouble(kInf, 2)));
  EXPECT_EQ(QDUtils::stringByValueString(QStringLiteral("1234.567")), "1234.57");
  EXPECT_EQ(QDUtils::stringByValueString(QStringLiteral("n/a")), "");
  EXPECT_EQ(QDUtils::stringByValueDouble(1234.5), "1234.50");
  EXPECT_EQ(QDUtils::stringByValueDouble(std::nullopt), "");
}

}  // namespace
