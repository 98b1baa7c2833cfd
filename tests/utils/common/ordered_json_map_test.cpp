#include "utils/common/ordered_json_map.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

TEST(OrderedJsonMap, KeepsInsertionOrderAndReplacesInPlace) {
  OrderedJsonMap m{{"z", 1}, {"a", 2}, {"m", 3}};
  m.insert("a", "two");
  m.insert("b", true);
  EXPECT_EQ(m.keys(), QStringList({"z", "a", "m", "b"}));
  EXPECT_EQ(m.toJson(), QByteArray(R"({"z":1,"a":"two","m":3,"b":true})"));
  EXPECT_TRUE(m.remove("z"));
  EXPECT_FALSE(m.remove("z"));
  m.insert("z", nullptr);
  EXPECT_EQ(m.toJson(), QByteArray(R"({"a":"two","m":3,"b":true,"z":null})"));
}

// Inserting, replacing and removing keep the map's order and lookups those
// of a plain list searched key by key, below and beyond the size from which
// the map keeps an index of its keys.
TEST(OrderedJsonMap, LargeMapsKeepOrderAndLookupsThroughChanges) {
  for (const qsizetype size :
       {qsizetype(3), OrderedJsonMap::kIndexFrom - 1, OrderedJsonMap::kIndexFrom, qsizetype(200)}) {
    SCOPED_TRACE(size);
    OrderedJsonMap map;
    QList<std::pair<QString, qint64>> model;
    const auto put = [&](const QString& key, qint64 value) {
      map.insert(key, value);
      const auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
      if (it != model.end())
        it->second = value;
      else
        model.append({key, value});
    };
    const auto drop = [&](const QString& key) {
      EXPECT_TRUE(map.remove(key));
      model.removeIf([&](const auto& e) { return e.first == key; });
    };
    const auto same = [&](const char* step) {
      SCOPED_TRACE(step);
      QStringList keys;
      for (const auto& [key, value] : model) {
        keys << key;
        ASSERT_NE(map.find(key), nullptr) << key.toStdString();
        EXPECT_EQ(map.find(key)->toInteger(), value) << key.toStdString();
      }
      EXPECT_EQ(map.keys(), keys);
      EXPECT_FALSE(map.contains(QStringLiteral("k-absent")));
    };
    for (qsizetype i = 0; i < size; ++i) put(QStringLiteral("k%1").arg((i * 37) % size), i);
    same("built in a scattered order");
    for (qsizetype i = 0; i < size; i += 3) put(QStringLiteral("k%1").arg(i), -i);
    same("every third replaced in place");
    const QString first = map.keys().constFirst();
    const QString middle = map.keys().at(size / 2);
    drop(first);
    drop(middle);
    if (map.size()) drop(map.keys().constLast());
    same("the first, a middle and the last removed");
    EXPECT_FALSE(map.remove(first));
    put(first, 7);
    put(QStringLiteral("k-new"), 8);
    same("a removed key and a new one again, at the end");
    EXPECT_EQ(OrderedJsonMap::parse(map.toJson()), map);
  }
}

TEST(OrderedJsonMap, IntegersBeyondDoublePrecisionStayExact) {
  const qint64 big = (qint64(1) << 53) + 1;  // not representable as a double
  OrderedJsonMap m{{"id", big}, {"min", std::numeric_limits<qint64>::min()}};
  EXPECT_EQ(m.toJson(), QByteArray(R"({"id":9007199254740993,"min":-9223372036854775808})"));
  const auto parsed = OrderedJsonMap::parse(m.toJson());
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->value("id").isInteger());
  EXPECT_EQ(parsed->value("id").toInteger(), big);
  const auto viaQt = OrderedJsonMap::fromJsonObject(QJsonDocument::fromJson(m.toJson()).object());
  EXPECT_EQ(viaQt.value("id").toInteger(), big);
  EXPECT_TRUE(viaQt.value("id").isInteger());
}

TEST(OrderedJsonMap, NestedMapsAndArrays) {
  OrderedJsonMap inner{{"y", 1.5}, {"x", QList<OrderedJsonValue>{1, "a", nullptr, false}}};
  OrderedJsonMap outer{{"k", inner}, {"e", OrderedJsonMap{}}, {"l", QList<OrderedJsonValue>{}}};
  const QByteArray json = outer.toJson();
  EXPECT_EQ(json, QByteArray(R"({"k":{"y":1.5,"x":[1,"a",null,false]},"e":{},"l":[]})"));
  const auto back = OrderedJsonMap::parse(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, outer);
  EXPECT_EQ(back->value("k").toMap().keys(), QStringList({"y", "x"}));

  // Nested values are immutable: changing a copy leaves the original alone.
  OrderedJsonMap copy = outer.value("k").toMap();
  copy.insert("y", 2);
  EXPECT_EQ(outer.value("k").toMap().value("y").toDouble(), 1.5);
}

TEST(OrderedJsonMap, DoublesAsJavaScriptWritesThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {3.0, "3"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {1.5e-7, "1.5e-7"},
      {1e-6, "0.000001"},
      {123.456, "123.456"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderedJsonValue(c.value).toJson(), QByteArray(c.text)) << c.text;
}

TEST(OrderedJsonMap, StringsEscapedAsJavaScriptDoes) {
  const QString text = QString::fromUtf8("a\"b\\c/\n\t\x01 中文 😀") + QChar(0xD800);
  EXPECT_EQ(OrderedJsonValue(text).toJson(), QByteArray("\"a\\\"b\\\\c/\\n\\t\\u0001 中文 😀\\ud800\""));
  const auto back = OrderedJsonMap::parse("{\"k\":" + OrderedJsonValue(text).toJson() + "}");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value("k").toString(), text);
}

TEST(OrderedJsonMap, ParseKeepsTextOrderAndRejectsBadInput) {
  const auto m = OrderedJsonMap::parse(R"( {"b": 1, "a": -2.5e1, "c": "\u4e2d", "b": 7} )");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->keys(), QStringList({"b", "a", "c"}));
  EXPECT_EQ(m->value("b").toInteger(), 7);
  EXPECT_TRUE(m->value("a").isDouble());
  EXPECT_EQ(m->value("a").toDouble(), -25.0);
  EXPECT_EQ(m->value("c").toString(), QString::fromUtf8("中"));
  // Beyond 64 bits an integral number is read as a double.
  EXPECT_TRUE(OrderedJsonMap::parse(R"({"n":99999999999999999999})")->value("n").isDouble());

  for (const char* bad : {"", "[]", "{", "{\"a\":}", "{\"a\":1,}", "{\"a\":01}", "{\"a\":1} x", "{'a':1}",
                          "{\"a\":\"\\x\"}", "{\"a\":tru}"})
    EXPECT_FALSE(OrderedJsonMap::parse(bad)) << bad;
  EXPECT_FALSE(OrderedJsonMap::parse(QByteArray(100000, '[').prepend("{\"a\":")));
}

// A number beyond a double's range is no number, as for Qt's reader (the
// broker's request checks and the client's replies read alike); the
// extremes within it read as they are.
TEST(OrderedJsonMap, NumbersBeyondADoublesRangeAreRefusedAsQtRefusesThem) {
  const struct {
    const char* number;
    bool read;
  } cases[] = {
      {"1e400", false},
      {"-1e400", false},
      {"1e-400", false},
      {"123456789e999999999999", false},
      {"1.7976931348623157e308", true},
      {"-1.7976931348623157e308", true},
      {"2.2250738585072014e-308", true},
      {"0e999", true},
      {"99999999999999999999", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const QByteArray text = QByteArray(R"({"amount":)") + c.number + '}';
    const std::optional<OrderedJsonMap> map = OrderedJsonMap::parse(text);
    EXPECT_EQ(map.has_value(), c.read);
    QJsonParseError error{};
    QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error == QJsonParseError::NoError, c.read) << "Qt's reader differs";
    if (map) {
      EXPECT_EQ(map->value("amount").toDouble(), QByteArray(c.number).toDouble());
    }
  }
}

TEST(OrderedJsonMap, TypedReadersAnswerFallbacks) {
  const OrderedJsonMap m{{"s", "x"}, {"i", 5}, {"d", 2.9}};
  EXPECT_EQ(m.value("s").toInteger(-1), -1);
  EXPECT_EQ(m.value("i").toString("no"), "no");
  EXPECT_EQ(m.value("d").toInteger(), 2);
  EXPECT_EQ(m.value("i").toDouble(), 5.0);
  EXPECT_TRUE(m.value("missing").isNull());
  EXPECT_EQ(m.find("missing"), nullptr);
  EXPECT_TRUE(m.value("s").toMap().isEmpty());
}
