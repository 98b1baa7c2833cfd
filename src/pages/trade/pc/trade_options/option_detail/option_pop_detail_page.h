#pragma once

#include "pages/trade/pc/trade_options/option_detail/option_detail_services.h"
#include "services/bean/option/options_position_info.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class OptionDetailSheet;
class OptionPopDetailLogic;
class QLabel;
class RuvoButtonPage;

// The contract detail dialog ("合约详情", 360 wide): the contract's sheet and,
// for a contract waiting for its signed agreement (status 6), the upload
// section below it, outside the scrolling: the PDF icon, its caption and
// "取消" / "确定". Its controller lives while it is open: every opening starts
// without a file, and each way of closing unregisters it. A tap outside does
// not close it.
class OptionPopDetailPage final : public Dialog {
 public:
  static constexpr int kIconSize = 50;
  static constexpr int kButtonWidth = 80;

  // `detailType` 0 from the contract list, 1 from the terminated list.
  OptionPopDetailPage(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType = 0,
                      OptionDetailServices services = OptionDetailServices::real());
  ~OptionPopDetailPage() override;

  static OptionPopDetailPage* open(QWidget* window, const OptionsPositionInfo& record, qint64 status,
                                   int detailType = 0, OptionDetailServices services = OptionDetailServices::real());

  OptionPopDetailLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  OptionDetailSheet* sheet() const { return sheet_; }
  // The upload section's parts; null unless the status is 6.
  QWidget* uploadSection() const { return upload_; }
  QLabel* uploadIcon() const { return icon_; }
  QLabel* uploadCaption() const { return caption_; }
  RuvoButtonPage* cancelButton() const { return cancel_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }
  // The picture the icon shows now.
  QString iconPicture() const { return iconPicture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUpload(qint64 contractId);
  void refreshUpload();

  QPointer<OptionPopDetailLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  OptionDetailSheet* sheet_ = nullptr;
  QWidget* upload_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* caption_ = nullptr;
  RuvoButtonPage* cancel_ = nullptr;
  RuvoButtonPage* confirm_ = nullptr;
  QString iconPicture_;
};
