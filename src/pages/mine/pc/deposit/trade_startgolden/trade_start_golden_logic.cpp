/*
 * Runs the offline deposit from the card list to the order. Starting loads the bound cards and
 * listens for the card tapped in the drop-down; each input then changes the shared state and asks
 * the page to update. A picked picture is checked locally and uploaded at once, and only the id in
 * the reply goes into the order. Submitting checks the form, sends one order at a time and, on
 * success, stops the controller and closes the dialog.
 */
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"

#include "pages/common/outcome_send.h"
#include "pages/mine/pc/money/money_currency.h"
#include "services/api/bank_card_api.h"
#include "services/api/golden_with_drop_api.h"
#include "services/bean/funds/req_bank_list.h"
#include "services/bean/funds/req_mine_start_golden.h"
#include "utils/common/file_signature.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/file_dialog.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QFileInfo>

namespace {

void refuseWithKey(const char* key) { Seams::toast().toast(Texts::tr(QString::fromUtf8(key))); }

}  // namespace

QString TradeStartGoldenLogic::pictureFilter() {
  // Patterns inside a named filter are separated by spaces.
  return Texts::tr(QStringLiteral("图片")) + QStringLiteral(" (*.bmp *.gif *.jpeg *.jpg *.png)");
}

TradeStartGoldenLogic::TradeStartGoldenLogic() : state_(std::make_unique<TradeStartGoldenState>()) {}

TradeStartGoldenLogic::~TradeStartGoldenLogic() { streamStartGolden_.cancel(); }

void TradeStartGoldenLogic::onInit() {
  getQueryUserBank();
  streamStartGolden_ =
      EventBus::instance().on<EventStartGoldenResult>(this, bound([this](const EventStartGoldenResult& e) {
                                                        // An event without a card changes nothing.
                                                        if (e.card) chooseCard(*e.card);
                                                      }));
}

void TradeStartGoldenLogic::onClose() { streamStartGolden_.cancel(); }

void TradeStartGoldenLogic::getQueryUserBank() {
  BankCardApi::getBankCardList(this, ReqBankList{QStringLiteral("1")}, bound([this](const QJsonValue& data) {
                                 const std::optional<QList<BankListModel>> cards = BankListModel::listWithTails(data);
                                 // Without a usable list the state stays as it was, with no card
                                 // preselected, and submitting is then refused for want of a card.
                                 // Otherwise the first card is the default.
                                 if (!cards || cards->isEmpty()) return;
                                 state_->cardList = *cards;
                                 state_->selectCard = state_->cardList.constFirst();
                                 update();
                               }),
                               bound([](const BaseResponse& failure) { Seams::toast().toast(failure.msg); }));
}

QString TradeStartGoldenLogic::cardText(const BankListModel& card) {
  return card.bankName + QStringLiteral("  ") + Texts::tr(QStringLiteral("尾号")) + card.cardTail;
}

// Takes the tapped choice and returns nothing, whatever its name suggests. 0 stands for no choice
// and is refused at submit.
void TradeStartGoldenLogic::getRadioButton(int value) {
  state_->startCurrency = value;
  update();
}

void TradeStartGoldenLogic::getAccountButton(int value) {
  state_->accountCurrency = value;
  update();
}

void TradeStartGoldenLogic::moneyChanged(const QString& text) {
  // A cleared field stays empty and is not formatted, so the submit check can still see that no
  // amount was entered.
  state_->amountText = text.isEmpty() ? text : QDUtils::formatMoney(text);
  update();
}

void TradeStartGoldenLogic::chooseCard(const BankListModel& card) {
  state_->selectCard = card;
  Q_EMIT cardChosen();
  update();
}

void TradeStartGoldenLogic::getBankInfo(std::function<void(const QString& html)> show) {
  // One request at a time: more clicks on the link are ignored until a reply or a failure clears
  // the flag, so the account is not opened twice.
  if (bankInfoRunning_) return;
  bankInfoRunning_ = true;
  GoldenWithDropApi::getGoldenBankInfo(this, bound([this, show = std::move(show)](const BaseResponse& reply) {
                                         bankInfoRunning_ = false;
                                         if (show) show(reply.data.toString());
                                       }),
                                       bound([this](const BaseResponse& failure) {
                                         bankInfoRunning_ = false;
                                         Seams::toast().toast(failure.msg);
                                       }));
}

// Any index but 0 means the second picture, so callers that write check the range first.
QString& TradeStartGoldenLogic::image(int box) { return box == 0 ? state_->img : state_->imgTwo; }

const QString& TradeStartGoldenLogic::imageOf(int box) const { return box == 0 ? state_->img : state_->imgTwo; }

std::optional<QString>& TradeStartGoldenLogic::objectIdSlot(int box) {
  return box == 0 ? state_->objectId : state_->objectIdTwo;
}

const std::optional<QString>& TradeStartGoldenLogic::objectIdOf(int box) const {
  return box == 0 ? state_->objectId : state_->objectIdTwo;
}

void TradeStartGoldenLogic::showUploadPicture(int box) {
  if (box < 0 || box >= kBoxes) return;
  askModal([] { return Seams::fileDialog().open(Texts::tr(QStringLiteral("上传凭证")), pictureFilter()); },
           [this, box](const std::optional<QString>& path) {
             // A cancelled file dialog gives no path, and the box keeps the picture it had.
             if (path && !path->isEmpty()) getUploadPicture(box, *path);
             update();
           });
}

// Returns the text to show, or nothing when the file may be uploaded. The cheap checks of file and
// size come first, before anything is read from the file.
std::optional<QString> TradeStartGoldenLogic::refusalOf(const QString& path) {
  const QFileInfo info(path);
  const QString notPicture = Texts::tr(QStringLiteral("请选择图片文件"));
  if (!info.isFile() || !info.isReadable()) return notPicture;
  if (info.size() > kMaxPictureBytes) return Texts::tr(QStringLiteral("凭证图片不能超过10MB"));
  // The first bytes decide, whatever the name says.
  const std::optional<QByteArray> head = FileSignature::readHead(path);
  if (!head || !FileSignature::isPicture(FileSignature::of(*head))) return notPicture;
  return std::nullopt;
}

void TradeStartGoldenLogic::getUploadPicture(int box, const QString& path) {
  if (box < 0 || box >= kBoxes) return;
  // A refused file leaves the box untouched: an earlier picture and its id stay.
  if (const std::optional<QString> refusal = refusalOf(path)) {
    Seams::toast().toast(*refusal);
    return;
  }
  // Each upload gets its own number. If picture A takes 7 and B then replaces it with 8, A's late
  // reply finds 8 in the slot and is dropped, so it can neither store its id for B nor empty the
  // box.
  const quint64 token = ++nextToken_;
  uploadToken_[box] = token;
  image(box) = path;
  // The old id goes as soon as the new picture is shown; otherwise an order sent during the upload
  // would carry the previous receipt.
  objectIdSlot(box).reset();
  update();
  // A reply counts only while its picture is still the one in the box.
  const auto current = [this, box, token] { return uploadToken_[box] == token; };
  GoldenWithDropApi::getUploadPicture(this, path, bound([this, box, current](const RespUploadPicture& stored) {
                                        if (!current()) return;
                                        // A reply without an id is treated as a failure: the order
                                        // could not refer to the picture, so the box is emptied.
                                        if (stored.objectId.isEmpty()) {
                                          Seams::toast().toast(BaseResponse::failure().msg);
                                          showCancelPicture(box);
                                          return;
                                        }
                                        objectIdSlot(box) = stored.objectId;
                                        update();
                                      }),
                                      bound([this, box, current](const BaseResponse& failure) {
                                        if (!current()) return;
                                        Seams::toast().toast(failure.msg);
                                        showCancelPicture(box);
                                      }));
}

void TradeStartGoldenLogic::showCancelPicture(int box) {
  if (box < 0 || box >= kBoxes) return;
  // Resetting the number makes a running upload's reply fail its check, so a removed picture's id
  // cannot come back.
  uploadToken_[box] = 0;
  image(box).clear();
  objectIdSlot(box).reset();
  update();
}

// Builds the order from the state alone. "1,234.50" is sent as "1234.50", and two ids as
// "id1,id2"; if only the second box has one, it stands alone with no leading comma. Without a card
// the bank id is 0, which the submit check keeps from being sent.
ReqMineStartGolden TradeStartGoldenLogic::request() const {
  ReqMineStartGolden body;
  body.bankid = state_->selectCard ? state_->selectCard->id : 0;
  body.cyn = state_->startCurrency;
  body.money = QString(state_->amountText).remove(QLatin1Char(','));
  QStringList ids;
  for (const std::optional<QString>& id : {state_->objectId, state_->objectIdTwo})
    if (id) ids << *id;
  body.files = ids.join(QLatin1Char(','));
  body.targetCurrency = MoneyCurrency::codeOf(state_->accountCurrency);
  return body;
}

// The first check that fails shows its message and ends the attempt, so the user sees one message
// at a time.
void TradeStartGoldenLogic::tradeStartGolden(std::function<void()> close) {
  if (sending_) return;
  if (state_->startCurrency == 0) return refuseWithKey("请选择入金币种!");
  if (state_->accountCurrency == 0) return refuseWithKey("请选择到账币种!");
  // Taken once, before sending, so the order is exactly what was checked, even if the form is
  // edited while the reply is awaited.
  const ReqMineStartGolden body = request();
  if (body.money.isEmpty()) return refuseWithKey("请输入入金金额!");
  // The filter lets through digits and one point only, "0." and "0.00" included.
  if (body.money.toDouble() == 0) return refuseWithKey("入金金额需大于0!");
  // Pictures count by their stored id, so a box whose upload is still running does not satisfy
  // this check.
  if (!state_->objectId && !state_->objectIdTwo) return refuseWithKey("请上传至少一张凭证!");
  if (!state_->selectCard) return refuseWithKey("请选择银行卡");

  // Set before the send, so a second click returns at the top; the update also disables the
  // button.
  sending_ = true;
  update();
  // Gets the reset as a callback, so that the form can be submitted again when an order ends
  // without success.
  const OutcomeSend outcome(this, RecordPlace::kDeposits, [this] {
    sending_ = false;
    update();
  });
  outcome.send([this, body, close = std::move(close), outcome](OutcomeSend::Unanswered unknown) {
    // On success the flag is cleared and the message shown before the close, because `close` may
    // end the dialog that owns this controller.
    GoldenWithDropApi::getStartGolden(this, body, bound([this, close](const BaseResponse&) {
                                        sending_ = false;
                                        Seams::toast().toast(Texts::tr(QStringLiteral("提交成功")));
                                        showStartGoldenCancel(close);
                                      }),
                                      outcome.refused(), std::move(unknown));
  });
}

void TradeStartGoldenLogic::showStartGoldenCancel(const std::function<void()>& close) {
  // A second call does nothing and does not run `close` again, for example when the dialog was
  // closed by hand before.
  if (isClosed()) return;
  // The subscription ends and the close begins before the callback runs, so a card event can no
  // longer reach a dialog that is closing.
  streamStartGolden_.cancel();
  beginClose();
  if (close) close();
}
