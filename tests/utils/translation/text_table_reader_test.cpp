#include "utils/translation/text_table_reader.h"

#include <gtest/gtest.h>

TEST(TextTableReader, ReadsIdentityAndTranslatedEntriesInOrder) {
  const auto table = TextTableReader::parse(R"([["行情"], ["未能找到结果", "抱歉"], ["a\nb", "\"q\""]])");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->keys(), QStringList({"行情", "未能找到结果", "a\nb"}));
  EXPECT_EQ(table->value("行情"), "行情");
  EXPECT_EQ(table->value("未能找到结果"), "抱歉");
  EXPECT_EQ(table->value("a\nb"), "\"q\"");
}

TEST(TextTableReader, RejectsMalformedData) {
  const char* cases[] = {
      "",                        // empty
      "{}",                      // not an array
      R"([["a", "b", "c"]])",    // too many parts
      R"([[]])",                 // no key
      R"([["a", 1]])",           // text not a string
      R"([[1]])",                // key not a string
      R"(["a"])",                // entry not an array
      R"([["a"], ["a", "b"]])",  // repeated key
  };
  for (const char* json : cases) {
    QString error;
    EXPECT_FALSE(TextTableReader::parse(json, &error)) << json;
    EXPECT_FALSE(error.isEmpty()) << json;
  }
}
