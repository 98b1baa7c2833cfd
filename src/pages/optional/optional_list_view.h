#pragma once

#include "pages/splash/splash_state.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class OptionalEmptyState;
class OptionalLogic;
class OptionalSideModel;
class OptionalSideRows;
class TextChangeAnimation;

// The watchlist's side list ("自选列表") that the stock detail and trade
// pages show beside their content: every entry in the watchlist's sort
// order, two-line 50-px rows with market, "持仓" and "池" badges, a header
// whose taps sort the watchlist, arrow keys, and the host's click callbacks.
// It reads the registered `OptionalLogic`; cursor and click timing are the
// watchlist's, shared with the page.
class OptionalListView final : public QWidget {
  Q_OBJECT
 public:
  using StockCallback = std::function<void(const StockRef& stock)>;

  // `width`: the column's width (the list takes it less a 1-px divider).
  // `onDoubleClick` empty: a double click does nothing.
  OptionalListView(int width, StockCallback onClick, StockCallback onDoubleClick = {}, QWidget* parent = nullptr,
                   OptionalLogic* logic = nullptr);

  OptionalSideRows* rows() const { return rows_; }
  OptionalSideModel* model() const { return model_; }
  TextChangeAnimation* flash() const { return flash_; }
  bool showsEmptyState() const;
  // The header cell under `x`: 0 name/code, 1 price, 2 change rate; -1 none.
  int headerCellAt(QPointF pos) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refreshEmptyState();
  void restyle();

  QPointer<OptionalLogic> logic_;
  OptionalSideModel* model_ = nullptr;
  TextChangeAnimation* flash_ = nullptr;
  OptionalSideRows* rows_ = nullptr;
  OptionalEmptyState* empty_ = nullptr;
};

// The rows of a side list, painted at 50 px; pointer and arrow keys go to
// the watchlist's controller and the host's callbacks.
class OptionalSideRows final : public QAbstractScrollArea {
  Q_OBJECT
 public:
  OptionalSideRows(OptionalLogic* logic, OptionalSideModel* model, TextChangeAnimation* flash,
                   OptionalListView::StockCallback onClick, OptionalListView::StockCallback onDoubleClick,
                   QWidget* parent = nullptr);

  int rowAt(double y) const;
  double rowTop(int row) const;
  // What the left part of a row at `top` shows and where: name and code as
  // shown (cut with an ellipsis where their room ends), the "持仓" badge's box
  // (empty when the entry is not held).
  struct LeftPart {
    QString name, code;
    QRectF nameBox, heldBox, codeBox;
  };
  LeftPart leftPart(int row, double top) const;
  // Scrolls (over 200 ms) so that `row` is fully visible.
  void scrollToRow(int row);
  int paintCount() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The whole name or code under `pos` where the row shows it cut, else empty.
  QString cutTextAt(QPoint pos) const;
  void updateRange();
  void paintRow(QPainter& painter, int row, double top);
  StockRef entry(int row) const;

  QPointer<OptionalLogic> logic_;
  OptionalSideModel* model_;
  TextChangeAnimation* flash_;
  OptionalListView::StockCallback onClick_, onDoubleClick_;
  QVariantAnimation animation_;
  QFont nameFont_, smallFont_, badgeFont_, numberFont_;
  int paints_ = 0;
};
