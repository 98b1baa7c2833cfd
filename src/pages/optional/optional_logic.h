#pragma once

#include "pages/market/list_pointer.h"
#include "pages/optional/optional_services.h"
#include "pages/optional/optional_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointF>
#include <QPointer>

#include <memory>
#include <vector>

class FrameCoalescer;
class YsHqInfo;
struct RespOptionalList;
struct RespStockTick;

// Controller of the watchlist (page 1 of the main window, and the side lists
// of the stock detail and trade pages). It loads the user's watchlist, makes
// each entry its own copy of the universe's record, shows one market tab
// sorted by the rule of the last tapped column, asks one snapshot for the
// shown entries, keeps every watchlist code subscribed and copies every
// pushed quote into the entries of its code (all tabs, so side lists stay
// live); quotes never re-sort.
//
// Changed rows are collected per list and announced once per frame
// (`shownRowsChanged` for the page, `allRowsChanged` for the side lists);
// loads, tab changes and sorts announce `listsReset`. Every reply, timer and
// event subscription is bound to the controller and dropped once it closes.
class OptionalLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kDoubleClickMs = ListPointer::kDoubleClickMs;
  static constexpr int kSnapshotBusinType = 2;

  // `splash` null: the registered start-up controller's state, if any.
  explicit OptionalLogic(OptionalState* state = new OptionalState(), SplashState* splash = nullptr,
                         OptionalServices services = OptionalServices::real());
  ~OptionalLogic() override;

  OptionalState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // Loads the watchlist; the reply rebuilds the lists, then the snapshot and
  // the subscription follow.
  void getOptionalList();
  // Every watchlist code into the quote socket's watchlist key set.
  void subscribe();
  bool isOptional(const QString& innerCode) const;
  // Marks `stock` as the selected entry.
  void onStockClick(const StockRef& stock);
  // Shows `stock` on the stock detail page (page 2 of the main window).
  void onStockDoubleClick(const StockRef& stock);
  // A tap on market tab `index` of `marketBtn`.
  void onChooseMarket(int index);
  // A tap on the header cell of column key `key`.
  void sort(const QString& key);
  // Shows tab `tab` sorted by the rule in force.
  void changeMarket(int tab);
  // The snapshot of the shown entries.
  void getOptionalMarketInit();
  void handleMarket(const YsHqInfo& quote);

  // Pointer on a page row or a side-list row: positions in window coordinates.
  void onPointerDown(QPointF windowPos);
  void onPointerMove(QPointF windowPos);
  // A release on page row `row`.
  void onPointerUp(int row);
  enum class Tap { None, Single, Double };
  // A release on side-list row `row` (of the all list): what it was. The
  // side list calls its host's callbacks.
  Tap onSidePointerUp(int row);
  // A key-down of the page's list; answers whether it acted.
  bool handleKeyDown(int key, bool autoRepeat);
  // A key-down of a side list (arrows only): the row of the all list the
  // cursor moved to, or -1.
  int handleSideKeyDown(int key, bool autoRepeat);
  void _scrollToSelected();
  void setListGeometry(double offset, double height);

 Q_SIGNALS:
  // The lists, the counts or the order changed: views reset.
  void listsReset();
  // Rows of the shown list, or of the all list, changed (once per frame).
  void shownRowsChanged(const std::vector<int>& rows);
  void allRowsChanged(const std::vector<int>& rows);
  // The market tabs changed.
  void tabsChanged();
  void scrollRequested(double offset, bool animated);
  // The page's list takes the keyboard focus.
  void focusRequested();
  void themeChanged();
  void languageChanged();

 private:
  void applyList(const RespOptionalList& reply);
  void applySnapshot(const RespStockTick& reply);
  void place();
  void markEntry(const OptionalState::Placed& placed);
  void markAll();
  void flushRows();

  std::unique_ptr<OptionalState> state_;
  OptionalServices services_;
  FrameCoalescer* frames_ = nullptr;
  EventSubscription marketSub_, pageSub_, nightSub_, languageSub_;
};
