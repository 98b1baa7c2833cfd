/*
 * Pins down how the reader takes typed members out of a QJsonObject. A getter returns a usable
 * value even on a fault, while the reader itself remembers that something failed and under which
 * key. Callers can therefore read all their members first and check ok() once at the end, as Item
 * does here.
 */
#include "services/bean/common/json_field_reader.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object, so a typo in a sample would look like absent
// members.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// One member "m" read in each of the three forms: what it answers and whether
// the read still holds.
TEST(JsonFieldReaderTest, EachFormTreatsAbsentNullAndWrongTypes) {
  struct Case {
    const char* json;
    std::optional<qint64> optional;  // integer(key)
    bool optionalOk;
    qint64 required;  // requiredInteger(key)
    bool requiredOk;
    qint64 fallback;  // integer(key, 7)
    bool fallbackOk;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so that row fails if the value ever
  // passes through one. The fallback covers absent and null without a fault; with a wrong type, 7
  // is still returned but ok() turns false.
  const Case cases[] = {
      {R"({"m": 5})", 5, true, 5, true, 5, true},
      {R"({})", std::nullopt, true, 0, false, 7, true},
      {R"({"m": null})", std::nullopt, true, 0, false, 7, true},
      {R"({"m": "5"})", std::nullopt, false, 0, false, 7, false},
      {R"({"m": 1.5})", std::nullopt, false, 0, false, 7, false},
      {R"({"m": 9007199254740993})", 9007199254740993LL, true, 9007199254740993LL, true, 9007199254740993LL, true},
      {R"({"m": 1e300})", std::nullopt, false, 0, false, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const QJsonObject json = parse(c.json);
    // A failure stays with its reader, so each form gets a fresh one.
    JsonFieldReader optional(json);
    EXPECT_EQ(optional.integer(QStringLiteral("m")), c.optional);
    EXPECT_EQ(optional.ok(), c.optionalOk);
    JsonFieldReader required(json);
    EXPECT_EQ(required.requiredInteger(QStringLiteral("m")), c.required);
    EXPECT_EQ(required.ok(), c.requiredOk);
    JsonFieldReader fallback(json);
    EXPECT_EQ(fallback.integer(QStringLiteral("m"), 7), c.fallback);
    EXPECT_EQ(fallback.ok(), c.fallbackOk);
  }
}

struct Item {
  qint64 id = 0;
  static std::optional<Item> fromJson(const QJsonObject& json) {
    JsonFieldReader in(json);
    Item item;
    item.id = in.requiredInteger(QStringLiteral("id"));
    if (!in.ok()) return std::nullopt;
    return item;
  }
};

TEST(JsonFieldReaderTest, OneBadRecordFailsTheListAndNamesTheFirstFault) {
  JsonFieldReader in(parse(R"({"a": [{"id": 1}, {"id": "x"}], "b": "text", "c": [{"id": 2}]})"));
  // The first record is good, yet the whole list is dropped because the second has a text id.
  EXPECT_TRUE(in.list<Item>(QStringLiteral("a")).isEmpty());
  EXPECT_EQ(in.text(QStringLiteral("b")), QStringLiteral("text"));  // later members still read
  EXPECT_EQ(in.list<Item>(QStringLiteral("c")).size(), 1);
  EXPECT_FALSE(in.ok());
  // The name is that of the outer member, not the "id" that failed inside the record.
  EXPECT_EQ(in.failedKey(), QStringLiteral("a"));

  JsonFieldReader absent(parse(R"({})"));
  EXPECT_TRUE(absent.list<Item>(QStringLiteral("a")).isEmpty());
  EXPECT_TRUE(absent.ok()) << "an absent optional list is empty, not a fault";
  EXPECT_TRUE(absent.requiredList<Item>(QStringLiteral("a")).isEmpty());
  EXPECT_FALSE(absent.ok());
}

// Small objects are read through their keys taken once, large ones by a
// search of the object: both find every member, whatever its key.
TEST(JsonFieldReaderTest, EveryMemberIsFoundInObjectsOfAnySize) {
  // The extra text member makes the objects 2, 17 and 101 members large.
  for (const int size : {1, 16, 100}) {
    SCOPED_TRACE(size);
    QJsonObject json{{QStringLiteral("名称"), QStringLiteral("海港")}};
    for (int i = 0; i < size; ++i) json.insert(QStringLiteral("k%1").arg(i), i);
    JsonFieldReader in(json);
    // Reading backwards shows that lookup does not depend on members being asked for in order.
    for (int i = size - 1; i >= 0; --i) EXPECT_EQ(in.integer(QStringLiteral("k%1").arg(i)), i);
    EXPECT_EQ(in.text(QStringLiteral("名称")), QStringLiteral("海港"));
    // "k" is a prefix of the other keys but no member itself, so a partial match would show here.
    EXPECT_EQ(in.integer(QStringLiteral("k")), std::nullopt);
    EXPECT_TRUE(in.value(QStringLiteral("k%1").arg(size)).isUndefined());
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.requiredText(QStringLiteral("k0")), QString()) << "a number is no text";
    EXPECT_EQ(in.failedKey(), QStringLiteral("k0"));
  }
}

}  // namespace
