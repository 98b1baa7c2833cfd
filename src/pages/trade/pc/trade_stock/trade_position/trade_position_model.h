#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <optional>

class FrameCoalescer;
class MainLogic;
class TradePositionLogic;
struct StockPositionInfo;

// The positions list as a table over the controller's shown rows. Row texts
// are made when a row is first drawn and kept until the row changes. The
// main window names the positions each quote or selection changed; their
// rows are marked and flushed once per frame: one `dataChanged` per run of
// adjacent rows, or one over every row when most changed.
class TradePositionModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    kName,
    kCode,
    kCurrency,
    kSide,
    kHoldCount,
    kAvgPrice,
    kPrice,
    kHoldYk,
    kTodayYk,
    kRatio,
    kAvailable,
    kValue,
    kMarginRate,
    kOperator,
  };

  TradePositionModel(TradePositionLogic* logic, MainLogic* main, QObject* parent = nullptr);
  ~TradePositionModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The inner codes whose rows changed; flushed at the next frame tick.
  void markDirty(const QStringList& innerCodes);
  // Sends the marked rows now (the frame tick calls it).
  void flush();
  // Title keys, untranslated, by column.
  static QString titleKey(int column);
  // The cached texts of a row are built (for tests and the benchmark).
  bool rowFormatted(int row) const { return row < texts_.size() && !texts_[row].isEmpty(); }
  int dirtyCount() const { return int(dirty_.size()); }

 private:
  void reload();
  // After a language switch: every row's texts made again as they are drawn
  // (the list's frame retitles the columns).
  void retranslate();
  QStringList formatRow(const StockPositionInfo& position) const;
  int decimalsOf(const QString& innerCode) const;

  QPointer<TradePositionLogic> logic_;
  QPointer<MainLogic> main_;
  FrameCoalescer* frame_ = nullptr;
  QHash<QString, int> rowOf_;
  mutable QVector<QStringList> texts_;  // empty: not made yet
  QSet<int> dirty_;
  int columns_ = kOperator;
};
