#include "utils/common/precision_limit_formatter.h"
#include "utils/common/qd_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(QDUtilsEmailStar, MasksTheLocalPart) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef@x.com", "a*****f@x.com"},
      {"abc@x.com", "a*****c@x.com"},  // always five, whatever the length
      {"ab@x.com", "ab@x.com"},
      {"a@x.com", "a@x.com"},
      {"", ""},
      {"abcdef", "a*****f"},  // no "@": the masked text alone
      {"ab", "ab"},
      {"abcd@mid@x.com", "a*****d@x.com"},  // the first and the last piece
  };
  for (const Case& c : cases) EXPECT_EQ(QDUtils::emailStar(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
}

TEST(QDUtilsIsEmail, AcceptsAsciiAddressesOnly) {
  const char* good[] = {"a@b.co", "first.last+tag@mail-host.example.com", "a_b@c_d.e", "x-y@z.cn"};
  const char* bad[] = {"",           "a@b",       "@b.com",        "a@.com",    "a@b.com.",
                       "a..b@c.com", "a b@c.com", "名字@例子.com", "a@b.com\n", "a@@b.com"};
  for (const char* text : good) EXPECT_TRUE(QDUtils::isEmail(QString::fromUtf8(text))) << text;
  for (const char* text : bad) EXPECT_FALSE(QDUtils::isEmail(QString::fromUtf8(text))) << text;
}

TEST(QDUtilsCursor, CollapsesTheCaretAtEitherEnd) {
  EXPECT_EQ(QDUtils::cursorLeft(QStringLiteral("12.5")), (QDUtils::EditingValue{"12.5", 0, true}));
  // Length in UTF-16 units: the emoji counts two.
  EXPECT_EQ(QDUtils::cursorRight(QStringLiteral("a😀")).cursor, 3);
  EXPECT_FALSE(QDUtils::cursorRight(QStringLiteral("x")).upstream);
}

struct FormatterCase {
  int scale;
  const char* oldText;
  const char* newText;
  const char* kept;
};

TEST(PrecisionLimitFormatter, DecidesEachEdit) {
  const FormatterCase cases[] = {
      {2, "12.34", "12.345", "12.34"},
      {2, "12.3", "12.34", "12.34"},
      {2, "0", "05", "0"},
      {2, "", ".5", "0."},
      {2, "0", "00", "0"},
      {2, "12", "", ""},
      {2, "12", ".", "0."},
      {2, "1", "1.2.", "1"},
      {2, "0.", "0.5", "0.5"},
      {2, "1", "100", "100"},
      {2, "10", "10.", "10."},
      {0, "", "0", "0"},
      {0, "", "7", "7"},
      {0, "1", "1.", "1."},
      {0, "1", "1.5", "1"},
      {0, "", "05", "0"},
  };
  for (const FormatterCase& c : cases) {
    const PrecisionLimitFormatter formatter(c.scale);
    const QDUtils::EditingValue oldValue = QDUtils::cursorRight(QString::fromLatin1(c.oldText));
    const QDUtils::EditingValue newValue = QDUtils::cursorRight(QString::fromLatin1(c.newText));
    EXPECT_EQ(formatter.formatEditUpdate(oldValue, newValue).text, QString::fromLatin1(c.kept))
        << c.scale << " " << c.oldText << " → " << c.newText;
  }
}

TEST(PrecisionLimitFormatter, PutsTheCaretAfterARewrittenValue) {
  const PrecisionLimitFormatter formatter(2);
  EXPECT_EQ(formatter.formatEditUpdate({}, QDUtils::cursorRight(QStringLiteral(".5"))).cursor, 2);
  EXPECT_EQ(formatter.formatEditUpdate({}, QDUtils::cursorRight(QStringLiteral("05"))).cursor, 1);
  // An accepted edit keeps the field's own caret.
  const QDUtils::EditingValue typed{QStringLiteral("12.3"), 2, false};
  EXPECT_EQ(formatter.formatEditUpdate({}, typed), typed);
}

}  // namespace
