#pragma once

#include "pages/market/market_logic.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FrameCoalescer;
class MarketHeader;
class MarketListModel;
class MarketListView;
class MarketStrip;
class QDChooseMarketBtn;
class QScrollBar;
class TextChangeAnimation;

// Page 0 of the main window, the market quote list: the market buttons, the
// column header, the rows and the horizontal strip, all scrolled sideways by
// one scrollbar. It registers its controller; the rows follow the
// controller's changes at most once per frame.
class MarketPage : public QWidget {
  Q_OBJECT
 public:
  // `logic` null: a new controller with the real services.
  explicit MarketPage(QWidget* parent = nullptr, MarketLogic* logic = nullptr);

  // Null once the controller is gone (replaced in the registry).
  MarketState* state() const { return logic_ ? logic_->state() : nullptr; }
  MarketLogic* logic() const { return logic_; }
  MarketListView* list() const { return list_; }
  MarketListModel* model() const { return model_; }
  MarketHeader* header() const { return header_; }
  QScrollBar* horizontalBar() const { return horizontal_; }
  TextChangeAnimation* flash() const { return flash_; }
  FrameCoalescer* frames() const { return frames_; }
  const QList<QDChooseMarketBtn*>& buttons() const { return buttons_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildButtons();
  void refreshButtons();
  void refreshColumns();
  void restyle();
  void openDropDown(int index);

  QPointer<MarketLogic> logic_;
  QList<QDChooseMarketBtn*> buttons_;
  QScrollBar* horizontal_ = nullptr;
  MarketHeader* header_ = nullptr;
  MarketListView* list_ = nullptr;
  MarketStrip* strip_ = nullptr;
  MarketListModel* model_ = nullptr;
  TextChangeAnimation* flash_ = nullptr;
  FrameCoalescer* frames_ = nullptr;
};
