#pragma once

#include "router/qd_logic.h"

#include <functional>

// Controller of the deposit chooser: which tiles it offers and the order of
// a tile's two steps. Owned by its dialog.
class QDTradeGoldenLogic : public QDLogic {
  Q_OBJECT
 public:
  using Step = std::function<void()>;

  // `showOnline` replaces the customer's switch (the gallery shows both).
  explicit QDTradeGoldenLogic(std::function<bool()> showOnline = {});

  // The online tile shows only while the customer offers online deposits.
  bool showOnlineDeposit() const;

  // The title bar's close: the controller stops, then `close` closes the chooser.
  void getGoldenCancel(const Step& close);
  // A tile: the chooser closes first, then `open` opens the tile's dialog,
  // so that only one of them is ever up.
  void showStartGolden(const Step& close, const Step& open);
  void showStartGolden2(const Step& close, const Step& open);

 private:
  std::function<bool()> showOnline_;
};
