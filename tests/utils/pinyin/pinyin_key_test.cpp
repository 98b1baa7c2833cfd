#include "utils/pinyin/pinyin_key.h"
#include "utils/pinyin/pinyin_tables.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char* initials;
  const char* full;
};

class PinyinKeyCases : public ::testing::TestWithParam<Case> {};

TEST_P(PinyinKeyCases, InitialsThenFullForm) {
  const Case& c = GetParam();
  const QString name = QString::fromUtf8(c.name);
  EXPECT_EQ(PinyinKey::initials(name), QString::fromUtf8(c.initials)) << c.name;
  EXPECT_EQ(PinyinKey::full(name), QString::fromUtf8(c.full)) << c.name;
  EXPECT_EQ(PinyinKey::of(name), QString::fromUtf8(c.initials) + QString::fromUtf8(c.full)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PinyinKeyCases,
    ::testing::Values(Case{"腾讯控股", "txkg", "tengxunkonggu"},
                      // Latin letters, digits and signs pass through with their case.
                      Case{"Apex Bio Inc", "Apex Bio Inc", "Apex Bio Inc"},
                      Case{"上证50ETF联接", "sz50ETFlj", "shangzheng50ETFlianjie"},
                      // "〇" counts as a Chinese character.
                      Case{"二〇二三", "eles", "erlingersan"},
                      // Traditional characters read as their simplified forms.
                      Case{"騰訊控股", "txkg", "tengxunkonggu"}, Case{"匯豐銀行", "hfyh", "huifengyinhang"},
                      // Words of the word table: 行 in 银行 is "hang", in both forms.
                      Case{"平安银行", "payh", "pinganyinhang"}, Case{"重庆长江", "cqcj", "chongqingchangjiang"},
                      Case{"行人", "xr", "xingren"},
                      // u-umlaut is written "v".
                      Case{"绿地控股", "ldkg", "lvdikonggu"}, Case{"吕梁", "ll", "lvliang"}, Case{"", "", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(PinyinKey, CharacterWithoutReadingPassesThrough) {
  // U+2A6D6 lies in an extension block; whether or not it has a reading,
  // the text around it is kept and nothing is lost.
  const QString rare = QString::fromUcs4(U"\U0002A6D6");
  const QString key = PinyinKey::full(QStringLiteral("A") + rare + QStringLiteral("B"));
  EXPECT_TRUE(key.startsWith(u'A'));
  EXPECT_TRUE(key.endsWith(u'B'));
  EXPECT_EQ(PinyinKey::reading(U'\uE000'), nullptr) << "private-use characters have no reading";
  EXPECT_EQ(PinyinKey::full(QString(QChar(0xE000))), QString(QChar(0xE000)));
}

TEST(PinyinKey, TablesCoverTheCommonCharacters) {
  EXPECT_STREQ(PinyinKey::reading(U'中'), "zhong");
  EXPECT_STREQ(PinyinKey::reading(U'〇'), "ling");
  EXPECT_EQ(PinyinKey::simplified(U'銀'), U'银');
  EXPECT_EQ(PinyinKey::simplified(U'A'), U'A');
}

// The look-ups answer from a table indexed by code point for the main CJK
// blocks: every entry of the generated lists must read the same through it,
// and code points at the edges of that range must still find theirs.
TEST(PinyinKey, LookUpsAgreeWithTheGeneratedTables) {
  for (std::size_t i = 0; i < PinyinTables::kReadingCount; ++i) {
    const PinyinTables::CharReading& r = PinyinTables::kReadings[i];
    ASSERT_EQ(PinyinKey::reading(r.code), PinyinTables::kSyllables + r.syllable) << std::hex << uint(r.code);
  }
  for (std::size_t i = 0; i < PinyinTables::kSimplifiedCount; ++i) {
    const PinyinTables::CharMapping& m = PinyinTables::kSimplified[i];
    ASSERT_EQ(PinyinKey::simplified(m.traditional), m.simplified) << std::hex << uint(m.traditional);
  }
  EXPECT_EQ(PinyinKey::reading(U'\u2FFF'), nullptr);
  EXPECT_EQ(PinyinKey::simplified(U'\u2FFF'), U'\u2FFF');
  EXPECT_EQ(PinyinKey::simplified(U'\uA000'), U'\uA000');
  EXPECT_STREQ(PinyinKey::reading(U'\u9F99'), "long") << "the last blocks of the main range";
}

// Characters outside the Basic Multilingual Plane come as surrogate pairs and
// pass through whole when they have no reading.
TEST(PinyinKey, CharactersBeyondTheBasicPlaneStayWhole) {
  const QString name = QStringLiteral("A") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("银行");
  EXPECT_EQ(PinyinKey::of(name), QStringLiteral("A") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("yh") +
                                     QStringLiteral("A") + QString::fromUcs4(U"\U0001F600") +
                                     QStringLiteral("yinhang"));
}

}  // namespace
