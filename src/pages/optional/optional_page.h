#pragma once

#include "pages/optional/optional_logic.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class MarketHeader;
class MarketListView;
class MarketStrip;
class OptionalEmptyState;
class OptionalTableModel;
class QDChooseMarketBtn;
class QScrollBar;
class TextChangeAnimation;

// Page 1 of the main window, the watchlist: four market tabs, the column
// header (a tap sorts), the rows of the shown tab and the horizontal strip,
// all scrolled sideways by one scrollbar; the empty state when the tab has
// no entries. It registers its controller; rows follow the controller's
// changes at most once per frame.
class OptionalPage : public QWidget {
  Q_OBJECT
 public:
  // `logic` null: a new controller with the real services.
  explicit OptionalPage(QWidget* parent = nullptr, OptionalLogic* logic = nullptr);

  // Null once the controller is gone (replaced in the registry).
  OptionalState* state() const { return logic_ ? logic_->state() : nullptr; }
  OptionalLogic* logic() const { return logic_; }
  MarketListView* list() const { return list_; }
  OptionalTableModel* model() const { return model_; }
  MarketHeader* header() const { return header_; }
  QScrollBar* horizontalBar() const { return horizontal_; }
  TextChangeAnimation* flash() const { return flash_; }
  const QList<QDChooseMarketBtn*>& tabs() const { return tabs_; }
  // Whether the empty state shows instead of the rows.
  bool showsEmptyState() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshTabs();
  void refreshColumns();
  void refreshEmptyState();
  void restyle();

  QPointer<OptionalLogic> logic_;
  QList<QDChooseMarketBtn*> tabs_;
  QScrollBar* horizontal_ = nullptr;
  MarketHeader* header_ = nullptr;
  MarketListView* list_ = nullptr;
  MarketStrip* strip_ = nullptr;
  OptionalEmptyState* empty_ = nullptr;
  OptionalTableModel* model_ = nullptr;
  TextChangeAnimation* flash_ = nullptr;
};
