#pragma once

#include <QWidget>

class FrameCoalescer;
class MainLogic;
class MyAccountForPage;
class MyAccountLogic;
class MyOperationPage;
class MyRefreshPage;
class MyTitleShowPage;
struct MyAccountState;

// The account overview: header, user card, currency columns and action row.
// It keeps no figures: each refresh reads the main window's state again, the
// user parts on "UserAccount" and the figures on "UnitAsset", at most once a
// frame, changing only texts that changed.
class MyAccountPage final : public QWidget {
 public:
  // `logic`: a controller to register instead of the real one (tests).
  explicit MyAccountPage(QWidget* parent = nullptr, MyAccountLogic* logic = nullptr);

  MyAccountLogic* logic() const { return logic_; }
  MyRefreshPage* header() const { return header_; }
  MyAccountForPage* card() const { return card_; }
  MyTitleShowPage* columns() const { return columns_; }
  MyOperationPage* actions() const { return actions_; }
  FrameCoalescer* unitFrames() const { return unitFrames_; }

  // Both refreshes at once; answer how many texts changed.
  int refreshUser();
  int refreshUnits();
  // Colours and texts again after a theme or language switch.
  void restyle();

 private:
  void restyleSoon();

  MyAccountLogic* logic_;
  MainLogic* main_;
  MyRefreshPage* header_;
  MyAccountForPage* card_;
  MyTitleShowPage* columns_;
  MyOperationPage* actions_;
  FrameCoalescer* unitFrames_ = nullptr;
  bool restylePending_ = false;
};
