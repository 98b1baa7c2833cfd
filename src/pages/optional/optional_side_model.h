#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QPointer>

#include <vector>

class OptionalLogic;
class StockInfo;
class TextChangeAnimation;

// What one row of the watchlist's side list shows.
struct OptionalSideCells {
  enum Tone : quint8 { Up, Flat, Down };
  QString name;
  QString code;
  QString market;        // "SH", "SZ", "HK", "US" or empty
  QRgb marketBadge = 0;  // 0: the badge takes the muted theme colour
  bool held = false;
  bool pool = false;
  bool selected = false;
  QString price;
  QString percent;
  Tone tone = Flat;

  static OptionalSideCells of(const StockInfo& stock, int decimals);
  // The market badge of `marketNo`: text and ground (0 when none).
  static QString marketText(const QString& marketNo);
  static QRgb marketColor(const QString& marketNo);
};

// Every watchlist entry in sort order, for the side lists. Texts are made
// once per change of their row; a changed price or percent starts its flash.
class OptionalSideModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kPriceColumn = 0;
  static constexpr int kPercentColumn = 1;

  OptionalSideModel(OptionalLogic* logic, TextChangeAnimation* flash, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const OptionalSideCells& cells(int row) const;
  QString codeOf(int row) const;
  void reload();
  void rowsChanged(const std::vector<int>& rows);
  void forgetTexts();

 private:
  OptionalSideCells compute(int row) const;

  QPointer<OptionalLogic> logic_;
  TextChangeAnimation* flash_;
  mutable QHash<int, OptionalSideCells> laid_;
  int rows_ = 0;
};
