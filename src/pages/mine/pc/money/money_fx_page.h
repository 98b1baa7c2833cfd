#pragma once

#include "pages/mine/pc/money/money_cents.h"
#include "widgets/dialog/dialog.h"

#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

// The penalty-interest confirmation of a withdrawal or a transfer: the
// intro, five rows (current amount C, applied amount A, penalty r × A, net
// A − r × A, remaining C − A, each with two decimals and the currency), the
// estimate note, the question, "取消" and "提交申请". Its close button and
// "取消" close only it; a success closes it and then runs `afterSuccess`.
class MoneyFxPage : public Dialog {
 public:
  struct Look {
    QString title;
    QString intro;
    QStringList labels;  // five
    QString question;
    int width = 360;
    int buttonGap = 16;
  };
  // Sends the request with `context` as its owner, then calls `done` with
  // the failure's message (nothing: success; an empty message: the customer
  // was told already, or chose not to send).
  using Send = std::function<void(QObject* context, std::function<void(const std::optional<QString>& failure)> done)>;

  MoneyFxPage(QWidget* window, Look look, const QStringList& values, Send send, std::function<void()> afterSuccess);

  // The five values as shown.
  static QStringList values(double current, MoneyCents amount, double rate, const QString& currency);

  const QList<QLabel*>& valueLabels() const { return values_; }
  QPushButton* submitButton() const { return submit_; }

 private:
  void submit();

  Send send_;
  std::function<void()> afterSuccess_;
  QList<QLabel*> values_;
  QPushButton* submit_;
  bool sending_ = false;
};
