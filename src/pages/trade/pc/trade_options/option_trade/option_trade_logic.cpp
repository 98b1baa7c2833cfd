/*
 * Runs a contract list: it sends the filters as a query, keeps the returned rows in the state and
 * applies quotes to them. The price index finds the rows of a quote, so it must be rebuilt
 * whenever the list is replaced. Results leave as signals, for the rows, the exercise request and
 * the detail record, while update announces filter changes.
 */
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"

#include "services/bean/common/base_response.h"
#include "services/bean/socket/ys_hq_info.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDebug>

ContractListLogic::ContractListLogic(qint64 otype, OptionServices services)
    : otype_(otype), services_(std::move(services)), state_(std::make_unique<OptionTradeState>()) {}

ContractListLogic::~ContractListLogic() = default;

void ContractListLogic::onInit() {
  // Quotes arrive inside the quote socket's read: look the code up, mark rows, nothing more.
  streamMarket_ = SocketPushes::onQuote(this, bound([this](const YsHqInfo& quote) { updateOptionPrice(quote); }));
  getOptionList();
}

void ContractListLogic::onClose() {
  beginClose();
  streamMarket_.cancel();
}

OrderedJsonMap ContractListLogic::queryBody() const {
  const OptionTradeState& s = *state_;
  return OrderedJsonMap{{QStringLiteral("codeOrName"), s.codeOrNameController.text()},
                        {QStringLiteral("contractno"), s.contractNoController.text()},
                        {QStringLiteral("status"), s.statusTypeList.value(s.statusIndex)},
                        {QStringLiteral("otype"), otype_}};
}

void ContractListLogic::getOptionList() {
  if (!services_.optionPositionList || isClosed()) return;
  services_.optionPositionList(this, queryBody(), bound([this](const RespOptionsPositionList& reply) {
                                 state_->positionList = reply.data;
                                 // The index must match the new list before rowsReplaced goes out,
                                 // or a later quote could mark the wrong rows. An empty reply
                                 // takes the same path, so the table is cleared as well as the
                                 // toast shown.
                                 index_.rebuild(state_->positionList);
                                 if (reply.data.isEmpty()) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
                                 Q_EMIT rowsReplaced();
                                 update();
                               }),
                               bound([](const BaseResponse& failure) {
                                 qInfo().noquote() << "Option contract list failed:" << failure.code << failure.msg;
                                 Seams::toast().toast(failure.msg);
                               }));
}

void ContractListLogic::updateOptionPrice(const YsHqInfo& quote) { applyPrice(quote.contractNo1, quote.qLastPrice); }

bool ContractListLogic::applyPrice(const QString& innerCode, double price) {
  // The prices are written into `positionList` itself, and rowPriced goes out with the row number
  // the index reports.
  return index_.apply(state_->positionList, innerCode, price, [this](int row) { Q_EMIT rowPriced(row); });
}

void ContractListLogic::resetCondition() {
  state_->contractNoController.clear();
  state_->codeOrNameController.clear();
  state_->statusIndex = 0;
  update();
  // Comes after the clearing because queryBody reads the filters at the moment of the call.
  getOptionList();
}

void ContractListLogic::selectStatusType(int index) {
  // Both status lists have five entries, so an index accepted here also fits the query's list.
  if (index < 0 || index >= state_->statusList.size()) return;
  state_->statusIndex = index;
  update();
}

void ContractListLogic::exciseOrder(const OptionsPositionInfo& contract) {
  if (!services_.isFrozen) return;
  // The contract is captured by copy: the caller's reference may point into `positionList`, which
  // a query can replace before the answer comes.
  services_.isFrozen(this, bound([this, contract](bool frozen) {
                       if (frozen) {
                         if (services_.showFreezeTips) services_.showFreezeTips();
                         return;
                       }
                       Q_EMIT exerciseRequested(contract);
                     }));
}

void ContractListLogic::optionDetail(qint64 id) {
  if (!services_.optionsDetail) return;
  services_.optionsDetail(this, QString::number(id), bound([this](const OptionsPositionInfo& record) {
                            Q_EMIT detailReady(record, record.statusOr2());
                          }));
}
