#pragma once

#include "mine_rest_fixture.h"

#include "pages/main/main_logic.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The mine page's views against the in-process broker, under a main-window
// controller that loads nothing by itself (tests fill its state).
class MineViewFixture : public MineRestFixture {
 protected:
  class QuietMainLogic : public MainLogic {
   public:
    using MainLogic::MainLogic;
    void onInit() override {}
  };

  void SetUp() override {
    MineRestFixture::SetUp();
    for (const char* path : {"FinanceAppAPI/charge/queryUserCashFlow", "FinanceAppAPI/charge/queryUserTransfer",
                             "FinanceAppAPI/trade/queryTradeSxf", "FinanceAppAPI/trade/queryTradeYk",
                             "FinanceAppAPI/charge/queryCashFlowEquity"})
      answer(QString::fromLatin1(path), QJsonArray());
    main = ControllerRegistry::put<MainLogic>(new QuietMainLogic(new MainState(), MainSockets{}, MainDialogs{}));
    state = main->state();
    window = std::make_unique<QWidget>();
    window->resize(1400, 900);
  }

  void TearDown() override {
    window.reset();
    MineRestFixture::TearDown();
  }

  // Moves to the next frame tick, where coalesced refreshes run.
  void nextFrame() {
    clock.advance(16);
    drainEvents();
  }

  // Renders `widget` for a look; PNGs land in the test's temporary folder.
  static void render(QWidget* widget, const QString& name) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    widget->render(&image);
    image.save(QDir::temp().filePath(QStringLiteral("mine-") + name + QStringLiteral(".png")));
  }

  MainLogic* main = nullptr;
  MainState* state = nullptr;
  std::unique_ptr<QWidget> window;
};
