/*
 * Checks how registration choices are read, both as single entries and as the reply that groups
 * them into named lists. Entries nest through cityList, and a wrong type at any tested depth
 * empties the optional of the outermost record. A missing list is no error and reads as empty, so
 * the bank and country lists do not depend on the others being sent.
 */
#include "services/bean/login/register_enum_info.h"
#include "services/bean/login/register_enum_list_info.h"
#include "services/bean/login/resp_register_enum_list.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {}  // namespace

// The names differ by direction: area_id is read but areaId is written. The nested city sets only
// id, name and an empty cityList, and its other members come out as null, numbers included, not as
// 0.
TEST(RegisterEnumInfo, ReadsSnakeCaseAndWritesCamelCaseInFixedOrder) {
  const auto entry = RegisterEnumInfo::fromJson(jsonObject(
      R"({"id":1,"area_id":"a","dicno":9,"remark":"r","content":"China","dictionary_key":2,"dictionary_no":3,)"
      R"("name":"n","code":"CN","country_code":"86","cityList":[{"id":11,"name":"Beijing","cityList":[]}]})"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->countryCode, "86");
  EXPECT_EQ(entry->toJson().toJson().toStdString(),
            R"({"id":1,"areaId":"a","remark":"r","content":"China","cityList":[{"id":11,"areaId":null,)"
            R"("remark":null,"content":null,"cityList":[],"dictionaryKey":null,"dictionaryNo":null,"name":"Beijing",)"
            R"("code":null,"dicno":null,"countryCode":null}],"dictionaryKey":2,"dictionaryNo":3,"name":"n",)"
            R"("code":"CN","dicno":9,"countryCode":"86"})");
}

TEST(RegisterEnumInfo, WrongTypeInANestedCityFailsTheEntry) {
  EXPECT_FALSE(RegisterEnumInfo::fromJson(jsonObject(R"({"id":1,"cityList":[{"id":"x"}]})")));
}

TEST(RespRegisterEnumList, KeepsBankAndCountryListsWhicheverOthersAreMissing) {
  // Leaves out one list per round. Without banktype the expected sizes are 0 and 1; without a list
  // other than these two, both must be 1. Each entry is named after its list, so lists read under
  // the wrong key would show.
  for (const QString& missing : RegisterEnumListInfo::memberNames()) {
    SCOPED_TRACE(missing.toStdString());
    QJsonObject lists;
    for (const QString& name : RegisterEnumListInfo::memberNames())
      if (name != missing) lists.insert(name, QJsonArray{QJsonObject{{"id", 1}, {"name", name}}});

    // The lists sit two levels down, under data inside data; the outer object is only a wrapper.
    const auto reply =
        RespRegisterEnumList::fromJson(QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", QJsonObject{{"data", lists}}}});
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->msg, "ok");
    EXPECT_EQ(reply->data->banktype.size(), missing == "banktype" ? 0 : 1);
    EXPECT_EQ(reply->data->countrytype.size(), missing == "countrytype" ? 0 : 1);
    // Guards first(), which must not be called on an empty list.
    if (missing != "banktype") {
      EXPECT_EQ(reply->data->banktype.first().name, "banktype");
    }
    if (missing != "countrytype") {
      EXPECT_EQ(reply->data->countrytype.first().name, "countrytype");
    }
  }
}

TEST(RespRegisterEnumList, MalformedListFailsTheReply) {
  // A list that is present must be an array: a lone entry object is not taken as a list of one.
  EXPECT_FALSE(RespRegisterEnumList::fromJson(jsonObject(R"({"data":{"data":{"banktype":{"id":1}}}})")));
  EXPECT_FALSE(RespRegisterEnumList::fromJson(jsonObject(R"({"data":{"data":[]}})")));
}
