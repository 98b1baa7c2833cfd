/*
 * Defines the three concrete lists, each adding its index, title, export path, request and row
 * type to the loading, push reloads and export of HistoryListLogic. HistoryListPage::create picks
 * a class by its kIndex and registers the controller on first use. From then on a successful reply
 * replaces rows_ as a whole, and the table models read it through rows().
 */
#pragma once

#include "pages/trade/pc/trade_stock/trade_history/history_list_logic.h"
#include "services/bean/trade/entrust_info.h"
#include "services/bean/trade/stock_order_deal_hz_info.h"
#include "services/bean/trade/stock_order_deal_info.h"

#include <QList>

// "成交记录": the deals of the range, reloaded on position pushes.
class OrderDealHistoryLogic final : public HistoryListLogic {
  Q_OBJECT
 public:
  // HistoryListPage::create also falls back to this list for an index it does not know.
  static constexpr int kIndex = 0;
  explicit OrderDealHistoryLogic(TradeHistoryServices services = TradeHistoryServices::real())
      : HistoryListLogic(std::move(services)) {}

  // Refers to the live list: the next successful reply replaces its contents, so no reference to a
  // row may be kept across one.
  const QList<StockOrderDealInfo>& rows() const { return rows_; }
  int rowCount() const override { return int(rows_.size()); }
  // The translated title also begins the suggested name of the export file.
  QString titleKey() const override { return QStringLiteral("成交记录"); }
  QString exportPath() const override { return QStringLiteral("FinanceAppAPI/trade/exportQueryTradeHolding"); }

 protected:
  void send(const HistoryListState& state, bool withLoading) override;

 private:
  // post keeps a reference to this list until the reply comes, so it must live as long as the
  // controller.
  QList<StockOrderDealInfo> rows_;
};

// "成交汇总": the server's totals per security, direction and day,
// reloaded on position pushes.
class OrderHzRecordLogic final : public HistoryListLogic {
  Q_OBJECT
 public:
  // Serves as a case label in HistoryListPage::create, so it must differ from the other lists'
  // indices.
  static constexpr int kIndex = 1;
  explicit OrderHzRecordLogic(TradeHistoryServices services = TradeHistoryServices::real())
      : HistoryListLogic(std::move(services)) {}

  const QList<StockOrderDealHZInfo>& rows() const { return rows_; }
  int rowCount() const override { return int(rows_.size()); }
  QString titleKey() const override { return QStringLiteral("成交汇总"); }
  QString exportPath() const override { return QStringLiteral("FinanceAppAPI/trade/exportCengjiao"); }

 protected:
  void send(const HistoryListState& state, bool withLoading) override;

 private:
  QList<StockOrderDealHZInfo> rows_;
};

// "委托记录": every order of the range, reloaded on order pushes; its first
// load shows no loading indicator (and so no "暂无数据").
class OrderRecordHistoryLogic final : public HistoryListLogic {
  Q_OBJECT
 public:
  static constexpr int kIndex = 2;
  explicit OrderRecordHistoryLogic(TradeHistoryServices services = TradeHistoryServices::real())
      : HistoryListLogic(std::move(services)) {}

  const QList<EntrustInfo>& rows() const { return rows_; }
  int rowCount() const override { return int(rows_.size()); }
  QString titleKey() const override { return QStringLiteral("委托记录"); }
  QString exportPath() const override { return QStringLiteral("FinanceAppAPI/trade/exportWeiTuo"); }

 protected:
  void send(const HistoryListState& state, bool withLoading) override;
  bool firstLoadWithLoading() const override { return false; }
  // Read once, in onInit, to choose the push that reloads the list.
  bool followsOrders() const override { return true; }

 private:
  QList<EntrustInfo> rows_;
};
