#include "services/bean/market/resp_stock_index.h"
#include "universe/universe_generator.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

// The universe is read straight from its text into the records: the same
// records as through Qt's document, to the last member. (Here rather than
// beside the record tests: the whole universe leaves the allocator's arena
// with megabytes of free blocks, which the core tests' allocator check must
// not meet.)
TEST(RespStockIndex, TheBrokersUniverseReadsFromItsTextAsThroughQtsDocument) {
  const QByteArray text = UniverseGenerator::replyJson(UniverseGenerator::Edition::Server);
  const auto fromText = respStockIndexFromJson(text);
  const auto fromDocument = RespStockIndex::fromJson(QJsonDocument::fromJson(text).object());
  ASSERT_TRUE(fromText && fromDocument);
  ASSERT_GT(fromText->data.size(), 1);
  EXPECT_EQ(respStockIndexToJsonUtf8(*fromText), respStockIndexToJsonUtf8(*fromDocument));
}
