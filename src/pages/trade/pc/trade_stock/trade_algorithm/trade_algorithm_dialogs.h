#pragma once

#include "router/qd_logic.h"
#include "services/bean/trade/trade_algorithm_detail.h"
#include "widgets/dialog/dialog.h"

#include <memory>

#include <QList>

#include <functional>

class BaseDialogTitleBar;
class QLabel;
class RuvoButtonPage;

// The detail dialog's record and controller: nothing to hold, registered
// for the dialog's lifetime so that other screens can tell it is open.
struct TradeAlgorithmDetailState {};
class TradeAlgorithmDetailLogic : public QDLogic {
  Q_OBJECT
 public:
  TradeAlgorithmDetailLogic() : state_(std::make_unique<TradeAlgorithmDetailState>()) {}
  TradeAlgorithmDetailState* state() const { return state_.get(); }

 private:
  std::unique_ptr<TradeAlgorithmDetailState> state_;
};

// One algorithmic order in two columns of labelled values: modal, 600 wide,
// a tap outside does not close it. Its controller is registered while it is
// open and unregistered on every way it closes.
class TradeAlgorithmDetailPage final : public Dialog {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kColumnWidth = 300;
  static constexpr int kLabelWidth = 120;
  static constexpr int kRowGap = 20;

  TradeAlgorithmDetailPage(QWidget* window, const TradeAlgorithmDetail& order);
  ~TradeAlgorithmDetailPage() override;

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  // The value shown beside the label key `key`; nothing when there is no such row.
  QLabel* valueOf(const QString& key) const;
  QStringList labelKeys() const;
  // Unregisters the controller and closes (the close icon).
  void getCancelDetail();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  struct Row {
    QString key;
    QLabel* value;
  };
  QWidget* column(const QList<QPair<QString, QString>>& rows, const QHash<QString, QColor>& colors);
  void release();

  int owner_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  QList<Row> rows_;
};

// The two stop questions: modal, 350 wide, a tap outside does not close
// them; "关闭" closes, "确认" closes at once and then runs the confirm
// callback, once however often it is pressed.
class TradeAlgorithmStopDialog : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kButtonGap = 16;

  RuvoButtonPage* closeButton() const { return close_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }
  QLabel* message() const { return message_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }

 protected:
  TradeAlgorithmStopDialog(QWidget* window, const QString& titleKey, const QString& messageKey,
                           std::function<void()> onConfirm);

 private:
  BaseDialogTitleBar* titleBar_ = nullptr;
  QLabel* message_ = nullptr;
  RuvoButtonPage* close_ = nullptr;
  RuvoButtonPage* confirm_ = nullptr;
};

// "终止": stops placing new orders, keeps the placed ones.
class TradeAlgorithmOver final : public TradeAlgorithmStopDialog {
 public:
  TradeAlgorithmOver(QWidget* window, std::function<void()> onConfirm);
};

// "终止并撤单": stops and cancels the orders not yet filled.
class TradeOverAndRevocation final : public TradeAlgorithmStopDialog {
 public:
  TradeOverAndRevocation(QWidget* window, std::function<void()> onConfirm);
};
