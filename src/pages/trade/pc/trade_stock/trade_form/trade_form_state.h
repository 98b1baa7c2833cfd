#pragma once

#include "pages/main/focus_node.h"
#include "pages/main/text_controller.h"
#include "pages/splash/splash_state.h"
#include "services/bean/trade/algo_time_info.h"
#include "services/bean/trade/min_change_info.h"
#include "utils/database/db_user.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// What the buy and the sell form share: the order type and its choosers, the
// chosen security with its rules, the price decimals, the texts of the four
// fields and the focus nodes of every control. Owned by the form's
// controller; views read it.
struct TradeFormState {
  static constexpr int kFractions = 4;

  // The controller owns its form's state (a buy or a sell state) through
  // this base and deletes it through it.
  TradeFormState() = default;
  TradeFormState(const TradeFormState&) = default;
  TradeFormState& operator=(const TradeFormState&) = default;
  virtual ~TradeFormState() = default;

  int tradeTypeIndex = 0;
  QStringList tradeTypeList = {QStringLiteral("限价单"), QStringLiteral("TWAP"), QStringLiteral("VWAP"),
                               QStringLiteral("Trigger")};
  bool algorithmEnabled = false;
  int partIndex = -1;
  QStringList partList = {QStringLiteral("全仓"), QStringLiteral("1/2"), QStringLiteral("1/3"), QStringLiteral("1/4")};
  int priceIndex = 0;
  int marketIndex = 0;
  double rivalPrice1 = 0;
  double rivalPrice2 = 0;
  int conditionIndex = 0;
  QStringList conditionList = {QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"),
                               QStringLiteral("小于等于")};
  QStringList priceTypeList = {QStringLiteral("限价"), QStringLiteral("市价")};
  QStringList marketTypeList = {QStringLiteral("对手一档"), QStringLiteral("对手二档")};
  std::optional<AlgoTimeInfo> algoTimeInfo;
  QString startTime;
  QString endTime;
  bool isQfii = false;
  QString currency;
  int scaleCount = 2;
  std::optional<DBUser> dbUser;
  // The stored securities trade account's number (forms that show it).
  QString accountNo;
  std::optional<MinChangeInfo> changeModel;
  // The universe's own record, shared with every page showing the security.
  StockRef stockInfo;
  QList<StockRef> searchList;
  // The code field shows the chosen security (its name as text, its code beside it).
  bool showStockCode = false;

  std::unique_ptr<FocusNode> pageFocus = std::make_unique<FocusNode>();
  std::unique_ptr<FocusNode> tradeTypeFocus = std::make_unique<FocusNode>();
  std::unique_ptr<FocusNode> stockCodeFocus = std::make_unique<FocusNode>();
  std::unique_ptr<FocusNode> tradeNumFocus = std::make_unique<FocusNode>();
  std::unique_ptr<FocusNode> tradePriceFocus = std::make_unique<FocusNode>();
  std::unique_ptr<FocusNode> cfPriceFocus = std::make_unique<FocusNode>();
  std::array<std::unique_ptr<FocusNode>, kFractions> partFocus = {
      std::make_unique<FocusNode>(), std::make_unique<FocusNode>(), std::make_unique<FocusNode>(),
      std::make_unique<FocusNode>()};
  std::unique_ptr<FocusNode> submitFocus = std::make_unique<FocusNode>();

  std::unique_ptr<TextController> stockCodeVC = std::make_unique<TextController>();
  std::unique_ptr<TextController> tradeNumVC = std::make_unique<TextController>();
  std::unique_ptr<TextController> tradePriceVC = std::make_unique<TextController>();
  std::unique_ptr<TextController> cfPriceVC = std::make_unique<TextController>();

  QList<FocusNode*> partFocusList() const {
    QList<FocusNode*> nodes;
    for (const auto& node : partFocus) nodes.append(node.get());
    return nodes;
  }
  // Every node of the form, the form's own first.
  QList<FocusNode*> focusNodes() const {
    QList<FocusNode*> nodes = {pageFocus.get(),     tradeTypeFocus.get(),  stockCodeFocus.get(),
                               tradeNumFocus.get(), tradePriceFocus.get(), cfPriceFocus.get()};
    nodes += partFocusList();
    nodes.append(submitFocus.get());
    return nodes;
  }
};
