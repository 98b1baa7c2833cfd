#pragma once

#include "widgets/dialog/dialog.h"

class GoldenTile;
class QDTradeGoldenLogic;
class QLabel;

// "入金": the deposit chooser, 360 × 320 whatever it offers. The online tile
// (while the customer offers online deposits) above "发起入金", and the note
// pointing to the capital flow. A tile closes the chooser, then opens its
// dialog over the same window. Owns its controller; a tap outside does nothing.
class QDTradeGoldenPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 320;
  static constexpr int kTileTop = 20;
  static constexpr int kTileGap = 12;
  static constexpr int kNoteGap = 20;
  static constexpr int kNotePx = 12;

  // `logic` (taken over) replaces the default one.
  explicit QDTradeGoldenPage(QWidget* window, QDTradeGoldenLogic* logic = nullptr);

  QDTradeGoldenLogic* logic() const { return logic_; }
  // Null while the customer offers no online deposit.
  GoldenTile* onlineTile() const { return online_; }
  GoldenTile* offlineTile() const { return offline_; }
  QLabel* note() const { return note_; }

 private:
  QDTradeGoldenLogic* logic_;
  GoldenTile* online_ = nullptr;
  GoldenTile* offline_;
  QLabel* note_;
};
