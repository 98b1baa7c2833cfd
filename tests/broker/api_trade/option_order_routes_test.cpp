/*
 * Checks the option order list, its detail, revoking and updating, reading the list and detail
 * replies with the client's own bean classes so that a reply the client could not parse fails the
 * test. The usual path is to pick a changeable order from today's list, act on it by id, and read
 * the detail again to see what was stored. Order type 1 is an open order and type 2 an exercise,
 * and they are limited by different fields. The last test makes the list path fail on purpose
 * through a switch and then restores it.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/option_order_desk.h"
#include "rest/rest_switch.h"
#include "services/bean/option/resp_underlying_order_detail.h"
#include "services/bean/option/resp_underlying_order_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kOptionOrders = QStringLiteral("FinanceAppAPI/option/optionQueryOrder");
const QString kOptionOrderInfo = QStringLiteral("FinanceAppAPI/option/optionQueryOrderInfo");
const QString kOptionRevoke = QStringLiteral("FinanceAppAPI/option/optionRevokeOrder");
const QString kOptionUpdate = QStringLiteral("FinanceAppAPI/option/optionUpdateOrder");

}  // namespace

class OptionOrderRoutesTest : public BrokerRestFixture {
 protected:
  // Tests name only the filters they change and the rest keep these defaults, where "0" means no
  // filter. The dates tell null from empty: a null date becomes today, while "" is sent as it is
  // and leaves that end open.
  struct Query {
    QString orderNo = QString();
    QString codeOrName = QString();
    QString start = QString();  // null: today
    QString end = QString();
    QString status = "0";
    QString orderType = "0";
    qint64 pageNum = 1;
  };
  // Uses the broker's clock, not the system's, so the seeded orders always count as today's.
  QString today() { return QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date().toString(Qt::ISODate); }
  // The list's parameters as the client sends them.
  OrderedJsonMap listQuery(Query q) {
    // The test must be isNull and not isEmpty, otherwise a deliberately empty date would be
    // replaced by today.
    if (q.start.isNull()) q.start = today();
    if (q.end.isNull()) q.end = today();
    return {{"orderNo", q.orderNo},
            {"codeOrName", q.codeOrName},
            {"startTime", q.start},
            {"endTime", q.end},
            {"status", q.status},
            {"orderType", q.orderType},
            {"pageNum", q.pageNum},
            {"pageSize", 30},
            {"otype", 0}};
  }
  // The page as the client reads it; fails the test when it does not read.
  RespUnderlyingOrderList orders(const Query& q) {
    // The raw reply is kept so that it can be printed when the bean rejects it. The caller then
    // gets an empty page and the test goes on to its own checks.
    const QJsonObject reply = call(kOptionOrders, listQuery(q));
    const auto page = RespUnderlyingOrderList::fromJson(reply);
    EXPECT_TRUE(page) << QJsonDocument(reply).toJson().toStdString();
    return page.value_or(RespUnderlyingOrderList{});
  }
  // An unreadable reply and a refused one both come back as nullopt.
  std::optional<UnderlyingDetail> detail(qint64 id) {
    const auto reply = RespUnderlyingOrderDetail::fromJson(call(kOptionOrderInfo, {{"id", id}}));
    return reply && reply->code == "0" ? std::optional(reply->data) : std::nullopt;
  }
  // A changeable order of `kind` (1 open, 2 exercise) among today's.
  UnderlyingOrderInfo changeable(qint64 kind) {
    // Today's orders run past one page of 30, so the wanted kind may be on the second.
    for (qint64 page = 1; page <= 2; ++page)
      for (const UnderlyingOrderInfo& o : orders({.pageNum = page}).data)
        if (o.changeable() && o.orderType == kind) return o;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is only
    // recorded here.
    ADD_FAILURE() << "no changeable order of type " << kind;
    return {};
  }
  // Only the text "0" is success here; a numeric 0 or a missing code counts as a failure.
  static bool isFailure(const QJsonObject& reply) { return reply.value("code") != QJsonValue("0"); }
};

TEST_F(OptionOrderRoutesTest, TodaysOrdersCoverEveryCaseOverTwoPages) {
  const RespUnderlyingOrderList first = orders({});
  // The count covers all matches, not just the page, so at least 31 guarantees a second page.
  ASSERT_GE(first.count, 31);
  EXPECT_EQ(first.data.size(), 30);
  const RespUnderlyingOrderList second = orders({.pageNum = 2});
  // With 33 orders, for example, the second page would hold 33 - 30 = 3.
  EXPECT_EQ(second.data.size(), first.count - 30);
  QList<UnderlyingOrderInfo> all = first.data + second.data;
  QSet<qint64> ids;
  // Collects one label for each case met, so that the list of expected cases can be checked in one
  // loop below.
  QSet<QString> seen;
  for (const UnderlyingOrderInfo& o : all) {
    // Orders without an id all become -1, so two of them would make the set smaller than the list
    // and fail the check.
    ids.insert(o.id.value_or(-1));
    // The plus sign marks an order the client would really let the user change; canUpdate 1 alone
    // does not give it.
    if (o.orderState == 3) seen.insert(QStringLiteral("canUpdate%1").arg(o.canUpdate) + (o.changeable() ? "+" : ""));
    seen.insert(o.orderType ? QStringLiteral("type%1").arg(*o.orderType) : QStringLiteral("typeAbsent"));
    seen.insert(QStringLiteral("way%1").arg(o.priceType.value_or(0)));
    // An empty principal adds the bare label "principal" and a zero one adds "principal0", so the
    // two stay apart.
    if (o.principal.isEmpty() || o.principal == "0") seen.insert("principal" + o.principal);
    if (o.contractNo.isEmpty()) seen.insert("noContract");
  }
  EXPECT_EQ(ids.size(), all.size());  // no order on both pages
  for (const char* expected : {"canUpdate1+", "canUpdate0", "type1", "type2", "typeAbsent", "way1", "way2", "way3",
                               "way4", "principal0", "principal", "noContract"})
    EXPECT_TRUE(seen.contains(QString::fromUtf8(expected))) << expected;
  // Absent canUpdate reads 0 too: one of the state-3 orders carries none.
  const QJsonArray raw = call(kOptionOrders, listQuery({.status = "3"}))["data"].toArray();
  // The bean reads an absent field as 0, so only the raw JSON can show that the key is missing.
  EXPECT_TRUE(
      std::any_of(raw.begin(), raw.end(), [](const QJsonValue& o) { return !o.toObject().contains("canUpdate"); }));
}

TEST_F(OptionOrderRoutesTest, FiltersNarrowTheCount) {
  const qint64 all = orders({}).count;
  // Each filter is paired with a condition that every returned order must meet. The one for type 2
  // also lets through orders without a type.
  const struct {
    Query query;
    std::function<bool(const UnderlyingOrderInfo&)> holds;
  } cases[] = {
      {{.status = "3"}, [](const UnderlyingOrderInfo& o) { return o.orderState == 3; }},
      {{.orderType = "1"}, [](const UnderlyingOrderInfo& o) { return o.orderType == 1; }},
      {{.orderType = "2"}, [](const UnderlyingOrderInfo& o) { return o.orderType != 1; }},
      {{.codeOrName = "00700"}, [](const UnderlyingOrderInfo& o) { return o.stockCode == "00700"; }},
  };
  for (const auto& c : cases) {
    const RespUnderlyingOrderList page = orders(c.query);
    EXPECT_GT(page.count, 0);
    // A filter that did nothing would return the full count, and one that matched nothing would
    // return 0; both fail.
    EXPECT_LT(page.count, all);
    for (const UnderlyingOrderInfo& o : page.data) EXPECT_TRUE(c.holds(o)) << o.orderNo.toStdString();
  }
  const UnderlyingOrderInfo one = orders({}).data[4];
  EXPECT_EQ(orders({.orderNo = one.orderNo}).count, 1);
  // Earlier days join when the range reaches them.
  const QString longAgo = QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date().addDays(-60).toString(Qt::ISODate);
  // The end date stays null and so becomes today, which leaves the range covering the last 60
  // days.
  EXPECT_GT(orders({.start = longAgo}).count, all);
  // Two empty dates must act like a range wide enough to hold every order.
  EXPECT_EQ(orders({.start = "", .end = ""}).count, orders({.start = "2000-01-01", .end = "2100-01-01"}).count);
}

TEST_F(OptionOrderRoutesTest, TheDetailCarriesTheLimitsAndTheContractOfAnExercise) {
  const UnderlyingOrderInfo open = changeable(1);
  const std::optional<UnderlyingDetail> d = detail(*open.id);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->principalAppleEn.isEmpty());
  EXPECT_FALSE(d->principalEn.isEmpty());
  EXPECT_FALSE(d->innerCode.isEmpty());
  // An exercise refers to the contract it closes and has its own limit, principalAppleXq.
  const std::optional<UnderlyingDetail> x = detail(*changeable(2).id);
  ASSERT_TRUE(x);
  EXPECT_TRUE(x->optionUid.has_value());
  EXPECT_FALSE(x->principalAppleXq.isEmpty());
  // An id that does not exist must be refused, not answered with an empty order.
  EXPECT_FALSE(detail(999999));
}

TEST_F(OptionOrderRoutesTest, RevokeClosesOnlyAChangeableOrder) {
  const UnderlyingOrderInfo open = changeable(1);
  EXPECT_FALSE(isFailure(call(kOptionRevoke, {{"id", *open.id}})));
  // The state is read back from the detail route, because success of the call alone does not show
  // what was stored.
  const std::optional<UnderlyingDetail> closed = detail(*open.id);
  EXPECT_EQ(closed->orderState, OptionOrderDesk::kClosedState);
  EXPECT_FALSE(closed->changeable());
  // The order is closed by now, so a second revoke is refused and must say why.
  const QJsonObject again = call(kOptionRevoke, {{"id", *open.id}});
  EXPECT_TRUE(isFailure(again));
  EXPECT_FALSE(again["msg"].toString().isEmpty());
  EXPECT_TRUE(isFailure(call(kOptionRevoke, {{"id", 999999}})));
}

TEST_F(OptionOrderRoutesTest, UpdateNeedsANumericIdAndStaysWithinTheCap) {
  const UnderlyingOrderInfo x = changeable(2);
  // The limit arrives as text. It is pinned to 500000 because the amounts in the table below are
  // chosen around it.
  const qint64 cap = detail(*x.id)->principalAppleXq.toLongLong();
  ASSERT_EQ(cap, 500000);
  auto update = [&](const OrderedJsonValue& id, const QString& principal, const QString& way = "1",
                    const QString& time = "09:45-15:55") {
    return call(
        kOptionUpdate,
        {{"id", id}, {"principal", principal}, {"priceType", way}, {"orderPrice", "12.5"}, {"orderTime", time}});
  };
  // Of the refused amounts, 550000 is over the limit, while 150000 is under it and still not
  // allowed. Price type 4 occurs among listed orders but cannot be set by an update. The two
  // accepted rows stand last, since the checks after the loop expect the values of the final one;
  // the first of them uses exactly the limit.
  const struct {
    OrderedJsonValue id;
    const char* principal;
    const char* way;
    const char* time;
    bool accepted;
  } cases[] = {
      {QString::number(*x.id), "300000", "1", "09:45-15:55", false},  // id as text
      {*x.id, "550000", "1", "09:45-15:55", false},
      {*x.id, "150000", "1", "09:45-15:55", false},
      {*x.id, "0", "1", "09:45-15:55", false},
      {*x.id, "300000", "4", "09:45-15:55", false},
      {*x.id, "300000", "2", "9:45-15:55", false},
      {*x.id, "500000", "2", "10:00-14:30", true},
      {*x.id, "300000", "1", "09:45-15:55", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!isFailure(update(c.id, c.principal, c.way, c.time)), c.accepted) << c.principal << " " << c.way;
  // The second accepted update has replaced the first: 500000 became 300000 and price type 2
  // became 1.
  const std::optional<UnderlyingDetail> changed = detail(*x.id);
  EXPECT_EQ(changed->principal, "300000");
  EXPECT_EQ(changed->priceType, 1);
  EXPECT_EQ(changed->orderPrice, "12.5");

  // An open order keeps its new fee; a closed order takes no change.
  const UnderlyingOrderInfo open = changeable(1);
  // Price type 3 goes with an empty price, and the fee is sent only for this open order.
  EXPECT_FALSE(isFailure(call(kOptionUpdate, {{"id", *open.id},
                                              {"principal", "1000000"},
                                              {"priceType", "3"},
                                              {"orderPrice", ""},
                                              {"orderTime", "09:45-15:55"},
                                              {"frozenFee", "45000.0"}})));
  EXPECT_EQ(detail(*open.id)->frozenFee, "45000.0");
  // Closes the order first, so that its state explains why the next update is refused.
  call(kOptionRevoke, {{"id", *open.id}});
  EXPECT_TRUE(isFailure(call(kOptionUpdate, {{"id", *open.id},
                                             {"principal", "1000000"},
                                             {"priceType", "3"},
                                             {"orderPrice", ""},
                                             {"orderTime", "09:45-15:55"}})));
}

TEST_F(OptionOrderRoutesTest, APathSwitchTurnsTheListIntoAFailure) {
  core().setSwitch(kOptionOrders, RestSwitch::failure("1", "服务繁忙"));
  // One body serves both calls, so only the switch can account for the different replies.
  const OrderedJsonMap anyDay = listQuery({.start = "", .end = ""});
  EXPECT_EQ(call(kOptionOrders, anyDay)["msg"].toString(), "服务繁忙");
  // The list must work again as soon as the switch is cleared, without any other reset.
  core().clearSwitch(kOptionOrders);
  EXPECT_FALSE(isFailure(call(kOptionOrders, anyDay)));
}
