#pragma once

#include "pages/main/main_logic.h"

#include <QSize>
#include <QWidget>

#include <array>
#include <functional>

class FrameCoalescer;
class IndexBar;
class NavigationRail;
class PageScrollArea;
class QDClickImageAndTitleBtn;
class QScrollArea;
class QStackedWidget;
class StockSearch;
class WindowButtons;

// The main window's content: title bar, navigation rail, the six kept-alive
// pages (built one a frame after the window opened, the one shown first) and
// the bottom bar (index bar, order button, network indicator).
// It registers the controller and redraws its parts on the controller's
// rebuild groups, at most once per frame each.
class MainPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBottomBarHeight = 30;
  static constexpr int kLine = 1;
  static constexpr int kOrderMinWidth = 96;
  static constexpr int kButtonGap = 6;
  static constexpr int kButtonTitlePx = 14;
  static constexpr int kFocusBandBottom = 35;
  // The smallest window the pages are laid out for; in a smaller one the
  // page's body scrolls, and the frame around it stays.
  static constexpr QSize kSmallestLaidOut{1024, 700};

  // Builds page `index` (MainState::Page) under `parent` in place of the real
  // one (the gallery's pages with data and without network); null: the real one.
  using PageMaker = std::function<QWidget*(int index, QWidget* parent)>;

  // `logic`: the controller to register (tests); none builds the real one.
  // `pages`: what builds the pages instead of their real constructors.
  explicit MainPage(QWidget* parent = nullptr, MainLogic* logic = nullptr, PageMaker pages = {});
  ~MainPage() override;

  MainState* state() const { return state_; }
  MainLogic* logic() const { return logic_; }
  WindowButtons* titleBar() const { return titleBar_; }
  StockSearch* search() const { return search_; }
  NavigationRail* rail() const { return rail_; }
  // One scroll area a page (MainState::Page), holding that page.
  QStackedWidget* pages() const { return pages_; }
  // What scrolls the page shown, in a window too small for it.
  QScrollArea* bodyScroll() const;
  // The page of that number (MainState::Page), built now if it was not yet.
  QWidget* page(int index);
  // The page of that number as it stands: a blank one until it is built.
  QWidget* pageAsBuilt(int index) const;
  IndexBar* indexBar() const { return indexBar_; }
  QDClickImageAndTitleBtn* orderButton() const { return order_; }
  QDClickImageAndTitleBtn* networkIndicator() const { return network_; }
  FrameCoalescer* indexBarFrames() const { return indexFrames_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* line(Qt::Orientation orientation);
  void rebuildButtons();
  void rebuildNetwork();
  void restyleSoon();
  void restyle();
  QWidget* makePage(int index, QWidget* parent);
  // A page comes to show: it is built at once, with the pages it needs.
  void pageShown(int index);
  void buildNextPageLater();

  static constexpr int kPageCount = 6;

  PageMaker pageMaker_;
  MainLogic* logic_ = nullptr;
  MainState* state_ = nullptr;
  StockSearch* search_ = nullptr;
  WindowButtons* titleBar_ = nullptr;
  NavigationRail* rail_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<PageScrollArea*, kPageCount> scrolls_{};
  IndexBar* indexBar_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  QDClickImageAndTitleBtn* order_ = nullptr;
  QDClickImageAndTitleBtn* network_ = nullptr;
  FrameCoalescer* indexFrames_ = nullptr;
  int owner_ = 0;  // the route the pages are built for
  std::array<bool, kPageCount> built_{};
  bool buildPending_ = false;
  bool focusFilterInstalled_ = false;
  bool restylePending_ = false;
};
