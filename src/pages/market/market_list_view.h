#pragma once

#include "pages/market/market_row_cells.h"
#include "pages/market/quote_list_input.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QVariantAnimation>

#include <array>

class QuoteTableModel;
class QEvent;
class QScrollBar;
class TextChangeAnimation;
struct ThemeColors;

// The rows of a quote list (the market list, the watchlist), painted at
// their real pitch of 36.8 (a row at y = index · 36.8 − offset), so the
// paging arithmetic of the controller matches what the user sees at any
// depth. Only the rows inside the view are painted; their texts are laid out
// once per change. The horizontal offset comes from the scrollbar shared
// with the header and the strip. Pointer and key events go to `input`; the
// view's own arrow and Enter handling is off so that a key acts once.
class MarketListView final : public QAbstractScrollArea {
  Q_OBJECT
 public:
  MarketListView(QuoteTableModel* model, TextChangeAnimation* flash, QScrollBar* horizontal, QuoteListInput input,
                 QWidget* parent = nullptr);

  // The row under a viewport position, or -1.
  int rowAt(double y) const;
  // Top of `row` in viewport coordinates.
  double rowTop(int row) const;
  double offset() const;
  // Rows at least partly visible: [first, last]; last < first when none.
  std::pair<int, int> visibleRows() const;
  // Jumps (or animates over 200 ms) to `offset`.
  void scrollToOffset(double offset, bool animated);
  bool isAnimating() const { return animation_.state() == QVariantAnimation::Running; }
  int paintCount() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct LaidRow {
    std::array<QStaticText, MarketColumns::kCount> texts;
  };
  void updateRange();
  void forgetLaid(int first, int last);
  // The whole text of the cell under `pos` where its column cuts it (a long
  // name, a quote time with its milliseconds), else empty.
  QString cutTextAt(QPoint pos);
  const LaidRow& laid(int row, const MarketRowCells& cells);
  void paintRow(QPainter& painter, const ThemeColors& colors, int row, double top, int hOffset);
  static QColor toneColor(const ThemeColors& colors, MarketRowCells::Tone tone);

  QuoteTableModel* model_;
  QuoteListInput input_;
  TextChangeAnimation* flash_;
  QScrollBar* horizontal_;
  QVariantAnimation animation_;
  QHash<int, LaidRow> laid_;
  QFont cellFont_, badgeFont_;
  int paints_ = 0;
};
