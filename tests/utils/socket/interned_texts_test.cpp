#include "utils/socket/interned_texts.h"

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

TEST(InternedTexts, LongTextsAreDecodedButNeverKept) {
  InternedTexts texts;
  const std::string longText(InternedTexts::kMaxLength + 1, 'x');
  EXPECT_EQ(texts.get(longText), QString::fromStdString(longText));
  EXPECT_EQ(texts.size(), 0u);
}

}  // namespace
