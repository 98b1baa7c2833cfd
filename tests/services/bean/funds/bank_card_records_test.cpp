/*
 * Checks the strict reading of bank cards and of the province and city tree, and the writing of
 * cards. Both fromJson functions return an optional: missing or null members become empty text, 0
 * or an empty list, while a member of another type leaves the optional empty. That failure travels
 * upwards, so one bad card voids its list and one bad child voids its parent. The card tail stands
 * apart, as tailOf derives it from a number and JSON never fills it.
 */
#include "services/bean/funds/bank_list_model.h"
#include "services/bean/funds/city_model.h"
#include "support/json_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// The input puts bankAddress first and adds an unknown key; the output has bankAddress last and no
// extra, so order and key set come from the record and not from what was read.
TEST(BankListModel, ReadsAndWritesTheSeventeenKeysInOrderWithIdAsANumber) {
  const QByteArray full =
      R"({"bankAddress":"addr","cardNo":"6217 **** 5678","cardNoEdit":"6217856000125678","bankName":"B",)"
      R"("cardType":"t","logo":"http://x/l.png","backImg":"b","id":7,"bankCode":"012","province":"110000",)"
      R"("country":"1","city":"110100","branchName":"br","bankUser":"u","bankAccount":"acc","swiftCode":"S",)"
      R"("pathCode":"P","extra":true})";
  const std::optional<BankListModel> card = BankListModel::fromJson(jsonObject(full));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->id, 7);
  EXPECT_EQ(card->bankAddress, "addr");
  EXPECT_EQ(card->cardTail, "") << "the tail is not read from JSON";
  EXPECT_EQ(card->toJson().toJson(),
            R"({"cardNo":"6217 **** 5678","cardNoEdit":"6217856000125678","bankName":"B","cardType":"t",)"
            R"("logo":"http://x/l.png","backImg":"b","id":7,"bankCode":"012","province":"110000","country":"1",)"
            R"("city":"110100","branchName":"br","bankUser":"u","bankAccount":"acc","swiftCode":"S",)"
            R"("pathCode":"P","bankAddress":"addr"})");
}

TEST(BankListModel, MissingOrNullMembersReadEmptyAndOtherTypesMakeNoCard) {
  const std::optional<BankListModel> sparse = BankListModel::fromJson(jsonObject(R"({"cardNo":null,"id":null})"));
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->cardNo, "");
  EXPECT_EQ(sparse->id, 0);
  EXPECT_EQ(sparse->toJson().value("id").toInteger(), 0);

  // Each text breaks one member only, so a failure names the check that was lost. The id 7.5 is a
  // JSON number but is still refused, as an id must be whole.
  for (const char* bad : {R"({"id":"7"})", R"({"cardNo":6217})", R"({"country":1})", R"({"logo":{}})", R"({"id":7.5})"})
    EXPECT_FALSE(BankListModel::fromJson(jsonObject(bad))) << bad;

  EXPECT_FALSE(BankListModel::listFromJson(QJsonValue(QStringLiteral("cards")))) << "no list";
  EXPECT_FALSE(BankListModel::listFromJson(QJsonArray{QJsonObject{{"id", 1}}, 3})) << "an element that is no map";
  // The first card is valid, yet the text id of the second leaves no list at all; callers get all
  // cards or none.
  EXPECT_FALSE(BankListModel::listFromJson(QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", "2"}}}));
  const auto two = BankListModel::listFromJson(QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}});
  ASSERT_TRUE(two);
  EXPECT_EQ(two->at(1).id, 2);
}

// A tail needs more than four characters: "12345" gives "2345", but "8866" gives an empty text
// because the tail would be the whole number.
TEST(BankListModel, TheTailIsTheLastFourOfALongerNumber) {
  const struct {
    const char* number;
    const char* tail;
  } cases[] = {{"6217856000125678", "5678"}, {"12345", "2345"}, {"8866", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(BankListModel::tailOf(c.number), c.tail) << c.number;
}

TEST(CityModel, ReadsTheTreeStrictly) {
  const std::optional<CityModel> province = CityModel::fromJson(jsonObject(
      R"({"label":"广东省","value":440000,"children":[{"label":"深圳市","value":440300,"children":null}]})"));
  ASSERT_TRUE(province);
  EXPECT_EQ(province->valueText(), "440000");
  ASSERT_EQ(province->children.size(), 1);
  EXPECT_EQ(province->children.first().label, "深圳市");
  const std::optional<CityModel> bare = CityModel::fromJson(jsonObject("{}"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->value, 0);
  EXPECT_TRUE(bare->children.isEmpty());

  // Children that are null, as in the tree above, mean a leaf, but an object in their place is an
  // error. In the fourth text the outer entry is fine and only its child's text value makes it
  // fail.
  for (const char* bad : {R"({"value":"440000"})", R"({"label":3})", R"({"children":{}})",
                          R"({"children":[{"value":"1"}]})", R"({"value":1.5})"})
    EXPECT_FALSE(CityModel::fromJson(jsonObject(bad))) << bad;
}
