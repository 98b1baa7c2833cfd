/*
 * Checks that OrderedStringMap keeps keys in insertion order, tells a missing key from an empty
 * text, and copies by value.
 */
#include "utils/translation/ordered_string_map.h"

#include <gtest/gtest.h>

TEST(OrderedStringMap, KeepsInsertionOrderAndReplacesInPlace) {
  OrderedStringMap map;
  map.insert("b", "1");
  map.insert("a", "2");
  map.insert("c", "3");
  map.insert("a", "20");  // replacing keeps the position

  EXPECT_EQ(map.keys(), QStringList({"b", "a", "c"}));
  EXPECT_EQ(map.size(), 3);
  EXPECT_EQ(map.value("a"), "20");
  // Index 1 is where "a" was first inserted, so the new value sits in the old entry.
  EXPECT_EQ(map.entries().at(1).value, "20");
}

TEST(OrderedStringMap, MissingKeys) {
  const OrderedStringMap map{{"x", ""}};
  EXPECT_TRUE(map.contains("x"));
  ASSERT_NE(map.find("x"), nullptr);
  EXPECT_TRUE(map.find("x")->isEmpty());  // an empty text is still an entry
  EXPECT_FALSE(map.contains("y"));
  // A null pointer marks a missing key, whereas "x" above gives a pointer to an empty string.
  EXPECT_EQ(map.find("y"), nullptr);
  EXPECT_EQ(map.value("y", "fallback"), "fallback");
}

TEST(OrderedStringMap, CopiesAreIndependent) {
  OrderedStringMap base{{"k1", "v1"}, {"k2", "v2"}};
  OrderedStringMap copy = base;
  copy.insert("k1", "changed");
  copy.insert("k3", "v3");
  EXPECT_EQ(base.value("k1"), "v1");
  EXPECT_FALSE(base.contains("k3"));
  EXPECT_EQ(copy.keys(), QStringList({"k1", "k2", "k3"}));
  EXPECT_FALSE(copy == base);
}
