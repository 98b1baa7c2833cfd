/*
 * Turns a loaded watchlist into entries that tab views, side lists and live quotes share. A reply
 * flows through `applyList`, which fills the all list and the market lists with the same entry
 * objects, then `changeMarket`, which copies one of them into the shown list and sorts it, then
 * `place`, which indexes the entries by code and row. Quotes and clicks use that index to mark
 * rows, and the marks leave together through the frame coalescer. The index holds row numbers, so
 * any change of list content or order has to run `place` again before further marks.
 */
#include "pages/optional/optional_logic.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_state.h"
#include "pages/market/market_quote_copy.h"
#include "pages/optional/optional_sort.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"

#include <cmath>

namespace {

BtnInfo watchlistTab(const char16_t* title, int tab, const char16_t* icon, bool selected) {
  BtnInfo b;
  b.title = QString::fromUtf16(title);
  // The tab value travels as decimal text; `onChooseMarket` parses it back. A tab's position in
  // the list is not its value, so keep the two apart.
  b.id = QString::number(tab);
  b.image = QString::fromUtf16(icon);
  b.isSelected = selected;
  return b;
}

QList<BtnInfo> watchlistTabs() {
  return {
      watchlistTab(u"全部", OptionalState::kAll, u"quotationlist_icon_all", true),
      watchlistTab(u"沪深", OptionalState::kShanghaiShenzhen, u"quotationlist_icon_hs", false),
      watchlistTab(u"港股", OptionalState::kHongKong, u"quotationlist_icon_hk", false),
      watchlistTab(u"美股", OptionalState::kUs, u"quotationlist_icon_us", false),
  };
}

// A watchlist entry: the universe record's descriptive fields, every quote
// field at its default.
StockRef watchlistEntry(const StockInfo& u) {
  // A separate object per entry, so quotes, the held flag and the selection written to it leave
  // the start-up record untouched.
  auto e = std::make_shared<StockInfo>();
  e->id = u.id;
  e->name = u.name;
  e->code = u.code;
  e->innerCode = u.innerCode;
  e->marketNo = u.marketNo;
  e->type = u.type;
  e->lastPrice = u.lastPrice;
  e->closePrice = u.closePrice;
  e->riseNum = u.riseNum;
  e->risePercent = u.risePercent;
  e->state = u.state;
  e->modifyTime = u.modifyTime;
  e->tradeState = u.tradeState;
  e->stockType = u.stockType;
  return e;
}

}  // namespace

// `state_` is a unique_ptr, so the controller owns `state` from here on and deletes it; pass a
// heap object that nobody else frees.
OptionalLogic::OptionalLogic(OptionalState* state, SplashState* splash, OptionalServices services)
    : state_(state), services_(std::move(services)) {
  if (!splash) {
    if (SplashLogic* start = ControllerRegistry::find<SplashLogic>()) splash = start->state();
  }
  state_->splashState = splash;
  state_->marketBtn = watchlistTabs();
  frames_ = new FrameCoalescer(
      nullptr, QString(), [this] { flushRows(); }, this);
}

OptionalLogic::~OptionalLogic() = default;

void OptionalLogic::onInit() {
  marketSub_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) { handleMarket(quote); }));
  // Focus is requested on every notice for this page, but the list loads only when the page goes
  // from inactive to active. `pageActive` is set before the load because `changeMarket` reads it
  // once the reply arrives.
  pageSub_ = MainNavigation::onPageChange(this, bound([this](int page, bool) {
                                            if (page != MainState::kOptional) {
                                              state_->pageActive = false;
                                              return;
                                            }
                                            Q_EMIT focusRequested();
                                            if (state_->pageActive) return;
                                            state_->pageActive = true;
                                            getOptionalList();
                                          }));
  nightSub_ = DisplayChanges::onTheme(this, bound([this] { Q_EMIT themeChanged(); }));
  languageSub_ = DisplayChanges::onLanguage(this, bound([this] { Q_EMIT languageChanged(); }));
}

void OptionalLogic::onClose() {
  // Closing is flagged before the subscriptions go; `getOptionalList` and `flushRows` test that
  // flag and then do nothing.
  beginClose();
  marketSub_.cancel();
  pageSub_.cancel();
  nightSub_.cancel();
  languageSub_.cancel();
}

void OptionalLogic::getOptionalList() {
  if (!services_.getOptionalStockList || isClosed()) return;
  services_.getOptionalStockList(this, bound([this](const RespOptionalList& reply) { applyList(reply); }));
}

void OptionalLogic::applyList(const RespOptionalList& reply) {
  OptionalState& s = *state_;
  const SplashState* splash = s.splashState;
  for (const OptionalList& group : reply.data) {
    if (group.type != OptionalList::kStocks) continue;
    // The selection stays with its code (the first entry of a code decides).
    QHash<QString, bool> selected;
    // Gathered before the lists are cleared, since the entries rebuilt below are new objects and
    // would lose the selection.
    for (const StockRef& e : s.stockAllListMaps)
      if (!selected.contains(e->innerCode)) selected.insert(e->innerCode, e->selected);
    s.stockAllListMaps.clear();
    s.stockHKListMaps.clear();
    s.stockUSListMaps.clear();
    s.stockHSListMaps.clear();
    for (const OptionalInfo& info : group.list) {
      // An entry needs its universe record for name and code; one without a record is left out of
      // all lists. Without a start-up state, that is every entry, and the lists end up empty.
      const StockRef* universe = splash ? splash->stockListMaps.find(info.innerCode) : nullptr;
      if (!universe || !*universe) continue;
      StockRef e = watchlistEntry(**universe);
      e->held = services_.isHeld && services_.isHeld(e->innerCode);
      e->selected = selected.value(e->innerCode, false);
      // The reply's own price and change replace the values just copied from the universe record.
      e->lastPrice = info.lastPrice;
      e->risePercent = info.risePercent;
      e->riseNum = info.riseNum;
      s.stockAllListMaps.append(e);
      // The same pointer goes into the market list, so one write to an entry shows in both lists.
      // A type other than 1, 2 or 3 appears in the all list alone.
      if (info.type == 2)
        s.stockUSListMaps.append(e);
      else if (info.type == 1)
        s.stockHKListMaps.append(e);
      else if (info.type == 3)
        s.stockHSListMaps.append(e);
    }
  }
  // Order matters: `changeMarket` fills the shown list from which the snapshot request takes its
  // codes. The subscription reads the all list instead and so does not depend on the tab.
  changeMarket(s.marketTab);
  getOptionalMarketInit();
  subscribe();
}

// Also serves as the rebuild step after a load or a sort, called with the current tab. An unknown
// tab value leaves the shown list empty.
void OptionalLogic::changeMarket(int tab) {
  OptionalState& s = *state_;
  s.stockList.clear();
  s.stockListMaps.clear();
  if (tab != s.marketTab) {
    s.shownCount = 0;
    s.marketTab = tab;
  }
  switch (tab) {
    case OptionalState::kAll: s.stockList = s.stockAllListMaps; break;
    case OptionalState::kHongKong: s.stockList = s.stockHKListMaps; break;
    case OptionalState::kUs: s.stockList = s.stockUSListMaps; break;
    case OptionalState::kShanghaiShenzhen: s.stockList = s.stockHSListMaps; break;
    default: break;
  }
  for (const StockRef& e : s.stockList)
    if (!s.stockListMaps.contains(e->innerCode)) s.stockListMaps.insert(e->innerCode, e);
  // Sorting comes before `place`, which records the row numbers, and before `listsReset`, on which
  // views read the lists again.
  sortByRule(s);
  s.totalCount = int(s.stockAllListMaps.size());
  s.shownCount = int(s.stockList.size());
  place();
  Q_EMIT listsReset();
  // Only while the watchlist page is shown: a load started by another page
  // must not take the focus from it.
  if (s.pageActive) Q_EMIT focusRequested();
}

// Maps each code to its entries with their row in both lists. Shown rows are found by object, not
// by code, because a code may occur twice. Example: with A, B, C in the all list and only C on the
// tab, C is placed at all row 2 and shown row 0, while A gets all row 0 and shown row -1.
void OptionalLogic::place() {
  OptionalState& s = *state_;
  s.entriesByCode.clear();
  QHash<const StockInfo*, int> shown;
  shown.reserve(s.stockList.size());
  for (int row = 0; row < s.stockList.size(); ++row) shown.insert(s.stockList[row].get(), row);
  for (int row = 0; row < s.stockAllListMaps.size(); ++row) {
    const StockRef& e = s.stockAllListMaps[row];
    s.entriesByCode[e->innerCode].append({e, row, shown.value(e.get(), -1)});
  }
  s.shownDirty.reset(int(s.stockList.size()));
  s.allDirty.reset(int(s.stockAllListMaps.size()));
}

void OptionalLogic::getOptionalMarketInit() {
  QString codes;
  // Codes are joined with a comma after each one, so two entries give "A,B,"; an empty shown list
  // sends no request.
  for (const StockRef& e : state_->stockList) {
    codes += e->innerCode;
    codes += u',';
  }
  if (codes.isEmpty() || !services_.getStockTick) return;
  // One request for every shown entry, whatever its market.
  services_.getStockTick(this, codes, kSnapshotBusinType,
                         bound([this](const RespStockTick& reply) { applySnapshot(reply); }),
                         bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void OptionalLogic::applySnapshot(const RespStockTick& reply) {
  OptionalState& s = *state_;
  // The shown entries of the moment: after a tab change the old tab's codes are skipped.
  for (const TickInfo& tick : reply.data) {
    const auto it = s.stockListMaps.constFind(tick.ContractNo1);
    if (it == s.stockListMaps.constEnd()) continue;
    MarketQuoteCopy::snapshotAsIs(**it, tick);
  }
  // Offers the first row in sort order as the current stock, and only if none is chosen yet.
  if (!s.stockList.isEmpty()) MainNavigation::chooseStock(s.stockList.first(), {.onlyIfNone = true});
  markAll();
}

void OptionalLogic::subscribe() {
  // Codes go to the watchlist set whatever the connection: the quote socket
  // keeps them and subscribes them after the next connect.
  QStringList codes;
  codes.reserve(state_->stockAllListMaps.size());
  for (const StockRef& e : state_->stockAllListMaps)
    if (!codes.contains(e->innerCode)) codes.append(e->innerCode);
  // The old key set is dropped first, even when the new list is empty, so codes that left the
  // watchlist do not stay subscribed.
  if (services_.deleteAllOptionalRoutingKeys) services_.deleteAllOptionalRoutingKeys();
  if (!codes.isEmpty() && services_.addOptionalRoutingKey) services_.addOptionalRoutingKey(codes);
}

bool OptionalLogic::isOptional(const QString& innerCode) const { return state_->entriesByCode.contains(innerCode); }

void OptionalLogic::handleMarket(const YsHqInfo& quote) {
  const auto it = state_->entriesByCode.constFind(quote.contractNo1);
  if (it == state_->entriesByCode.constEnd()) return;
  // Each entry of the code is its own object and needs its own copy of the quote. Codes outside
  // the watchlist were dropped by the lookup above.
  for (const OptionalState::Placed& placed : *it) {
    MarketQuoteCopy::live(*placed.entry, quote);
    markEntry(placed);
  }
}

void OptionalLogic::markEntry(const OptionalState::Placed& placed) {
  bool first = state_->allDirty.mark(placed.allRow);
  // `mark` stands left of `||` on purpose: with the operands swapped, a true `first` would
  // short-circuit and the shown row would stay unmarked.
  if (placed.shownRow >= 0) first = state_->shownDirty.mark(placed.shownRow) || first;
  if (first) frames_->markDirty();
}

void OptionalLogic::markAll() {
  for (int row = 0; row < state_->stockList.size(); ++row) state_->shownDirty.mark(row);
  for (int row = 0; row < state_->stockAllListMaps.size(); ++row) state_->allDirty.mark(row);
  frames_->markDirty();
}

void OptionalLogic::flushRows() {
  if (isClosed()) return;
  // Both sets are taken before either signal goes out, so a row marked by a handler is not part of
  // this round and waits for a later flush.
  const std::vector<int> shown = state_->shownDirty.take();
  const std::vector<int> all = state_->allDirty.take();
  if (!shown.empty()) Q_EMIT shownRowsChanged(shown);
  if (!all.empty()) Q_EMIT allRowsChanged(all);
}

void OptionalLogic::onStockClick(const StockRef& stock) {
  if (!stock) return;
  // The old selection is cleared before the new one is set, so clicking the selected entry again
  // leaves it selected. The search covers the all list, as the old selection may lie on another
  // tab.
  for (const StockRef& e : state_->stockAllListMaps) {
    if (!e->selected) continue;
    e->selected = false;
    for (const OptionalState::Placed& placed : state_->entriesByCode.value(e->innerCode))
      if (placed.entry == e) markEntry(placed);
    break;
  }
  stock->selected = true;
  // Comparing objects marks just the clicked entry, not another one with the same code.
  for (const OptionalState::Placed& placed : state_->entriesByCode.value(stock->innerCode))
    if (placed.entry == stock) markEntry(placed);
}

void OptionalLogic::onStockDoubleClick(const StockRef& stock) {
  if (!stock) return;
  MainNavigation::chooseStock(stock);
  MainNavigation::jumpToPage(MainState::kStock);
}

void OptionalLogic::onChooseMarket(int index) {
  QList<BtnInfo>& tabs = state_->marketBtn;
  // `index` is a position in `marketBtn`; a tap on the tab already selected does nothing, so it
  // causes no reset.
  if (index < 0 || index >= tabs.size() || tabs[index].isSelected) return;
  for (BtnInfo& b : tabs) b.isSelected = false;
  tabs[index].isSelected = true;
  Q_EMIT tabsChanged();
  changeMarket(tabs[index].id.toInt());
}

void OptionalLogic::sort(const QString& key) {
  // Updates the sort rule first; the call below then rebuilds the current tab under it, without a
  // new load or snapshot request.
  sortColumnName(*state_, key);
  changeMarket(state_->marketTab);
}

void OptionalLogic::onPointerDown(QPointF windowPos) {
  state_->dragging = false;
  state_->downDistance = ListPointer::distanceFromOrigin(windowPos);
}

void OptionalLogic::onPointerMove(QPointF windowPos) {
  // Once set, the flag holds until the next press, so moving back to the start does not turn a
  // drag into a tap.
  if (ListPointer::movedTooFar(state_->downDistance, windowPos)) state_->dragging = true;
}

void OptionalLogic::onPointerUp(int row) {
  OptionalState& s = *state_;
  if (s.dragging || row < 0 || row >= s.stockList.size()) return;
  Q_EMIT focusRequested();
  const qint64 now = Seams::clock().nowMs();
  // Must be computed before `cursorRow` and `lastTapTime` are overwritten, since it compares this
  // tap with the previous one.
  const bool twice = ListPointer::isSecondTap(now, s.lastTapTime, s.cursorRow, row);
  const StockRef stock = s.stockList[row];
  s.cursorRow = row;
  s.lastTapTime = now;
  if (twice)
    onStockDoubleClick(stock);
  else
    onStockClick(stock);
}

// `row` counts in the all list, not in the shown one. Unlike `onPointerUp`, it neither selects nor
// navigates; it stores the cursor and tap time and leaves the action to the caller.
OptionalLogic::Tap OptionalLogic::onSidePointerUp(int row) {
  OptionalState& s = *state_;
  if (s.dragging || row < 0 || row >= s.stockAllListMaps.size()) return Tap::None;
  const qint64 now = Seams::clock().nowMs();
  const bool twice = ListPointer::isSecondTap(now, s.lastTapTime, s.cursorRow, row);
  s.cursorRow = row;
  s.lastTapTime = now;
  return twice ? Tap::Double : Tap::Single;
}

bool OptionalLogic::handleKeyDown(int key, bool autoRepeat) {
  if (autoRepeat) return false;
  OptionalState& s = *state_;
  const int n = int(s.stockList.size());
  int& cursor = s.cursorRow;
  switch (key) {
    case Qt::Key_Up:
      // The second test covers a cursor left beyond a list that got shorter: with 5 rows, cursor 6
      // is refused, while cursor 5 moves to row 4.
      if (cursor < 1 || cursor - 1 >= n) return false;
      onStockClick(s.stockList[cursor - 1]);
      --cursor;
      _scrollToSelected();
      return true;
    case Qt::Key_Down:
      // From cursor -1 this reaches row 0 if there is one; with an empty list -1 >= -1 holds and
      // nothing happens.
      if (cursor >= n - 1) return false;
      onStockClick(s.stockList[cursor + 1]);
      // The cursor moves before the scroll call, which reads `cursorRow` to find its target.
      ++cursor;
      _scrollToSelected();
      return true;
    case Qt::Key_F5:
    case Qt::Key_Return:
      if (cursor < 0 || cursor >= n) return false;
      onStockDoubleClick(s.stockList[cursor]);
      return true;
    default: return false;  // the keypad's Enter included
  }
}

int OptionalLogic::handleSideKeyDown(int key, bool autoRepeat) {
  if (autoRepeat) return -1;
  OptionalState& s = *state_;
  const int n = int(s.stockAllListMaps.size());
  // Moves the cursor alone and returns the new row; selecting the entry there is up to the caller.
  if (key == Qt::Key_Up && s.cursorRow >= 1 && s.cursorRow - 1 < n) return --s.cursorRow;
  if (key == Qt::Key_Down && s.cursorRow < n - 1) return ++s.cursorRow;
  return -1;
}

void OptionalLogic::_scrollToSelected() {
  const OptionalState& s = *state_;
  // No value means no scroll is requested. The result rests on the offset and height last passed
  // to `setListGeometry`, so the view has to keep them current.
  if (const std::optional<double> target =
          ListPointer::scrollTarget(s.cursorRow, OptionalState::kRowPitch, s.listHeight, s.listOffset))
    Q_EMIT scrollRequested(*target, true);
}

void OptionalLogic::setListGeometry(double offset, double height) {
  state_->listOffset = offset;
  state_->listHeight = height;
}
