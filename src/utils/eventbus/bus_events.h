#pragma once

// The catalogue of events of the bus. Each event is an immutable record; its
// fields are set at construction. Records that belong to other areas travel
// as shared immutable objects (std::shared_ptr<const T>), declared here only
// by name, so one fired event never copies them per listener.

#include "utils/eventbus/bus_event.h"

#include <QKeyEvent>
#include <QString>

#include <memory>

class YsHqInfo;
class StockInfo;
class RegisterEnumInfo;
class CityModel;
class AccountTransfer;
class BankListModel;

#define QD_BUS_EVENT(Name) \
  struct Name : BusEvent {}

// --- Quotes and sockets ---------------------------------------------------

// One pushed quote (last price not zero), shared by all listeners.
struct EventMarket : BusEvent {
  explicit EventMarket(std::shared_ptr<const YsHqInfo> info = {}) : info(std::move(info)) {}
  std::shared_ptr<const YsHqInfo> info;
};

QD_BUS_EVENT(EventLoginOutRefresh);
QD_BUS_EVENT(EventAssetRefresh);
QD_BUS_EVENT(EventOrderRefresh);
QD_BUS_EVENT(EventPositionRefresh);
QD_BUS_EVENT(EventRQChange);
QD_BUS_EVENT(EventMessageRefresh);
QD_BUS_EVENT(EventPositionRefreshOver);

// --- Main window ----------------------------------------------------------

// A key event of the main window. The event is copied, since delivery comes
// after the original is gone.
struct EventKeyBoard : BusEvent {
  explicit EventKeyBoard(const QKeyEvent& keyEvent)
      : event(std::shared_ptr<const QKeyEvent>(static_cast<QKeyEvent*>(keyEvent.clone()))) {}
  std::shared_ptr<const QKeyEvent> event;
};

struct EventJumpPageView : BusEvent {
  explicit EventJumpPageView(int page = 0) : page(page) {}
  int page;
};

// `page` is the index of a main-window page (MainState::Page).
struct EventPageViewChange : BusEvent {
  explicit EventPageViewChange(int page = 0, bool sameTab = false) : page(page), sameTab(sameTab) {}
  int page;
  bool sameTab;
};

// How the stock page takes a chosen stock, by name:
//   EventChooseStock(stock, {.onlyIfNone = false, .isIndex = true})
struct StockChoice {
  bool onlyIfNone = false;  // only when no stock is chosen yet
  bool isIndex = false;     // the stock is a market index
};

struct EventChooseStock : BusEvent {
  explicit EventChooseStock(std::shared_ptr<const StockInfo> stock = {}, StockChoice choice = {})
      : stock(std::move(stock)), onlyIfNone(choice.onlyIfNone), isIndex(choice.isIndex) {}
  std::shared_ptr<const StockInfo> stock;
  bool onlyIfNone;
  bool isIndex;
};

// --- Trading ----------------------------------------------------------------

struct EventTradePageViewChange : BusEvent {
  explicit EventTradePageViewChange(int page = 0, qint64 algorithmId = 0) : page(page), algorithmId(algorithmId) {}
  int page;  // index of a trade page
  qint64 algorithmId;  // 0: none
};

QD_BUS_EVENT(EventRefreshAlgorithmPage);

struct EventSkipToOrderPage : BusEvent {
  explicit EventSkipToOrderPage(qint64 algorithmId = 0) : algorithmId(algorithmId) {}
  qint64 algorithmId;
};

QD_BUS_EVENT(EventTradeTypeRefresh);
QD_BUS_EVENT(EventAlgorithmSwitch);
QD_BUS_EVENT(EventSuccessInquiryOption);

// --- Settings and account ---------------------------------------------------

QD_BUS_EVENT(EventLanguage);
QD_BUS_EVENT(EventNight);
QD_BUS_EVENT(RefreshBasicInfo);
QD_BUS_EVENT(RefreshModifyEmail);
QD_BUS_EVENT(RefreshModifyPhone);

// --- Funds, cards and pick lists -----------------------------------------

struct EventBankCardResult : BusEvent {
  explicit EventBankCardResult(bool success = true) : success(success) {}
  bool success;
};

struct EventPopBankResult : BusEvent {
  explicit EventPopBankResult(std::shared_ptr<const RegisterEnumInfo> bank = {}) : bank(std::move(bank)) {}
  std::shared_ptr<const RegisterEnumInfo> bank;
};

struct EventPopCountryResult : BusEvent {
  explicit EventPopCountryResult(std::shared_ptr<const RegisterEnumInfo> country = {}) : country(std::move(country)) {}
  std::shared_ptr<const RegisterEnumInfo> country;
};

// The province with its cities.
struct EventPopProvinceResult : BusEvent {
  explicit EventPopProvinceResult(std::shared_ptr<const CityModel> province = {}) : province(std::move(province)) {}
  std::shared_ptr<const CityModel> province;
};

struct EventPopCityResult : BusEvent {
  explicit EventPopCityResult(std::shared_ptr<const CityModel> city = {}) : city(std::move(city)) {}
  std::shared_ptr<const CityModel> city;
};

struct EventPopTransferResult : BusEvent {
  explicit EventPopTransferResult(std::shared_ptr<const AccountTransfer> account = {}) : account(std::move(account)) {}
  std::shared_ptr<const AccountTransfer> account;
};

// The deposit protocol name.
struct EventChargeProtoval : BusEvent {
  explicit EventChargeProtoval(QString protocol = {}) : protocol(std::move(protocol)) {}
  QString protocol;
};

struct EventStartGoldenResult : BusEvent {
  explicit EventStartGoldenResult(std::shared_ptr<const BankListModel> card = {}) : card(std::move(card)) {}
  std::shared_ptr<const BankListModel> card;
};

struct EventWithDropResult : BusEvent {
  explicit EventWithDropResult(std::shared_ptr<const BankListModel> card = {}) : card(std::move(card)) {}
  std::shared_ptr<const BankListModel> card;
};

// --- Financing --------------------------------------------------------------

struct EventFinanceEffect : BusEvent {
  explicit EventFinanceEffect(qint64 recordId = 0) : recordId(recordId) {}
  qint64 recordId;
};

QD_BUS_EVENT(RefreshFinanceRecord);

struct EventPopPeriodResult : BusEvent {
  explicit EventPopPeriodResult(QString content = {}, QString id = {}) : content(std::move(content)), id(std::move(id)) {}
  QString content;
  QString id;
};

struct EventPopRatioResult : BusEvent {
  explicit EventPopRatioResult(QString content = {}, QString id = {}) : content(std::move(content)), id(std::move(id)) {}
  QString content;
  QString id;
};

// The new financing ratio.
struct EventFinancePortResult : BusEvent {
  explicit EventFinancePortResult(QString content = {}) : content(std::move(content)) {}
  QString content;
};

// A chosen capital-flow record type.
struct ProfitLossRecord : BusEvent {
  explicit ProfitLossRecord(QString name = {}, int index = 0) : name(std::move(name)), index(index) {}
  QString name;
  int index;
};

// --- Listened to, never fired by the client itself --------------------------

QD_BUS_EVENT(EventMQConnected);
QD_BUS_EVENT(EventPositionRefreshRate);
QD_BUS_EVENT(EventGoldenPortResult);

#undef QD_BUS_EVENT
