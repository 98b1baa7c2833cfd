/*
 * Keeps the positions list as inner codes picked from the main window's positions map. Refresh
 * requests ask the main window to load positions again; the push that follows a finished refresh
 * runs refilter, which rebuilds the codes for the chosen market, and sort then orders them and
 * emits listChanged. Clicks and arrow keys meet in onPositionClick, which looks the code up in the
 * map, informs the main window and stores a copy of the record as the selection.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/loading_overlay.h"

#include <algorithm>
#include <functional>

TradePositionLogic::TradePositionLogic(MainLogic* main, TradeListServices services)
    : state_(std::make_unique<TradePositionState>()),
      main_(main ? main : ControllerRegistry::find<MainLogic>()),
      services_(std::move(services)) {
  if (main_) state_->mainState = main_->state();
}

TradePositionLogic::~TradePositionLogic() = default;

void TradePositionLogic::onInit() {
  // Pushes reload and refilter without taking the keyboard focus: they come
  // at any time, also while the user types into an order form.
  streamPosition_ = SocketPushes::on(this, SocketPushes::Push::kPositionRefresh, bound([this] {
                                       // Only the loading indicator of a close order goes; a dialog the
                                       // user is filling in stays.
                                       Seams::loadingOverlay().dismiss();
                                       reload(0, false);
                                     }));
  streamPositionOver_ = SocketPushes::on(this, SocketPushes::Push::kPositionRefreshOver, bound([this] { refilter(); }));
  streamPageView_ = TradeChanges::onListPage(this, bound([this](int page, qint64) {
                                               // Changes to other list pages are ignored, so this
                                               // list takes the keyboard only when page 0 is shown.
                                               if (page == kPage) Q_EMIT focusRequested();
                                             }));
  filterPositionList();
}

void TradePositionLogic::onClose() {
  beginClose();
  streamPosition_.cancel();
  streamPositionOver_.cancel();
  streamPageView_.cancel();
}

const StockPositionInfo* TradePositionLogic::positionAt(int row) const {
  if (row < 0 || row >= state_->positionList.size() || !mainState()) return nullptr;
  // The row gives only a code; the record is looked up on each call, so figures are current and a
  // removed position gives null.
  return mainState()->positionMap.find(state_->positionList[row]);
}

// Asks main_ each time instead of using state_->mainState, which is set once in the constructor
// and would not turn null when the main window is destroyed.
MainState* TradePositionLogic::mainState() const { return main_ ? main_->state() : nullptr; }

bool TradePositionLogic::hidesOrderActions() const { return mainState() && mainState()->organUserType == -1; }

void TradePositionLogic::refreshList(int ispush, bool withLoading) {
  Q_EMIT focusRequested();
  reload(ispush, withLoading);
}

void TradePositionLogic::reload(int ispush, bool withLoading) {
  // The selection is a copy taken before the reload, so it is dropped rather than kept with old
  // figures. The next arrow key then starts at row 0.
  state_->selectedPosition.reset();
  if (main_) main_->getPositionList(ispush, withLoading);
}

void TradePositionLogic::filterPositionList() {
  Q_EMIT focusRequested();
  refilter();
}

// The list is cleared before the main window is checked, so without one it ends up empty and sort
// still announces that. Types other than 1 and 3 appear only under kAll.
void TradePositionLogic::refilter() {
  state_->positionList.clear();
  if (mainState()) {
    for (const PositionMap::Entry& entry : mainState()->positionMap.entries()) {
      const qint64 type = entry.position.type;
      const bool shown = state_->positionListType == TradePositionState::kAll ||
                         (state_->positionListType == TradePositionState::kHongKong && type == 1) ||
                         (state_->positionListType == TradePositionState::kShanghaiShenzhen && type == 3);
      if (shown) state_->positionList.append(entry.position.innerCode);
    }
  }
  sort();
}

void TradePositionLogic::changePositionListType(int type) {
  state_->positionListType = type;
  Q_EMIT positionListTypeChanged(type);
  filterPositionList();
}

namespace {

// The key a sort order compares, as a number; text orders compare apart.
double positionSortFigure(const StockPositionInfo& p, int sortType) {
  // Both directions of a pair give one case: 3 and 4 give 2, 11 and 12 give 6. Unlisted sort types
  // compare as 0, which leaves the order as it was.
  switch ((sortType + 1) / 2) {
    case 2: return p.currentPrice;
    case 3: return p.holdYk;
    case 4: return p.todayYk;
    case 5: return p.totalValue;
    case 6: return p.hkdValue;
    default: return 0;
  }
}

}  // namespace

void TradePositionLogic::sort() {
  const int type = state_->sortType;
  if (mainState()) {
    const PositionMap& map = mainState()->positionMap;
    // Down orders are the even numbers, but kByNo is 0 and also even, so it must be excluded to
    // stay ascending.
    const bool descending = type != kByNo && type % 2 == 0;
    std::function<bool(const StockPositionInfo&, const StockPositionInfo&)> less;
    if (type == kByNo)
      less = [](const StockPositionInfo& a, const StockPositionInfo& b) { return a.no < b.no; };
    else if (type == kCodeUp || type == kCodeDown)
      less = [](const StockPositionInfo& a, const StockPositionInfo& b) { return a.contractNo < b.contractNo; };
    else
      less = [type](const StockPositionInfo& a, const StockPositionInfo& b) {
        return positionSortFigure(a, type) < positionSortFigure(b, type);
      };
    // Equal keys keep the order they had on entry. Sorting by price after sorting by code
    // therefore leaves positions of equal price in code order.
    std::stable_sort(state_->positionList.begin(), state_->positionList.end(),
                     [&](const QString& left, const QString& right) {
                       const StockPositionInfo* a = map.find(left);
                       const StockPositionInfo* b = map.find(right);
                       // Tested before the direction is applied, so missing records go last in
                       // descending orders too. Two missing records count as equal.
                       if (!a || !b) return a && !b;  // gone records last
                       // Descending swaps the arguments instead of negating the result: a negated
                       // test would be true both ways for equal keys, which breaks the strict
                       // ordering std::stable_sort requires.
                       return descending ? less(*b, *a) : less(*a, *b);
                     });
  }
  Q_EMIT listChanged();
}

// For the price pair 3 and 4 the clicks go 0, 3, 4, 0; coming from another column, such as 1, the
// first click gives 3. The codes already shown are reordered without being filtered again.
void TradePositionLogic::cycleSort(int first, int second) {
  const int current = state_->sortType;
  state_->sortType = current == first ? second : current == second ? int(kByNo) : first;
  Q_EMIT sortTypeChanged(state_->sortType);
  sort();
}

void TradePositionLogic::sortCode() { cycleSort(kCodeUp, kCodeDown); }
void TradePositionLogic::sortPrice() { cycleSort(kPriceUp, kPriceDown); }
void TradePositionLogic::sortHoldYk() { cycleSort(kHoldYkUp, kHoldYkDown); }
void TradePositionLogic::sortTodayYk() { cycleSort(kTodayYkUp, kTodayYkDown); }
void TradePositionLogic::sortTotalValue() { cycleSort(kValueUp, kValueDown); }

// Focus is requested even when the code is unknown; in that case the old selection stays and the
// order form hears nothing.
void TradePositionLogic::onPositionClick(const QString& innerCode) {
  Q_EMIT focusRequested();
  if (!main_ || !mainState()) return;
  const StockPositionInfo* position = mainState()->positionMap.find(innerCode);
  if (!position) return;
  main_->onPositionClick(innerCode);
  state_->selectedPosition = *position;
  if (services_.clickOptionList) services_.clickOptionList(innerCode);
}

void TradePositionLogic::select(int row) {
  if (row < 0 || row >= state_->positionList.size()) return;
  onPositionClick(state_->positionList[row]);
  Q_EMIT scrollRequested(row);
}

void TradePositionLogic::keyBoardDown() {
  const int count = int(state_->positionList.size());
  if (count == 0) return;
  if (!state_->selectedPosition) return select(0);
  const int row = rowOf(state_->selectedPosition->innerCode);
  // Wraps round: with 3 rows, row 2 goes to 0. A selection missing from the list gives -1 and also
  // starts at 0.
  select(row < 0 || row + 1 >= count ? 0 : row + 1);
}

// Mirror of keyBoardDown: with 3 rows, row 0 goes to row 2. With nothing selected both keys choose
// the top row.
void TradePositionLogic::keyBoardUp() {
  const int count = int(state_->positionList.size());
  if (count == 0) return;
  if (!state_->selectedPosition) return select(0);
  const int row = rowOf(state_->selectedPosition->innerCode);
  // A selection the filter hides starts again at the top, as Down does.
  select(row < 0 ? 0 : row == 0 ? count - 1 : row - 1);
}
