#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "kline_chart/k_line_info.h"

struct ChartStyle;

// The box over the candle pane with the cross-hair candle's open, close, high,
// low, change and change percent against the previous candle's close. The
// rows are laid out when the candle, the theme or the language changes.
class CandleInfoView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 112;
  static constexpr int kHeight = 134;

  struct Row {
    QString label;  // translated, with the full-width colon
    QString value;
    QColor valueColor;
  };

  explicit CandleInfoView(QWidget* parent = nullptr);

  void setCandle(const std::optional<KLineInfo>& candle, int decimals, double preClose, const ChartStyle& style);
  const QList<Row>& rows() const { return rows_; }

  // The rules of the rows, for a candle against the previous close.
  static QColor getColor(double value, double preClose, const ChartStyle& style);
  static QString getRiseNum(const KLineInfo& candle, double preClose, int decimals);
  static QString getRisePercent(const KLineInfo& candle, double preClose);
  static QColor getRiseNumColor(const KLineInfo& candle, double preClose, const ChartStyle& style);
  static QList<Row> buildRows(const KLineInfo& candle, int decimals, double preClose, const ChartStyle& style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<Row> rows_;
  const ChartStyle* style_ = nullptr;
};
