#pragma once

#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_services.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QList>

#include <memory>
#include <optional>

// Controller of the algorithmic-order list (list tab "算法单"): loads the
// user's orders by type, selects a row by mouse or arrow keys (the selection
// follows the order's id across reloads) and hands its security to the order
// form, opens an order's detail, jumps to its stock orders and stops it.
// Holds no widget; views follow its signals.
class TradeAlgorithmLogic : public QDLogic {
  Q_OBJECT
 public:
  // The links of a row, in the order they are drawn.
  enum class Link { Detail = 0, Orders = 1, Stop = 2, StopAndCancel = 3 };

  explicit TradeAlgorithmLogic(TradeAlgorithmServices services = TradeAlgorithmServices::real());
  ~TradeAlgorithmLogic() override;

  TradeAlgorithmState* state() const { return state_.get(); }
  bool hidesStops() const { return services_.hidesStops && services_.hidesStops(); }
  // The links of `order` by its status; the stop links left out when `hideStops`.
  static QList<Link> linksOf(const TradeAlgorithmDetail& order, bool hideStops);
  // Whether the links are spread over the cell rather than centred.
  static bool spreadsLinks(const TradeAlgorithmDetail& order);

  void onInit() override;
  void onClose() override;

  // Nothing: "algoType" null (the first load); 0: no "algoType"; else the value.
  void getAlgorithmList(std::optional<int> value);
  void refreshList();
  void changeOrderListType(int type);

  void onPositionClick(int row);
  void onAlgoClick(int row);
  void keyBoardUp();
  void keyBoardDown();

  // The link `link` of row `row`.
  void onLink(int row, Link link);
  void orderDetailDialog(int row);
  void orderSkipAction(std::optional<qint64> uid);
  void orderTerminateDialog(int row);
  void terminateAndRevocationDialog(int row);

 Q_SIGNALS:
  // The rows were replaced.
  void listChanged();
  // The highlighted row changed.
  void selectionChanged();
  void algoTypeChanged(int type);
  void focusRequested();
  // Scroll so that row `row` is at the top (animated).
  void scrollRequested(int row);

 private:
  // After a load: highlights the selected order again, found by its id.
  void keepSelection();
  void select(int row);
  void confirmStop(int row, TradeAlgorithmServices::Stop kind);
  void stop(TradeAlgorithmServices::Stop kind, std::optional<qint64> id);

  std::unique_ptr<TradeAlgorithmState> state_;
  TradeAlgorithmServices services_;
  EventSubscription streamAlgoList_;
};
