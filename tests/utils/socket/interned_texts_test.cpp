#include "utils/socket/interned_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(InternedTexts, RepeatedTextsShareOneDecodedCopy) {
  InternedTexts texts;
  const QString first = texts.get("600000_XSHG");
  const QString again = texts.get(std::string("600000_XSHG"));
  EXPECT_EQ(first, "600000_XSHG");
  EXPECT_EQ(first.constData(), again.constData());
  EXPECT_EQ(texts.get("银行"), QString::fromUtf8("银行"));
  EXPECT_TRUE(texts.get("").isEmpty());
  EXPECT_EQ(texts.size(), 2u);
}

TEST(InternedTexts, TheTableStaysBounded) {
  InternedTexts texts;
  for (size_t i = 0; i <= InternedTexts::kMaxEntries; ++i) texts.get(std::to_string(i));
  EXPECT_LE(texts.size(), InternedTexts::kMaxEntries);
  EXPECT_EQ(texts.get("12"), "12");
}

// The table grows many times on the way: every text is still found, as
// the copy it handed out first.
TEST(InternedTexts, EveryTextIsFoundAgainAfterTheTableGrew) {
  InternedTexts texts;
  std::vector<QString> first;
  for (int i = 0; i < 3000; ++i) first.push_back(texts.get(std::to_string(600000 + i) + "_XSHG"));
  for (int i = 0; i < 3000; ++i) {
    const QString again = texts.get(std::to_string(600000 + i) + "_XSHG");
    ASSERT_EQ(again, first[size_t(i)]);
    ASSERT_EQ(again.constData(), first[size_t(i)].constData()) << i;
  }
  EXPECT_EQ(texts.size(), 3000u);
}

// Texts that share their length and their first and last bytes, at every
// length up to the longest kept, stay apart.
TEST(InternedTexts, TextsAlikeAtBothEndsStayApart) {
  InternedTexts texts;
  for (size_t length = 1; length <= InternedTexts::kMaxLength; ++length) {
    for (size_t at = 0; at < length; ++at) {
      std::string text(length, 'a');
      text[at] = 'b';
      ASSERT_EQ(texts.get(text), QString::fromStdString(text)) << length << " " << at;
      ASSERT_EQ(texts.get(std::string(length, 'a')), QString(qsizetype(length), u'a')) << length;
    }
  }
}

TEST(InternedTexts, LongTextsAreDecodedButNeverKept) {
  InternedTexts texts;
  const std::string longText(InternedTexts::kMaxLength + 1, 'x');
  EXPECT_EQ(texts.get(longText), QString::fromStdString(longText));
  EXPECT_EQ(texts.size(), 0u);
}

}  // namespace
