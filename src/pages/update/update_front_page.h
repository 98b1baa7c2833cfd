#pragma once

#include "common/fixed_colors.h"
#include "pages/update/update_front_logic.h"
#include "pages/update/update_offer.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class CrossButton;
class DialogButton;
class QLabel;

// The update prompt: a fixed dark panel announcing a new version, with
// "立即更新" and, unless the update is forced, "不再提醒" and a close cross.
// Its texts are shown as written in every language. The backdrop ignores
// taps and Escape; a forced prompt is also left alone by the main window's
// F6 key.
class UpdateFrontPage final : public Dialog {
 public:
  static constexpr int kWidth = 334;
  static constexpr int kHeight = 323;
  static constexpr QRgb kBackground = FixedColors::kUpdateBackground;
  static constexpr int kHeaderHeight = 38;
  static constexpr QRgb kHeaderBackground = FixedColors::kUpdateHeader;
  static constexpr int kHeaderInsetH = 10;
  static constexpr int kHeaderInsetV = 7;
  static constexpr int kLogoSize = 24;
  static constexpr int kLogoGap = 5;
  static constexpr int kTitleFontSize = 16;
  static constexpr int kCloseSize = 18;
  static constexpr int kPictureTop = 35;
  static constexpr int kPictureSize = 100;
  static constexpr int kLineTop = 40;
  static constexpr QRgb kLineColor = FixedColors::kUpdateLine;
  static constexpr int kLineFontSize = 14;
  static constexpr int kButtonsTop = 30;
  static constexpr int kButtonSpacing = 16;
  static constexpr int kForcedInset = 127;
  static constexpr QRgb kLaterBackground = FixedColors::kUpdateLaterBackground;
  static constexpr QRgb kUpdateText = FixedColors::kUpdateText;
  static constexpr QRgb kAccent = FixedColors::kAccent;

  UpdateFrontPage(QWidget* window, const UpdateOffer& offer);

  // Builds the prompt over `window` and shows it.
  static UpdateFrontPage* presentOver(QWidget* window, const UpdateOffer& offer);

  bool force() const { return offer_.force; }
  UpdateFrontLogic* logic() const { return logic_; }
  QLabel* line() const { return line_; }
  CrossButton* closeButton() const { return close_; }
  DialogButton* laterButton() const { return later_; }
  DialogButton* updateButton() const { return update_; }

 private:
  QWidget* buildHeader();
  void addButtons();

  UpdateOffer offer_;
  QPointer<UpdateFrontLogic> logic_;
  QLabel* line_ = nullptr;
  CrossButton* close_ = nullptr;
  DialogButton* later_ = nullptr;
  DialogButton* update_ = nullptr;
};
