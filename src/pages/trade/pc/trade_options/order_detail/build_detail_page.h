#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "services/bean/option/underlying_detail.h"
#include "widgets/dialog/dialog.h"

#include <QList>
#include <QPair>
#include <QPointer>

class BaseDialogTitleBar;
class BuildDetailLogic;
class QLabel;
class RuvoButtonPage;

// The order detail ("详情"): the order's terms, amounts and state in rows of
// label and value, and "修改" on a changeable order, which closes the detail
// and opens the modification dialog. Its controller lives while it is open.
// A tap outside does not close it.
class BuildDetailPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kRowHeight = 30;
  static constexpr int kLeading = 40;
  static constexpr int kFontSize = 14;

  BuildDetailPage(QWidget* window, const UnderlyingDetail& detail,
                  OptionOrderServices services = OptionOrderServices::real());
  ~BuildDetailPage() override;

  // Opens the detail over `window` and asks an exercise order's contract.
  static BuildDetailPage* open(QWidget* window, const UnderlyingDetail& detail,
                               OptionOrderServices services = OptionOrderServices::real());

  BuildDetailLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  RuvoButtonPage* modifyButton() const { return modify_; }
  // The row labels shown (text-table keys), in order, and a row's value.
  QStringList labels() const;
  QString valueOf(const QString& labelKey) const;

 private:
  void addRow(const QString& labelKey, const QString& value);

  OptionOrderServices services_;
  QPointer<BuildDetailLogic> logic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  RuvoButtonPage* modify_ = nullptr;
  QList<QPair<QString, QLabel*>> rows_;
};
