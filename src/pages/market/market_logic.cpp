/*
 * Drives the market list from three sources: the start-up universe supplies the rows, snapshots
 * fill in their values and live quotes keep them current. Choosing a market, or letting the scroll
 * rest far from the last place, sets a window of rows for which a snapshot is asked and the
 * subscription replaced. Incoming data finds its row by inner code, so data for stocks outside the
 * present list is ignored. Taps and keys move the selection and the cursor in the same state, and
 * the view learns of changes through signals.
 */
#include "pages/market/market_logic.h"

#include "pages/main/main_state.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_quote_copy.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"

#include <QtMath>

#include <cmath>

namespace {

BtnInfo marketButton(const char16_t* title, const char16_t* id, const char16_t* icon, QList<BtnInfo> entries) {
  BtnInfo b;
  b.title = QString::fromUtf16(title);
  b.id = QString::fromUtf16(id);
  b.image = QString::fromUtf16(icon);
  // Read before the move below, which takes the entries away.
  b.hasDropDown = !entries.isEmpty();
  b.children = std::move(entries);
  return b;
}

BtnInfo marketEntry(const char16_t* title, const char16_t* id, bool selected = false) {
  BtnInfo e;
  e.title = QString::fromUtf16(title);
  e.id = QString::fromUtf16(id);
  e.isSelected = selected;
  return e;
}

// Each drop-down begins with a selected entry that repeats its button's title and id, so button
// and entry agree from the start.
QList<BtnInfo> initialButtons() {
  QList<BtnInfo> buttons{
      marketButton(
          u"沪深", u"107", u"quotationlist_icon_hs",
          {marketEntry(u"沪深", u"107", true), marketEntry(u"上海主板", u"101"), marketEntry(u"深证主板", u"102")}),
      marketButton(u"港股", u"103", u"quotationlist_icon_hk", {}),
      marketButton(u"美股", u"108", u"quotationlist_icon_us",
                   {marketEntry(u"美股", u"108", true), marketEntry(u"美交所", u"104"), marketEntry(u"纽交所", u"105"),
                    marketEntry(u"纳斯达克", u"106")}),
  };
  buttons[0].isSelected = true;
  return buttons;
}

struct MarketSource {
  const InsertionOrderedMap<StockRef>* map = nullptr;
  int businType = 0;  // 0: keep the one in force
};

// The universe map and snapshot business type of a market number.
MarketSource marketSource(const SplashState* splash, const QString& id) {
  if (!splash) return {};
  // toInt gives 0 for an id that is not a number, which then falls to the default.
  const int no = id.toInt();
  switch (no) {
    case 107: return {&splash->hsStockListMaps, 2};
    case 101: return {&splash->hStockListMaps, 2};
    case 102: return {&splash->sStockListMaps, 2};
    case 103: return {&splash->hkStockListMaps, 5};
    case 108: return {&splash->usStockListMaps, 6};
    case 104: return {&splash->mStockListMaps, 6};
    case 105: return {&splash->nyStockListMaps, 6};
    case 106: return {&splash->naStockListMaps, 6};
    default: return {};
  }
}

}  // namespace

MarketLogic::MarketLogic(MarketState* state, SplashState* splash, MarketServices services)
    : state_(state), services_(std::move(services)) {
  if (!splash) {
    if (SplashLogic* start = ControllerRegistry::find<SplashLogic>()) splash = start->state();
  }
  state_->splashState = splash;
  state_->marketBtn = initialButtons();
  // Has to match the button that initialButtons marks as selected.
  state_->rows.fill(marketSource(splash, QStringLiteral("107")).map);
}

MarketLogic::~MarketLogic() = default;

void MarketLogic::onInit() {
  getStockMarketInit(0);
  marketSub_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) {
                                       // Quotes are dropped, not queued, while another page is
                                       // shown.
                                       if (state_->pageActive) handleMarket(quote);
                                     }));
  subscribe(0);
  pageSub_ = MainNavigation::onPageChange(this, bound([this](int page, bool) {
                                            if (page != MainState::kMarket) {
                                              state_->pageActive = false;
                                              return;
                                            }
                                            Q_EMIT focusRequested();
                                            if (state_->pageActive) return;
                                            state_->pageActive = true;
                                            // A fresh snapshot makes up for the quotes dropped
                                            // meanwhile. It uses the window last paged to, not the
                                            // top of the list.
                                            getStockMarketInit(state_->firstRow);
                                            subscribe(state_->firstRow);
                                          }));
  nightSub_ = DisplayChanges::onTheme(this, bound([this] { Q_EMIT themeChanged(); }));
  languageSub_ = DisplayChanges::onLanguage(this, bound([this] { Q_EMIT languageChanged(); }));
}

void MarketLogic::onClose() {
  beginClose();
  marketSub_.cancel();
  pageSub_.cancel();
  nightSub_.cancel();
  languageSub_.cancel();
  if (pagingTimer_) pagingTimer_->stop();
}

// The window is clipped to the list: row 100 of 5000 gives [80, 140), row 10 of 30 gives [0, 30),
// and row 0 of an empty list gives [0, 0).
std::pair<int, int> MarketLogic::windowOf(int first, int count) {
  return {qMax(0, first - kWindowBefore), qMin(count, first + kWindowAfter)};
}

QString MarketLogic::windowCodes(int first) const {
  const auto [from, to] = windowOf(first, state_->rowCount());
  QString codes;
  for (int row = from; row < to; ++row) {
    codes += state_->rows.at(row)->innerCode;
    codes += u',';
  }
  return codes;
}

void MarketLogic::getStockMarketInit(int first, bool clearSelected) {
  const QString codes = windowCodes(first);
  // An empty market has nothing to ask for.
  if (codes.isEmpty() || !services_.getStockTick) return;
  services_.getStockTick(this, codes, state_->tickBusinType, bound([this, clearSelected](const RespStockTick& reply) {
                           applySnapshot(reply, clearSelected);
                         }),
                         bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

void MarketLogic::applySnapshot(const RespStockTick& reply, bool clearSelected) {
  for (const TickInfo& tick : reply.data) {
    // The reply may come after a change of market. Codes the present list does not hold are
    // skipped; the others are still copied.
    const int row = state_->rows.rowOf(tick.ContractNo1);
    if (row < 0) continue;
    MarketQuoteCopy::snapshot(*state_->rows.at(row), tick, clearSelected);
    markRow(row);
  }
}

void MarketLogic::subscribe(int first) {
  // Codes go to the option set whatever the connection: the quote socket
  // keeps them and subscribes them after the next connect.
  const auto [from, to] = windowOf(first, state_->rowCount());
  QStringList codes;
  codes.reserve(to - from);
  for (int row = from; row < to; ++row) codes.append(state_->rows.at(row)->innerCode);
  // The set is replaced as a whole, so codes of the former window do not pile up in it. An empty
  // market clears it and adds nothing.
  if (services_.deleteAllOptionalRoutingKeys) services_.deleteAllOptionalRoutingKeys();
  if (!codes.isEmpty() && services_.addOptionRoutingKey) services_.addOptionRoutingKey(codes);
}

void MarketLogic::handleMarket(const YsHqInfo& quote) {
  const int row = state_->rows.rowOf(quote.contractNo1);
  if (row < 0) return;
  MarketQuoteCopy::live(*state_->rows.at(row), quote);
  markRow(row);
}

void MarketLogic::markRow(int row) {
  if (state_->rows.markDirty(row)) Q_EMIT rowsDirty();
}

void MarketLogic::onChooseMarketDroDown(int index) {
  if (index < 0 || index >= state_->marketBtn.size()) return;
  BtnInfo& button = state_->marketBtn[index];
  if (!button.hasDropDown) {
    onChooseMarket(index);
    return;
  }
  button.isDropDownOpen = true;
  Q_EMIT buttonsChanged();
  Q_EMIT dropDownRequested(index);
}

void MarketLogic::onDropDownChosen(int index, int entry) {
  if (index < 0 || index >= state_->marketBtn.size()) return;
  BtnInfo& button = state_->marketBtn[index];
  if (entry < 0 || entry >= button.children.size()) return;
  // Only the entry already in force is a no-op. The US button starts with its first entry selected
  // but is not selected itself, so choosing that entry still has to switch the market.
  if (button.children[entry].isSelected && button.isSelected) {
    button.isDropDownOpen = false;
    Q_EMIT buttonsChanged();
    return;
  }
  for (BtnInfo& e : button.children) e.isSelected = false;
  button.children[entry].isSelected = true;
  button.title = button.children[entry].title;
  button.id = button.children[entry].id;
  // onChooseMarket ignores a button that is already selected, so the flag is cleared to let a
  // change of entry through. Going from 107 to 101 under the selected first button would otherwise
  // alter the title but not the rows.
  button.isSelected = false;
  onChooseMarket(index);
}

void MarketLogic::onDropDownDismissed(int index) {
  if (index < 0 || index >= state_->marketBtn.size()) return;
  state_->marketBtn[index].isDropDownOpen = false;
  Q_EMIT buttonsChanged();
}

void MarketLogic::onChooseMarket(int index) {
  if (index < 0 || index >= state_->marketBtn.size() || state_->marketBtn[index].isSelected) return;
  for (BtnInfo& b : state_->marketBtn) b.isSelected = false;
  BtnInfo& button = state_->marketBtn[index];
  button.isSelected = true;
  button.isDropDownOpen = false;
  // Set before the signal, so that listeners read the new showLimits.
  changeRowTitles(index);
  Q_EMIT buttonsChanged();
  changeMarket(button.id);
}

void MarketLogic::changeRowTitles(int index) {
  if (index < 0 || index >= state_->marketBtn.size()) return;
  state_->showLimits = MarketColumns::marketHasLimits(state_->marketBtn[index].id);
}

void MarketLogic::changeMarket(const QString& marketNo) {
  const MarketSource source = marketSource(state_->splashState, marketNo);
  state_->rows.fill(source.map);
  // Has to precede the snapshot request below, which sends this type. An unknown market keeps the
  // former one.
  if (source.businType) state_->tickBusinType = source.businType;
  // A cursor at 50 in a new list of 30 rows goes to 29; an empty list puts it at 0.
  const int n = state_->rowCount();
  // A shorter list must not leave the cursor beyond its last row.
  state_->cursorRow = qBound(0, state_->cursorRow, qMax(0, n - 1));
  state_->firstRow = 0;
  Q_EMIT rowsReset();
  // Zeroed after the reset signal, so an offset reported while listeners handle the reset does not
  // survive.
  state_->listOffset = 0;
  Q_EMIT scrollRequested(0, false);
  getStockMarketInit(0, true);
  subscribe(0);
}

void MarketLogic::onStockClick(int row) {
  if (row < 0 || row >= state_->rowCount()) return;
  const QList<StockRef>& rows = state_->rows.all();
  // This relies on no more than one listed row being selected, since the search ends at the first
  // hit. A click on the selected row clears it and sets it again.
  for (int i = 0; i < rows.size(); ++i) {
    if (!rows[i]->selected) continue;
    rows[i]->selected = false;
    markRow(i);
    break;
  }
  rows[row]->selected = true;
  markRow(row);
}

void MarketLogic::onStockDoubleClick(const std::shared_ptr<const StockInfo>& stock) {
  MainNavigation::chooseStock(stock);
  MainNavigation::jumpToPage(MainState::kStock);
}

void MarketLogic::onPointerDown(QPointF windowPos) {
  state_->dragging = false;
  state_->downDistance = ListPointer::distanceFromOrigin(windowPos);
}

void MarketLogic::onPointerMove(QPointF windowPos) {
  if (ListPointer::movedTooFar(state_->downDistance, windowPos)) state_->dragging = true;
}

void MarketLogic::onPointerUp(int row) {
  // A press that turned into a drag neither selects nor opens; the next press clears the flag.
  if (state_->dragging || row < 0 || row >= state_->rowCount()) return;
  Q_EMIT focusRequested();
  const qint64 now = Seams::clock().nowMs();
  // The test needs the cursor and time as they were before this tap, so both are updated only
  // afterwards.
  if (ListPointer::isSecondTap(now, state_->lastTapTime, state_->cursorRow, row))
    onStockDoubleClick(state_->rows.at(row));
  else
    onStockClick(row);
  state_->cursorRow = row;
  state_->lastTapTime = now;
}

bool MarketLogic::handleKeyDown(int key, bool autoRepeat) {
  // A held key acts once, so it does not run through the list.
  if (autoRepeat) return false;
  const int n = state_->rowCount();
  int& cursor = state_->cursorRow;
  switch (key) {
    case Qt::Key_Up:
      if (cursor < 1 || cursor >= n) return false;
      // onStockClick leaves the cursor alone, so it is moved here, and before the scroll, which
      // works from cursorRow.
      onStockClick(cursor - 1);
      --cursor;
      _scrollToSelected();
      return true;
    case Qt::Key_Down:
      // This covers the empty list too: with n 0 and the cursor at 0 the test reads 0 >= -1.
      if (cursor >= n - 1) return false;
      onStockClick(cursor + 1);
      ++cursor;
      _scrollToSelected();
      return true;
    case Qt::Key_F5:
    case Qt::Key_Return:
      if (cursor < 0 || cursor >= n) return false;
      onStockDoubleClick(state_->rows.at(cursor));
      return true;
    default: return false;  // the keypad's Enter included
  }
}

// Nothing is emitted when scrollTarget gives no value. The answer rests on the stored list height
// and offset, so both have to be kept current.
void MarketLogic::_scrollToSelected() {
  if (const std::optional<double> target =
          ListPointer::scrollTarget(state_->cursorRow, MarketState::kRowPitch, state_->listHeight, state_->listOffset))
    Q_EMIT scrollRequested(*target, true);
}

void MarketLogic::onListScrolled(double offset) {
  state_->listOffset = offset;
  if (isClosed()) return;
  if (!pagingTimer_) {
    pagingTimer_ = Seams::clock().createTimer(this);
    pagingTimer_->setSingleShot(true);
    pagingTimer_->setCallback(bound([this] { pagingStep(); }));
  }
  // Each further move starts the wait again, so a continuous scroll asks for nothing until it
  // rests.
  pagingTimer_->start(kPagingRestMs);
}

bool MarketLogic::pagingPending() const { return pagingTimer_ && pagingTimer_->isActive(); }

void MarketLogic::pagingStep() {
  const int first = int(std::trunc(state_->listOffset / MarketState::kRowPitch));
  // With a pitch of 36.8, offset 700 is row 19, within the slack of 20 from row 0, so nothing is
  // asked. Offset 1000 is row 27 and moves the window to [7, 67) in a long list. The slack is
  // smaller than the 40 rows taken ahead, so 20 of them are still in front of the user at its
  // limit.
  if (std::abs(first - state_->firstRow) <= kPagingSlack) return;
  state_->firstRow = first;
  getStockMarketInit(first);
  subscribe(first);
}
