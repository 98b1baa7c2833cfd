#pragma once

#include "services/bean/option/options_position_info.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class OptionDetailSheet;
class ReceiptPopDetailLogic;

// The receipt detail dialog ("详情", 360 wide): the receipt's sheet with its
// exercise review and records, laid out as the contract detail but without
// an upload section; a receipt waiting for its agreement (status 6) still
// gets the taller dialog. A tap outside does not close it.
class ReceiptPopDetailPage final : public Dialog {
 public:
  ReceiptPopDetailPage(QWidget* window, const OptionsPositionInfo& record, qint64 status);
  ~ReceiptPopDetailPage() override;

  static ReceiptPopDetailPage* open(QWidget* window, const OptionsPositionInfo& record, qint64 status);

  ReceiptPopDetailLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  OptionDetailSheet* sheet() const { return sheet_; }

 private:
  QPointer<ReceiptPopDetailLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  OptionDetailSheet* sheet_ = nullptr;
};
