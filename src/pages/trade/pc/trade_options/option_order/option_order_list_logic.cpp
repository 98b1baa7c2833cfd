/*
 * Keeps the order list's filters, page number and rows, and runs its queries and order actions.
 * Filter setters just change the state and signal an update; look-up, reset, a page choice and an
 * accepted revocation also query. List requests go through load, which replaces the rows and
 * counts and reports the outcome to an OutcomeRead. Revoking takes two calls: revokeOrder checks
 * for a freeze and asks for confirmation, then confirmRevoke sends the request.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"

#include "pages/common/outcome_book.h"
#include "services/bean/common/base_response.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDateTime>
#include <QDebug>

OptionOrderListLogic::OptionOrderListLogic(OptionOrderServices services)
    : services_(std::move(services)), state_(std::make_unique<OptionOrderListState>()) {}

OptionOrderListLogic::~OptionOrderListLogic() = default;

void OptionOrderListLogic::onInit() {
  // Must come before getList, which sends these dates.
  setToday();
  update();
  getList();
}

void OptionOrderListLogic::onClose() { beginClose(); }

void OptionOrderListLogic::setToday() {
  // The day is that of the local time zone, read from the clock seam; the default range is this
  // single day.
  const QString today =
      QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs()).date().toString(QStringLiteral("yyyy-MM-dd"));
  state_->startDate = today;
  state_->endDate = today;
}

qint64 OptionOrderListLogic::pagesOf(qint64 count) {
  const qint64 size = OptionOrderListState::kPageSize;
  // Rounds up: if a page held 20 orders, 41 of them would give (41 + 19) / 20 = 3 pages. A count
  // of zero or less gives 0.
  return count > 0 ? (count + size - 1) / size : 0;
}

OrderedJsonMap OptionOrderListLogic::query() const {
  // The type lists hold the values sent for the labels the user picks, so both lists of a pair
  // must keep the same order. QList::value gives a default value for an index out of range.
  const OptionOrderListState& s = *state_;
  return OrderedJsonMap{{QStringLiteral("orderNo"), s.orderNoController.text()},
                        {QStringLiteral("codeOrName"), s.codeOrNameController.text()},
                        {QStringLiteral("startTime"), s.startDate},
                        {QStringLiteral("endTime"), s.endDate},
                        {QStringLiteral("status"), s.statusTypeList.value(s.statusIndex)},
                        {QStringLiteral("orderType"), s.orderTypeList.value(s.orderTypeIndex)},
                        {QStringLiteral("pageNum"), s.currentPage},
                        {QStringLiteral("pageSize"), OptionOrderListState::kPageSize},
                        {QStringLiteral("otype"), 0}};
}

void OptionOrderListLogic::showFailure(const BaseResponse& failure) {
  qInfo().noquote() << "Option order list failed:" << failure.code << failure.msg;
  Seams::toast().toast(failure.msg);
}

void OptionOrderListLogic::getList(bool isLoading) { load(isLoading, false); }

// For a refresh the user did not ask for: neither an empty reply nor a failure raises a toast, yet
// the rows are replaced as usual.
void OptionOrderListLogic::reloadQuietly() { load(false, true); }

void OptionOrderListLogic::load(bool isLoading, bool quiet) {
  if (!services_.orderList) return;
  // Captured by value in both callbacks, because they can run after this function has returned.
  const OutcomeRead read(RecordPlace::kOptionOrders);
  services_.orderList(this, query(), bound([this, quiet, read](const RespUnderlyingOrderList& reply) {
                        state_->underlyingOrderList = reply.data;
                        state_->totalCount = reply.count;
                        state_->pageCount = pagesOf(reply.count);
                        if (reply.data.isEmpty() && !quiet) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
                        // Emitted once the rows and counts are stored, so a listener that reads
                        // the state finds the new ones.
                        Q_EMIT rowsReplaced();
                        update();
                        read.succeeded();
                      }),
                      bound([this, quiet, read](const BaseResponse& failure) {
                        // The earlier rows and counts stay after a failure. Quiet mode silences
                        // the toast, but the read is still reported as failed.
                        if (!quiet) showFailure(failure);
                        read.failed(this);
                      }),
                      isLoading);
}

void OptionOrderListLogic::firstPage() {
  state_->totalCount = 0;
  state_->pageCount = 0;
  state_->currentPage = 1;
}

void OptionOrderListLogic::lookUp() {
  // A new filter may match fewer pages: staying on page 5 when two remain would ask for rows that
  // do not exist.
  firstPage();
  getList();
}

void OptionOrderListLogic::resetCondition() {
  state_->orderNoController.setText(QString());
  state_->codeOrNameController.setText(QString());
  state_->statusIndex = 0;
  state_->orderTypeIndex = 0;
  setToday();
  // Page, dates and filters are all back to their defaults before the query reads them; the update
  // in between shows this without waiting for the reply.
  firstPage();
  update();
  getList();
}

void OptionOrderListLogic::updateTime(const QDate& start, const QDate& end) {
  // One invalid date rejects the pair, so the stored range is not half changed. A valid pair is
  // stored without a query.
  if (!start.isValid() || !end.isValid()) return;
  state_->startDate = start.toString(QStringLiteral("yyyy-MM-dd"));
  state_->endDate = end.toString(QStringLiteral("yyyy-MM-dd"));
  update();
}

void OptionOrderListLogic::selectStatusType(int index) {
  if (index < 0 || index >= state_->statusList.size()) return;
  state_->statusIndex = index;
  update();
}

void OptionOrderListLogic::selectOrderType(int index) {
  if (index < 0 || index >= state_->orderList.size()) return;
  state_->orderTypeIndex = index;
  update();
}

void OptionOrderListLogic::choosePage(int page) {
  if (page < 1) return;
  // Stored before the request, since query() takes the page number from the state.
  state_->currentPage = page;
  getList(true);
}

void OptionOrderListLogic::revokeOrder(qint64 id) {
  if (!services_.isFrozen) return;
  // The freeze answer comes through a callback, so the id is captured for it. A frozen account
  // gets the tips; otherwise the page is asked to confirm, and nothing has been revoked yet.
  services_.isFrozen(this, bound([this, id](bool frozen) {
                       if (frozen) {
                         if (services_.showFreezeTips) services_.showFreezeTips();
                         return;
                       }
                       Q_EMIT revokeConfirmRequested(id);
                     }));
}

void OptionOrderListLogic::confirmRevoke(qint64 id) {
  if (!services_.revokeOrder) return;
  services_.revokeOrder(this, OrderedJsonMap{{QStringLiteral("id"), id}}, bound([this](const BaseResponse&) {
                          Seams::toast().toast(Texts::tr(QStringLiteral("撤销申请已提交!")));
                          // Queries again with the current filters and page, so the order's new
                          // state comes from the server and is not set locally. A refused request
                          // shows its message and does not reload.
                          getList(false);
                        }),
                        bound([this](const BaseResponse& failure) { showFailure(failure); }));
}

void OptionOrderListLogic::orderDetail(const UnderlyingOrderInfo& order) {
  if (!services_.orderDetail) return;
  OrderedJsonMap body;
  // A missing id is sent as an explicit null, which keeps the key in the body.
  if (order.id)
    body.insert(QStringLiteral("id"), *order.id);
  else
    body.insert(QStringLiteral("id"), nullptr);
  services_.orderDetail(this, body,
                        bound([this](const RespUnderlyingOrderDetail& reply) { Q_EMIT detailReady(reply.data); }));
}
