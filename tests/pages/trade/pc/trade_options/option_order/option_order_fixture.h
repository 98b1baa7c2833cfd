/*
 * Extends the option fixture with the services the order screens need, recording into the same
 * `calls` list, so take() and the answer and fail callbacks work as before. Lists, revocations and
 * changes carry both a success and a failure path, while the two detail requests have only
 * success. The JSON builders supply replies: orderJson() makes one order, rows() a run of them,
 * and page() wraps them as a list reply with its total count.
 */
#pragma once

#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_order/option_order_services.h"

#include <QJsonDocument>

// The option order screens over recording services (the option fixture's
// calls, answered or failed by the test): "list", "detail", "revoke",
// "change" and "contract". The trade page's expansion is a flag here.
class OptionOrderFixture : public OptionFixture {
 protected:
  // Independent of recordingServices(), which stays available. "detail" is used by both for
  // different records: here it is an order's detail, and a contract's detail is recorded as
  // "contract".
  OptionOrderServices orderServices() {
    OptionOrderServices s;
    s.isFrozen = [this](QObject*, std::function<void(bool)> done) { done(frozen); };
    s.showFreezeTips = [this] { toast.toast(QStringLiteral("当前状态不能操作此功能！")); };
    s.orderList = [this](QObject*, const OrderedJsonMap& body, OptionOrderServices::Ok<RespUnderlyingOrderList> ok,
                         OptionOrderServices::Failure fail, bool loading) {
      calls.append({"list", body.toJson(), loading, parsed<RespUnderlyingOrderList>(ok, fail), fail});
    };
    s.orderDetail = [this](QObject*, const OrderedJsonMap& body,
                           OptionOrderServices::Ok<RespUnderlyingOrderDetail> ok) {
      // The caller has no failure callback, so a refusal or an unreadable reply ends in a function
      // that does nothing. Calling `fail` does nothing either.
      calls.append({"detail", body.toJson(), true, parsed<RespUnderlyingOrderDetail>(ok, [](const BaseResponse&) {}),
                    [](const BaseResponse&) {}});
    };
    s.revokeOrder = [this](QObject*, const OrderedJsonMap& body, OptionOrderServices::Ok<BaseResponse> ok,
                           OptionOrderServices::Failure fail) {
      calls.append({"revoke", body.toJson(), true, parsed<BaseResponse>(ok, fail), fail});
    };
    s.changeOrder = [this](QObject*, const OrderedJsonMap& body, OptionOrderServices::Ok<BaseResponse> ok,
                           OptionOrderServices::Failure fail, std::function<void()> unanswered) {
      // Stored as not loading, unlike the other writing request above. The callback for a missing
      // reply is attached to this entry by the next statement.
      calls.append({"change", body.toJson(), false, parsed<BaseResponse>(ok, fail), fail});
      calls.last().unanswered = std::move(unanswered);
    };
    s.optionsDetail = [this](QObject*, const OrderedJsonMap& body, OptionOrderServices::Ok<OptionsPositionInfo> ok) {
      // Not run through parsed(), because only the object under "data" is the contract. With
      // another code, or a contract that cannot be read, `ok` is not called.
      calls.append({"contract", body.toJson(), true,
                    [ok](const QJsonObject& reply) {
                      if (reply.value("code").toString() != QLatin1String("0")) return;
                      if (auto c = OptionsPositionInfo::fromJson(reply.value("data").toObject())) ok(*c);
                    },
                    [](const BaseResponse&) {}});
    };
    s.queryRate = [this](QObject*, OptionOrderServices::Ok<RespRate> ok) { rateReplies.append(ok); };
    s.splash = [this] { return &splash; };
    s.optionListExpanded = [this] { return expanded; };
    // Keeps only the latest listener. It takes no argument, so a test has to set `expanded` first
    // and call expansionChanged afterwards, for the listener to read the new value.
    s.onExpansionChanged = [this](QObject*, std::function<void()> changed) { expansionChanged = std::move(changed); };
    s.reloadOrders = [this] { ++orderReloads; };
    return s;
  }

  // For checking single values. QJsonObject does not keep the order in which keys were sent, so a
  // test concerned with order has to compare call.body itself. A body that is not a JSON object
  // gives an empty one.
  static QJsonObject body(const Call& call) { return QJsonDocument::fromJson(call.body).object(); }

  // An order of the list with every key of the wire record.
  static QJsonObject orderJson(qint64 id, qint64 orderType = 1, qint64 orderState = 3, qint64 canUpdate = 1) {
    // The number follows the id, 5001 giving "OP5001", and the type's text is 建仓 for type 1 and 行权
    // for others. The state's texts are fixed and do not follow orderState.
    return QJsonObject{{"id", id},
                       {"uids", 42},
                       {"orderNo", QStringLiteral("OP%1").arg(id)},
                       {"orderType", orderType},
                       {"principal", "2000000"},
                       {"priceType", 1},
                       {"orderPrice", 365.5},
                       {"orderTime", "09:45-15:55"},
                       {"createDate", "2026-03-05 09:41:00"},
                       {"inquiryUid", 3101},
                       {"frozenFee", "1234.5"},
                       {"optionUid", 9101},
                       {"orderState", orderState},
                       {"changeState", 0},
                       {"stockId", 10700},
                       {"inquiryItemUid", 31011},
                       {"userId", 42},
                       {"orderStateStr", "交易中"},
                       {"optionRate", "4.50%"},
                       {"exerciseDate", "2026-05-05"},
                       {"orderTypeStr", orderType == 1 ? "建仓" : "行权"},
                       {"stockName", "海港科技"},
                       {"stockCode", "00700"},
                       {"statusStr", "交易中"},
                       {"cny", "HKD"},
                       {"accountCurrency", "HKD"},
                       {"principalDeal", ""},
                       {"orderPriceDeal", "0"},
                       {"canUpdate", canUpdate},
                       {"contractNo", ""},
                       {"structs", "8080"},
                       {"timeLimit", "3M"},
                       {"optionStyleStr", "欧式"},
                       {"optionCateStr", "看涨"},
                       {"principalAppleXq", QJsonValue::Null}};
  }
  // `count` is independent of the rows passed, so a reply can announce more orders than it
  // carries, as one page of a longer list does.
  static QJsonObject page(const QJsonArray& rows, qint64 count) {
    return QJsonObject{{"code", "0"}, {"count", count}, {"data", rows}, {"msg", "success"}};
  }
  static QJsonArray rows(int n, qint64 firstId = 5001) {
    QJsonArray out;
    // Types alternate and one order in three can be changed, starting with the first. rows(4)
    // gives ids 5001 to 5004 with types 1, 2, 1, 2 and canUpdate 1, 0, 0, 1. An n of 0 gives an
    // empty list.
    for (int i = 0; i < n; ++i) out.append(orderJson(firstId + i, i % 2 ? 2 : 1, 3, i % 3 == 0 ? 1 : 0));
    return out;
  }

  // Read each time the screen asks, so changing it takes effect without building the services
  // again.
  bool expanded = false;
  std::function<void()> expansionChanged;
  int orderReloads = 0;
};
