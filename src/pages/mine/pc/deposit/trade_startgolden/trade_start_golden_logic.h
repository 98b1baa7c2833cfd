#pragma once

#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <array>
#include <functional>
#include <memory>

struct ReqMineStartGolden;

// Controller of the offline deposit: the bound cards, the two currencies,
// the amount, the receipt pictures (checked here, uploaded at once) and the
// notice. Owned by its dialog, so every opening starts empty.
//
// What is shown is what is sent: each pick gives its box a new upload token
// and clears the box's id; only the reply of the box's latest upload may set
// the id, and a failed upload empties the box.
class TradeStartGoldenLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
  static constexpr int kBoxes = 2;
  // The file dialog's named filter of the pictures a receipt may be.
  static QString pictureFilter();

  TradeStartGoldenLogic();
  ~TradeStartGoldenLogic() override;

  // Asks for the cards and listens for the card choice.
  void onInit() override;
  void onClose() override;

  TradeStartGoldenState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }

  void getRadioButton(int value);
  void getAccountButton(int value);
  void moneyChanged(const QString& text);
  void chooseCard(const BankListModel& card);

  // The receiving account's HTML, handed to `show` on success.
  void getBankInfo(std::function<void(const QString& html)> show);

  // Box 0 or 1: pick a file and upload it; upload a given file; remove.
  void showUploadPicture(int box);
  void getUploadPicture(int box, const QString& path);
  void showCancelPicture(int box);
  // The local path and the id of a box.
  const QString& imageOf(int box) const;
  const std::optional<QString>& objectIdOf(int box) const;

  // "提交": the checks in order, then the notice; `close` runs after success.
  void tradeStartGolden(std::function<void()> close);
  // The title bar's close: the controller stops, then `close` runs.
  void showStartGoldenCancel(const std::function<void()>& close);

  // The card's field and row text: "bankName  尾号tail".
  static QString cardText(const BankListModel& card);
  // The notice of the current inputs (no checks).
  ReqMineStartGolden request() const;

 Q_SIGNALS:
  // The card drop-down should close: a card was chosen.
  void cardChosen();

 private:
  void getQueryUserBank();
  QString& image(int box);
  std::optional<QString>& objectIdSlot(int box);
  // The refusal text of a file that may not be uploaded, or nothing.
  static std::optional<QString> refusalOf(const QString& path);

  std::unique_ptr<TradeStartGoldenState> state_;
  EventSubscription streamStartGolden_;
  std::array<quint64, kBoxes> uploadToken_{};
  quint64 nextToken_ = 0;
  bool sending_ = false;
  bool bankInfoRunning_ = false;
};
