/*
 * Runs the main window's controller: onInit installs the key filter, starts the network watch and
 * the account reads, subscribes to the event streams and leaves sizing to a zero-delay step.
 * Quotes then enter through onMarket, which changes MainState and announces the change with
 * update() and positionsChanged. Connectivity results pass through updateNetwork, which connects
 * or disconnects the sockets and then redraws the indicator. Views read MainState, so a method has
 * to change it before it announces a rebuild. onClose gives back the subscriptions and the key
 * filter.
 */
#include "pages/main/main_logic.h"

#include "common/qd_theme_image.h"
#include "pages/main/asset_calculation.h"
#include "pages/main/rebuild_groups.h"
#include "pages/main/window_sizes.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/clock.h"
#include "utils/seams/connectivity.h"
#include "utils/seams/window_frame.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

// Static, because rates() returns a reference that has to outlive the call.
const calculation_fund::RateTable& emptyRates() {
  static const calculation_fund::RateTable none;
  return none;
}

BtnInfo imageButton(const QString& title, const QString& id, const QString& image) {
  BtnInfo b;
  b.title = Texts::tr(title);
  b.id = id;
  b.image = image;
  return b;
}

}  // namespace

// Picks the size in order: the fallback without a usable screen, the fixed size for large screens,
// the fixed size for laptops, then a capped share of the screen. The first two screen tests
// compare physical width, logical width times scale: 1536 at scale 1.25 counts as 1920.
QSize MainLogic::windowSizeFor(const std::optional<ScreenMetrics>& screen) {
  namespace W = WindowSizes;
  // NaN passes the `<= 0` test, since comparisons with it are false, so isfinite has to catch it.
  if (!screen || screen->scale <= 0 || !std::isfinite(screen->scale) || screen->size.isEmpty())
    return W::kWithoutScreen;
  const double w = screen->size.width();
  const double h = screen->size.height();
  const double s = screen->scale;
  if (w * s > W::kLargeScreenPhysicalWidth) return W::kOnLargeScreen;
  if (std::abs(w * s - W::kLaptopPhysicalWidth) < W::kLaptopTolerance) return W::kOnLaptop;
  // The share depends on the scale alone, and it applies to the logical width, not the physical
  // one.
  const double widthShare = s >= W::kDenseScale ? W::kWidthShareDense : W::kWidthShare;
  // Logical sizes are whole pixels on the window frame.
  return QSize(int(std::min(W::kMaxWidth, w * widthShare)), int(std::min(W::kMaxHeight, h * W::kHeightShare)));
}

std::optional<qint64> MainLogic::getPCUnitId(const QString& currency) {
  qInfo().noquote() << "unit id for currency" << currency;
  const MainLogic* logic = ControllerRegistry::find<MainLogic>();
  // Without this check a caller would get whatever unit id the state holds before loading and
  // could not tell it from a real one.
  if (!logic || !logic->state()->unitsLoaded) return std::nullopt;
  const MainState& s = *logic->state();
  // Any other currency, an empty one included, falls through to the HKD unit.
  if (currency == QLatin1String("CNH") || currency == QLatin1String("CNY")) return s.stockUnitAssetInfoCNH.unitid;
  return s.stockUnitAssetInfoHKD.unitid;
}

MainLogic::MainLogic(MainState* state, MainSockets sockets, MainDialogs dialogs)
    : state_(state), sockets_(std::move(sockets)), dialogs_(std::move(dialogs)) {
  // Looked up once, here. If no splash controller is registered yet, splashState_ stays null and
  // rates() answers the empty table until setSplashState is called.
  if (SplashLogic* splash = ControllerRegistry::find<SplashLogic>()) splashState_ = splash->state();
  buildButtons(true);
  state_->networkStatusBtn = state_->networkConnectedBtn;
  BtnInfo& m = state_->messageBtn;
  m.title = Texts::tr(QStringLiteral("消息"));
  m.id = QStringLiteral("message");
  const QDThemeImage& images = QDThemeImage::instance();
  m.image = images.configImage(QStringLiteral("nav_icon_news"));
  m.hoverImage = images.configImage(QStringLiteral("nav_icon_news_hover"));
  m.selectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
  // A selected button looks the same with and without the pointer over it.
  m.selectedHoverImage = m.selectedImage;
}

// Covers a controller destroyed without onClose. After onClose the flag is false and the
// subscription id is 0, so nothing is released twice.
MainLogic::~MainLogic() {
  if (keyHandlerInstalled_ && state_->hardwareKeyboard) state_->hardwareKeyboard->removeEventFilter(this);
  if (streamNetwork_) Seams::connectivity().unsubscribe(streamNetwork_);
}

const calculation_fund::RateTable& MainLogic::rates() const {
  return splashState_ ? splashState_->rateMaps : emptyRates();
}

// Builds the rail items and the network buttons anew, since titles depend on the language and
// images on the theme. With `withOrder` false the order button is left as it is.
void MainLogic::buildButtons(bool withOrder) {
  const QDThemeImage& images = QDThemeImage::instance();
  struct Item {
    const char* title;
    const char* image;
    bool customer;
  };
  static const Item items[] = {{"行情", "nav_icon_quotation", false},
                               {"自选", "nav_icon_optional", false},
                               {"个股", "nav_icon_individualstocks", false},
                               {"交易", "nav_icon_transaction", false},
                               {"我的", "nav_icon_my", true}};
  QList<BtnInfo> list;
  for (const Item& item : items) {
    BtnInfo b;
    b.title = Texts::tr(QString::fromUtf8(item.title));
    // The plain image name doubles as the item's id, so renaming an image changes the id too.
    b.id = QString::fromLatin1(item.image);
    b.image = images.configImage(QString::fromLatin1(item.image), item.customer);
    b.selectedImage = images.configImage(QString::fromLatin1(item.image) + QStringLiteral("_selected"), item.customer);
    list.append(b);
  }
  state_->itemList = list;
  if (withOrder)
    state_->orderBtn = imageButton(QStringLiteral("下单"), QStringLiteral("order"),
                                   QStringLiteral("assets/pc/images/btn_icon_order.png"));
  // Read before the two network buttons are replaced, so the indicator keeps its state across a
  // rebuild. An empty id, as on the first build, counts as connected.
  const bool connected = state_->networkStatusBtn.id.isEmpty() || state_->showsConnected();
  state_->networkConnectedBtn = imageButton(QStringLiteral("已连接"), QStringLiteral("networkConnected"),
                                            QStringLiteral("assets/pc/images/btn_icon_network_connected.png"));
  state_->networkErrorBtn = imageButton(QStringLiteral("网络异常"), QStringLiteral("networkError"),
                                        QStringLiteral("assets/pc/images/btn_icon_network_error.png"));
  state_->networkStatusBtn = connected ? state_->networkConnectedBtn : state_->networkErrorBtn;
}

void MainLogic::installKeyHandler() {
  // A filter on the application object sees key events for all widgets, whichever has the focus.
  state_->hardwareKeyboard = QCoreApplication::instance();
  if (state_->hardwareKeyboard && !keyHandlerInstalled_) {
    state_->hardwareKeyboard->installEventFilter(this);
    keyHandlerInstalled_ = true;
  }
}

void MainLogic::onInit() {
  installKeyHandler();
  SharedPrefs::setBool(QString::fromLatin1(PrefKeys::kIsRunning), true);
  // Has to precede initNetwork: disConnect does nothing while this is false, so starting offline
  // would leave the sockets open, and starting online would ask for a needless reconnect.
  state_->reconnect = true;
  initNetwork();
  initAccountStateValue();
  initUserInfo();
  getStockMarketIndex();
  getUserTradeInfoList(false);
  getPositionList();
  getMessageList();
  queryMarketSub();
  subscribeEvents();
  // The ready step follows the first frame.
  Seams::clock().singleShot(this, 0, bound([this] { onReady(); }));
}

// Connects the outside events to the controller. The handles are kept in members because onClose
// cancels them one by one; a new stream has to be added to that list as well.
void MainLogic::subscribeEvents() {
  streamMarket_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) { onMarket(quote); }));
  streamMessage_ = SocketPushes::on(this, SocketPushes::Push::kMessageRefresh, bound([this] {
                                      state_->hasUnreadMessage = true;
                                      update(RebuildGroup::kMessageButton);
                                    }));
  streamJumpPageView_ = MainNavigation::onJumpToPage(this, bound([this](int page) { switchTap(page); }));
  streamAsset_ =
      SocketPushes::on(this, SocketPushes::Push::kAssetRefresh, bound([this] { getUserTradeInfoList(false); }));
  streamMQConnect_ = SocketPushes::on(this, SocketPushes::Push::kMQConnected, bound([this] { subscribePosition(); }));
  streamConnections_ = SocketPushes::on(this, SocketPushes::Push::kConnectionChanged, bound([this] { showNetwork(); }));
  // changeTheme only rebuilds the buttons, so the rebuild is announced here, while changeLanguage
  // announces its own.
  streamTheme_ = DisplayChanges::onTheme(this, bound([this] {
                                           changeTheme();
                                           update();
                                         }));
  streamLanguage_ = DisplayChanges::onLanguage(this, bound([this] { changeLanguage(); }));
  // Page changes are announced from here with false; switchTap announces a tap on the page already
  // shown with true.
  connect(state_->pageController.get(), &PageController::pageChanged, this,
          [](int page) { MainNavigation::announcePageChange(page, false); });
  connect(state_->searchFocusNode.get(), &FocusNode::focusChanged, this,
          [this](bool focus) { state_->searchHasFocus = focus; });
  connect(state_->searchController.get(), &TextController::textChanged, this,
          [this](const QString& text) { state_->searchHasText = !text.isEmpty(); });
}

void MainLogic::onReady() {
  sizeWindow();
  showFinanceRemind();
}

// Sets size and position before showing the window, so that it does not appear at the old place
// first. windowSized goes out ahead of all three.
void MainLogic::sizeWindow() {
  const QSize size = windowSizeFor(Seams::screenInfo().primaryScreen());
  Q_EMIT windowSized(size);
  Seams::windowFrame().setSize(size);
  // The window keeps the small login window's corner otherwise, and runs off
  // the screen where no window manager places it.
  Seams::windowFrame().center();
  Seams::windowFrame().show();
}

void MainLogic::showFinanceRemind() {
  DBManager::getInstance().getTradeAccount(
      DBUserTradeAccount::kSecuritiesType, this, bound([this](const DbResult<DBUserTradeAccount>& r) {
        const DBUserTradeAccount& a = r.value;
        // The reminder needs the flag at exactly 1 and both the date and the id present, as both
        // are dereferenced below.
        if (a.expireRemind == 1 && a.expireDate && a.applyId && dialogs_.openFinanceRemind)
          dialogs_.openFinanceRemind(*a.expireDate, *a.applyId);
      }));
}

void MainLogic::onClose() {
  beginClose();
  for (EventSubscription* s : {&streamMarket_, &streamMessage_, &streamJumpPageView_, &streamAsset_, &streamMQConnect_,
                               &streamConnections_, &streamTheme_, &streamLanguage_})
    s->cancel();
  if (streamNetwork_) Seams::connectivity().unsubscribe(streamNetwork_);
  // Zero means no subscription, which keeps the destructor from unsubscribing the same id again.
  streamNetwork_ = 0;
  if (keyHandlerInstalled_ && state_->hardwareKeyboard) state_->hardwareKeyboard->removeEventFilter(this);
  keyHandlerInstalled_ = false;
  // Drops everything connected to the page controller's signals, not just the connection made in
  // subscribeEvents.
  state_->pageController->disconnect();
}

// Counterpart of onInit, which sets the same preference to true.
void MainLogic::onWindowClose() { SharedPrefs::setBool(QString::fromLatin1(PrefKeys::kIsRunning), false); }

// Watches keys without consuming them: it returns false for every key event, so the focused widget
// still gets it, F6 included.
bool MainLogic::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QDLogic::eventFilter(watched, event);
  // One key event passes the application's filter once per receiver (the
  // window, the focus widget, its parents): act on its first pass only.
  auto* key = static_cast<QKeyEvent*>(event);
  // The address alone would not do, since a later event can be created at the same place; type,
  // key, timestamp and repeat flag tell the two apart.
  const LastKey seen{event, type, key->key(), key->timestamp(), key->isAutoRepeat()};
  if (seen == lastKey_) return false;
  lastKey_ = seen;
  MainNavigation::announceKey(*key);
  if (type == QEvent::KeyPress && key->key() == Qt::Key_F6) {
    // The pop-up goes first, then up to two dialogs, and only then the page changes. If a forced
    // prompt or the loading overlay stops the closing, the jump still happens.
    if (dialogs_.dismissPopup) dialogs_.dismissPopup();
    if (dialogs_.closeTopDialogs) dialogs_.closeTopDialogs(2);
    MainNavigation::jumpToPage(MainState::kOptional);
  }
  return false;
}

// --- Connectivity ----------------------------------------------------------

void MainLogic::initNetwork() {
  // The current state is applied before subscribing. Without an answer hasConnectivity keeps its
  // value and only the indicator is refreshed.
  IConnectivity& connectivity = Seams::connectivity();
  if (std::optional<QStringList> now = connectivity.checkConnectivity())
    updateNetwork(*now);
  else
    showNetwork();  // the sockets may be down already
  streamNetwork_ = connectivity.subscribe(bound([this](const QStringList& results) { updateNetwork(results); }));
}

void MainLogic::updateNetwork(const QStringList& results) {
  // Only the entry "none" means offline, so an empty list counts as connected.
  state_->hasConnectivity = !results.contains(QStringLiteral("none"));
  if (state_->hasConnectivity)
    reConnect();
  else
    disConnect();
  showNetwork();
}

void MainLogic::showNetwork() {
  // Without a connectionsDown function the sockets count as up, and connectivity alone decides.
  const bool down = sockets_.connectionsDown && sockets_.connectionsDown();
  state_->networkStatusBtn = state_->hasConnectivity && !down ? state_->networkConnectedBtn : state_->networkErrorBtn;
  update(RebuildGroup::kNetwork);
}

// state_->reconnect is true while the connections are meant to be up, so repeated results act
// once: offline, offline, online gives one disconnect and one reconnect. reConnect is the mirror
// image.
void MainLogic::disConnect() {
  if (!state_->reconnect) return;
  if (sockets_.quoteDisconnect) sockets_.quoteDisconnect();
  if (sockets_.tradeClose) sockets_.tradeClose();
  state_->reconnect = false;
}

void MainLogic::reConnect() {
  if (state_->reconnect) return;
  if (sockets_.quoteReconnect) sockets_.quoteReconnect();
  if (sockets_.tradeReconnect) sockets_.tradeReconnect();
  state_->reconnect = true;
}

// --- Navigation and buttons ------------------------------------------------

void MainLogic::switchTap(int index) {
  PageController& pages = *state_->pageController;
  // Checked before jumpToPage, because afterwards the page would always match the index.
  if (pages.page() == index) MainNavigation::announcePageChange(index, true);
  state_->selectedIndex = index;
  pages.jumpToPage(index);
  // Leaving the message page by the rail or by a jump event clears its button; only
  // messageBtnClick sets it.
  if (state_->messageBtn.isSelected) {
    state_->messageBtn.isSelected = false;
    update(RebuildGroup::kMessageButton);
  }
  update();
}

void MainLogic::messageBtnClick() {
  state_->messageBtn.isSelected = true;
  // Goes to the page controller directly: switchTap would clear the selection just set.
  state_->pageController->jumpToPage(MainState::kMessage);
  update(RebuildGroup::kMessageButton);
  update();  // the rail marks no item
}

void MainLogic::onStockDoubleClick(const StockRef& stock) {
  // The stock is chosen before the jump, so the choice is already made when the stock page comes
  // up.
  MainNavigation::chooseStock(stock, {.onlyIfNone = false, .isIndex = true});
  MainNavigation::jumpToPage(MainState::kStock);
}

// The answer arrives in a callback, so the trade window opens only after the account is known not
// to be frozen.
void MainLogic::order() {
  QDUtils::isFrozen(this, bound([this](bool frozen) {
                      if (frozen) {
                        QDUtils::showFreezeTips();
                        return;
                      }
                      if (dialogs_.openQuickTrade) dialogs_.openQuickTrade();
                    }));
}

void MainLogic::setting() {
  if (dialogs_.openSetting) dialogs_.openSetting();
}

// Moves the selection to one position. The old one is cleared first and the search stops there,
// which relies on at most one being selected. An unknown code just clears the selection.
void MainLogic::onPositionClick(const QString& innerCode) {
  QStringList changed;
  for (PositionMap::Entry& e : state_->positionMap.entries()) {
    if (e.position.selected) {
      e.position.selected = false;
      changed << e.position.innerCode;
      break;
    }
  }
  if (StockPositionInfo* p = state_->positionMap.find(innerCode)) {
    p->selected = true;
    changed << innerCode;
  }
  update(RebuildGroup::kPositionList);
  Q_EMIT positionsChanged(changed);
}

void MainLogic::changeLanguage() {
  buildButtons(true);
  update();
}

// Announces nothing itself; the caller has to call update() afterwards, as the theme subscription
// does.
void MainLogic::changeTheme() { buildButtons(false); }

// --- Live figures ------------------------------------------------------------

void MainLogic::onMarket(const YsHqInfo& quote) {
  // Receives every quote, even one that matches no index entry or position, while the two steps
  // below announce a rebuild only when something changed.
  records_.quoted(quote.contractNo1, AssetCalculation::round3(quote.qLastPrice));
  updateStockMarketIndex(quote);
  calculationStockRealTimeYK(quote);
}

void MainLogic::updateStockMarketIndex(const YsHqInfo& quote) {
  bool changed = false;
  for (const StockRef& entry : state_->indexBarList) {
    // The price decides alone: with an equal last price the change and percent are not taken
    // either. The loop goes on after a match, so several entries with one code are all updated.
    if (!entry || entry->innerCode != quote.contractNo1 || entry->lastPrice == quote.qLastPrice) continue;
    entry->lastPrice = quote.qLastPrice;
    entry->risePercent = quote.qChangeRate;
    entry->riseNum = quote.qChangeValue;
    changed = true;
  }
  if (changed) update();
}

void MainLogic::calculationStockInitYK() {
  // A false result means that there is nothing to redraw, so no group is rebuilt and no signal
  // goes out.
  if (!AssetCalculation::calculationStockInitYK(*state_, rates())) return;
  update(RebuildGroup::kUnitAsset);
  update(RebuildGroup::kPositionList);
  // Names every position, whereas a single quote names only its own code, so that lists redraw one
  // row.
  Q_EMIT positionsChanged(state_->positionMap.keys());
}

void MainLogic::calculationStockRealTimeYK(const YsHqInfo& quote) {
  if (!AssetCalculation::calculationStockRealTimeYK(*state_, rates(), quote.contractNo1, quote.qLastPrice)) return;
  update(RebuildGroup::kUnitAsset);
  update(RebuildGroup::kPositionList);
  Q_EMIT positionsChanged(QStringList{quote.contractNo1});
}

// Recomputes the totals in the state without announcing it, so a caller that needs a redraw has to
// call update() itself.
void MainLogic::dynamicCalculationAssets() { AssetCalculation::dynamicCalculationAssets(*state_, rates()); }

double MainLogic::calculationTotalStockYK(const QString& currency) const {
  return AssetCalculation::calculationTotalStockYK(*state_, currency);
}

double MainLogic::calculationTotalWCCash(const QString& currency) const {
  return AssetCalculation::calculationTotalWCCash(*state_, currency);
}
