/*
 * Each struct here carries the outcome of one choice or action on the money pages, and its type
 * alone tells a listener which one. Records travel as shared pointers to const, so listeners can
 * hold the same object but not alter it through the event. Strings, a flag and an index travel by
 * value.
 */
#pragma once

// Funds: bank cards, the pick lists of the card and money dialogs, deposits,
// withdrawals and the capital flow.

#include "utils/eventbus/bus_event.h"

#include <QString>

#include <memory>

// Declarations by name are enough, since a shared_ptr to an incomplete type can be held and
// released. A source that reads a record's fields, or creates one, needs the full class.
class RegisterEnumInfo;
class CityModel;
class AccountTransfer;
class BankListModel;

struct EventBankCardResult : BusEvent {
  explicit EventBankCardResult(bool success = true) : success(success) {}
  bool success;
};

struct EventPopBankResult : BusEvent {
  // The default is a null pointer, as for the other record events below, so a listener must be
  // ready for an event without a record.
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
  // Carries the same class as the province event, so only the event type says which level was
  // picked.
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

// A chosen capital-flow record type.
struct ProfitLossRecord : BusEvent {
  // An event built without arguments has an empty name and index 0, so the index alone does not
  // show that something was chosen.
  explicit ProfitLossRecord(QString name = {}, int index = 0) : name(std::move(name)), index(index) {}
  QString name;
  int index;
};

// Listened to, never fired by the client itself.
QD_BUS_EVENT(EventGoldenPortResult);
