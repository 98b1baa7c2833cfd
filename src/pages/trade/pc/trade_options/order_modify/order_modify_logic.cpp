/*
 * Holds what both order changes share: the exchange rates, the order way, the time window, the
 * common request fields and the sending itself. The state belongs to the subclass and is reached
 * through the virtual modifyState(). onInit asks for rates, and a reply that arrives after the
 * order is set triggers ratesArrived(). A subclass's sure() validates, calls commonRequest() and
 * passes the result to send(), which blocks a second send until the first one ends. On success the
 * dialog closes and the order list is reloaded.
 */
#include "pages/trade/pc/trade_options/order_modify/order_modify_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "router/controller_registry.h"
#include "services/bean/common/base_response.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>

// modifyState() can't be called here, as the subclass that holds the state is not built yet.
OrderModifyLogic::OrderModifyLogic(OptionOrderServices services) : services_(std::move(services)) {}

OrderModifyLogic::~OrderModifyLogic() = default;

void OrderModifyLogic::onInit() { getTodayRate(); }

void OrderModifyLogic::onClose() { beginClose(); }

SplashState* OrderModifyLogic::splash() const { return services_.splash ? services_.splash() : nullptr; }

int OrderModifyLogic::wayOf(std::optional<qint64> priceType) {
  // Wire values 1 to 3 become indexes 0 to 2, so 2 gives 1; a missing value or a 7 falls back to
  // the limit way. commonRequest adds the 1 back.
  return priceType && *priceType >= 1 && *priceType <= 3 ? int(*priceType - 1) : OrderModifyState::kLimit;
}

void OrderModifyLogic::getTodayRate() {
  if (!services_.queryRate) return;
  services_.queryRate(this, bound([this](const RespRate& reply) {
                        // An empty list would make every conversion 1: keep the table then.
                        if (reply.data.isEmpty()) return;
                        if (SplashState* s = splash()) {
                          InsertionOrderedMap<RateInfo> rates;
                          // The first rate of a name wins; a later duplicate is ignored.
                          for (const RateInfo& rate : reply.data) rates.putIfAbsent(rate.name, rate);
                          // The table is built aside and swapped in whole, so names missing from
                          // the reply disappear. It belongs to the shared splash state, not to
                          // this dialog.
                          s->rateMaps = rates;
                        }
                        // Without an order there is nothing to recompute yet.
                        if (modifyState()->editedOrder) ratesArrived();
                      }));
}

void OrderModifyLogic::takeUnderlyingType(const QString& innerCode) {
  SplashState* s = splash();
  const StockRef underlying = s ? s->stockListMaps.value(innerCode) : StockRef();
  // An unknown code leaves the previous type in place.
  if (underlying) modifyState()->underlyingType = underlying->type;
}

void OrderModifyLogic::initStartAndEndTime(qint64 underlyingType) {
  const QStringList area = AlgoManager::getQueryTimeArea(underlyingType);
  // QStringList::value returns an empty string when the list is too short, so a missing bound does
  // not crash.
  modifyState()->windowStart = area.value(0);
  modifyState()->windowEnd = area.value(1);
}

void OrderModifyLogic::selectOrderWayType(int index) {
  OrderModifyState& s = *modifyState();
  if (index < 0 || index >= s.orderWays.size()) return;
  s.orderWayIndex = index;
  // Choosing the average way resets the window to its default, even if times had been set before.
  if (index == OrderModifyState::kAverage) initStartAndEndTime(s.underlyingType);
  update();
}

void OrderModifyLogic::setWindowTime(int which, const QTime& time) {
  if (!time.isValid()) return;
  const QDateTime today = QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs());
  // The picked time is put on today's date by the app's clock, with seconds at zero.
  const QString text = AlgoManager::dateString(QDateTime(today.date(), QTime(time.hour(), time.minute())));
  (which == 0 ? modifyState()->windowStart : modifyState()->windowEnd) = text;
  update();
}

std::optional<qint64> OrderModifyLogic::typedPrincipal() const {
  const QString digits = QString(modifyState()->principalController.text()).remove(u',');
  // Empty text counts as 0, while unreadable, negative or overflowing text gives no value; callers
  // tell the two apart.
  if (digits.isEmpty()) return 0;
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<QString> OrderModifyLogic::windowRefusal() const {
  const OrderModifyState& s = *modifyState();
  if (s.orderWayIndex != OrderModifyState::kAverage) return std::nullopt;
  // The end must lie at least one second after the start, so equal times are refused too.
  if (AlgoManager::getTimeSeconds(AlgoManager::parse(s.windowEnd), AlgoManager::parse(s.windowStart)) < 1)
    return QStringLiteral("结束时间不能比开始时间早!");
  return std::nullopt;
}

OrderedJsonMap OrderModifyLogic::commonRequest() const {
  const OrderModifyState& s = *modifyState();
  OrderedJsonMap r;
  // The key is present even without an id, with a null value.
  if (s.editedOrder && s.editedOrder->id)
    r.insert(QStringLiteral("id"), *s.editedOrder->id);
  else
    r.insert(QStringLiteral("id"), nullptr);
  // Sent as text without commas: 1,200,000 goes out as 1200000.
  r.insert(QStringLiteral("principal"), QString(s.principalController.text()).remove(u','));
  r.insert(QStringLiteral("priceType"), QString::number(s.orderWayIndex + 1));
  r.insert(QStringLiteral("orderPrice"), s.priceController.text());
  r.insert(QStringLiteral("orderTime"),
           AlgoManager::formatTime(s.windowStart) + u'-' + AlgoManager::formatTime(s.windowEnd));
  return r;
}

void OrderModifyLogic::send(const OrderedJsonMap& request) {
  if (sending_ || !services_.changeOrder) return;
  // Set before the request leaves, so a second press meets the check above; update() lets the form
  // show it.
  sending_ = true;
  update();
  // Releases the lock without closing the dialog, so the change can be sent again. The success
  // path clears the flag itself.
  const OutcomeSend outcome(this, RecordPlace::kOptionOrders, [this] {
    sending_ = false;
    update();
  });
  outcome.send([this, request, outcome](OutcomeSend::Unanswered unknown) {
    services_.changeOrder(this, request, bound([this](const BaseResponse&) {
                            sending_ = false;
                            Seams::toast().toast(Texts::tr(QStringLiteral("订单修改已提交!")));
                            // Copied out first, because cancel() unregisters this controller and
                            // its members must not be read afterwards.
                            const auto reload = services_.reloadOrders;
                            cancel();
                            if (reload) reload();
                          }),
                          outcome.refused(), std::move(unknown));
  });
}

void OrderModifyLogic::cancel() {
  // The dialog hears the signal before the controller is unregistered; an owner of 0 means none
  // was set.
  Q_EMIT closeRequested();
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
