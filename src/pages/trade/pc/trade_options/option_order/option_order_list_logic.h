#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_list_state.h"
#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "router/qd_logic.h"

#include <QDate>

#include <memory>

// Controller of the option order list: filters that apply at the next query
// of any kind, the paged query (30 rows), the page choice, revoking a
// changeable order after a confirmation, and loading an order for its detail.
class OptionOrderListLogic final : public QDLogic {
  Q_OBJECT
 public:
  explicit OptionOrderListLogic(OptionOrderServices services = OptionOrderServices::real());
  ~OptionOrderListLogic() override;

  OptionOrderListState* state() const { return state_.get(); }
  const OptionOrderServices& services() const { return services_; }

  void onInit() override;
  void onClose() override;

  void getList(bool isLoading = true);
  // The page again without the overlay and without a toast of its own (an
  // order of unknown outcome was just told).
  void reloadQuietly();
  void lookUp();
  void resetCondition();
  void updateTime(const QDate& start, const QDate& end);
  void selectStatusType(int index);
  void selectOrderType(int index);
  // The pager chose a 1-based page.
  void choosePage(int page);
  // "撤销": the frozen check, then the confirmation (the view asks).
  void revokeOrder(qint64 id);
  // The confirmation's "确定".
  void confirmRevoke(qint64 id);
  void orderDetail(const UnderlyingOrderInfo& order);

  // The query body as it stands.
  OrderedJsonMap query() const;
  static qint64 pagesOf(qint64 count);

 Q_SIGNALS:
  void rowsReplaced();
  void revokeConfirmRequested(qint64 id);
  // The order arrived in full: the detail dialog is to open.
  void detailReady(const UnderlyingDetail& detail);

 private:
  void setToday();
  void firstPage();
  void showFailure(const BaseResponse& failure);
  void load(bool isLoading, bool quiet);

  OptionOrderServices services_;
  std::unique_ptr<OptionOrderListState> state_;
};
