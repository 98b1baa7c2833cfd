#pragma once

#include "pages/main/account_records_read.h"
#include "pages/main/calculation_fund.h"
#include "pages/main/main_dialogs.h"
#include "pages/main/main_sockets.h"
#include "pages/main/main_state.h"
#include "pages/main/screen_info.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QPointer>
#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>

class BaseResponse;
class YsHqInfo;
struct RespMessage;
struct RespStockMarketIndex;
struct RespStockPositionList;
struct RespSubStockMarket;
struct RespUnitAsset;
struct SplashState;

// Controller of the main window. It owns MainState, which other pages read
// through the registry (`ControllerRegistry::find<MainLogic>()->state()`),
// loads the account's units, positions, index bar and unread flag, keeps the
// totals live from quotes, follows connectivity and sizes the window.
//
// Rebuild groups it names: those of rebuild_groups.h,
// and the unnamed group (index bar and the rest).
class MainLogic : public QDLogic {
  Q_OBJECT
 public:
  // Size of the window at the ready step for `screen` (nothing: the query failed).
  static QSize windowSizeFor(const std::optional<ScreenMetrics>& screen);
  // The unit id of an order in `currency`: the CNH unit's for "CNH" and
  // "CNY", the HKD unit's otherwise. Nothing before the units were loaded
  // (or without a main window): the order must not be sent.
  static std::optional<qint64> getPCUnitId(const QString& currency);

  explicit MainLogic(MainState* state = new MainState(), MainSockets sockets = MainSockets::real(),
                     MainDialogs dialogs = MainDialogs::real());
  ~MainLogic() override;

  MainState* state() const { return state_.get(); }
  SplashState* splashState() const { return splashState_; }
  // The tables of the registered splash controller are taken at construction;
  // tests and benchmarks hand their own.
  void setSplashState(SplashState* splash) { splashState_ = splash; }

  void onInit() override;
  void onReady();
  void onClose() override;
  // The process-wide key handler of the start step: every key event fires
  // EventKeyBoard; F6 also closes pop-ups and dialogs and shows the watchlist.
  void installKeyHandler();

  // Account data.
  void initAccountStateValue();
  void initUserInfo();
  // Both read the unit records and the positions again, together (see
  // AccountRecordsRead); the flags are of the request named.
  void getUserTradeInfoList(bool withLoading);
  void getPositionList(int ispush = 0, bool withLoading = false);
  void unitAssetRefresh();
  void getUserInfo();
  void getMessageList();
  void queryMarketSub();
  void subscribe();
  void subscribePosition();

  // Index bar.
  void getStockMarketIndex();
  void updateStockMarketIndex(const YsHqInfo& quote);

  // Replies, as the REST operations deliver them.
  void applyStockMarketIndex(const RespStockMarketIndex& reply);
  // One record alone, recomputed with the other as it stands (tools and
  // tests; the client's own reads apply both together).
  void applyUnitAsset(const RespUnitAsset& reply);
  void applyPositionList(const RespStockPositionList& reply, bool withLoading);
  // Both records of one read, recomputed once.
  void applyRecords(const AccountRecordsRead::Snapshot& records);
  void applyMessageList(const RespMessage& reply);
  void applyMarketSub(const RespSubStockMarket* reply);

  // Live figures.
  void onMarket(const YsHqInfo& quote);
  void calculationStockInitYK();
  void calculationStockRealTimeYK(const YsHqInfo& quote);
  void dynamicCalculationAssets();
  double calculationTotalStockYK(const QString& currency) const;
  double calculationTotalWCCash(const QString& currency) const;

  // Connectivity.
  void initNetwork();
  void updateNetwork(const QStringList& results);
  void reConnect();
  void disConnect();
  // The indicator: connected only with connectivity and every connection
  // the session opened up.
  void showNetwork();

  // Navigation and buttons.
  void switchTap(int index);
  void messageBtnClick();
  void onStockDoubleClick(const StockRef& stock);
  void order();
  void setting();
  void onPositionClick(const QString& innerCode);
  void changeLanguage();
  void changeTheme();

  // The title bar's close button: "isRunning" false, preferences on disk.
  void onWindowClose();

 Q_SIGNALS:
  // The size the ready step chose, before the window shows.
  void windowSized(const QSize& size);
  // The positions of these inner codes were recomputed or (de)selected; goes
  // out beside every "trade_position_list" rebuild, so that lists update
  // only their rows.
  void positionsChanged(const QStringList& innerCodes);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `then` when the securities account is logged in, `otherwise` when not.
  void whenStockLogin(std::function<void()> then, std::function<void()> otherwise = {});
  void readRecords(const AccountRecordsRead::Ask& ask);
  void sendRecordsRead();
  void takeUnits(const RespUnitAsset& reply);
  void takePositions(const RespStockPositionList& reply);
  void buildButtons(bool withOrder);
  void showFailure(const BaseResponse& failure);
  void subscribeEvents();
  void sizeWindow();
  void showFinanceRemind();
  const calculation_fund::RateTable& rates() const;

  std::unique_ptr<MainState> state_;
  SplashState* splashState_ = nullptr;
  MainSockets sockets_;
  MainDialogs dialogs_;
  AccountRecordsRead records_;
  // The key event last handled, so that its passes to further receivers are skipped.
  struct LastKey {
    const void* event = nullptr;
    int type = 0;
    int key = 0;
    quint64 timestamp = 0;
    bool autoRepeat = false;
    bool operator==(const LastKey&) const = default;
  };
  LastKey lastKey_;
  bool keyHandlerInstalled_ = false;

  EventSubscription streamMarket_;
  EventSubscription streamMessage_;
  EventSubscription streamJumpPageView_;
  EventSubscription streamAsset_;
  int streamNetwork_ = 0;
  EventSubscription streamMQConnect_;
  EventSubscription streamConnections_;
  EventSubscription streamTheme_;
  EventSubscription streamLanguage_;
};
