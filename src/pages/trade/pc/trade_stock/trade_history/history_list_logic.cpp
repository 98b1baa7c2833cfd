/*
 * Drives a history list from opening to export. Opening, a push and a query all end in load, which
 * asks whether the securities account is signed in and then gives the stored dates and text to the
 * subclass's send. The reply returns through post to rowsApplied, or to showFailure, which leaves
 * the old rows standing. Export works from the dates and text passed to it, not from the stored
 * ones.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_list_logic.h"

#include "services/bean/common/base_response.h"
#include "services/bean/trade/req_trade_export.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"

#include <QDebug>

HistoryListLogic::HistoryListLogic(TradeHistoryServices services) : services_(std::move(services)) {}

HistoryListLogic::~HistoryListLogic() = default;

bool HistoryListLogic::showsOperator() const { return services_.organUserType && services_.organUserType() == -1; }

void HistoryListLogic::onInit() {
  // A push dismisses only the loading indicator (never a dialog the user is
  // filling in), then reloads quietly with the stored dates and text.
  using SocketPushes::Push;
  // followsOrders is virtual, so the push is chosen here and not in the constructor, where the
  // subclass's answer could not be reached yet.
  stream_ = SocketPushes::on(this, followsOrders() ? Push::kOrderRefresh : Push::kPositionRefresh, bound([this] {
                               Seams::loadingOverlay().dismiss();
                               load(false);
                             }));
  // Set before the first load, because send takes its dates from state_.
  state_.startDate = state_.endDate = DateRange::text(DateRange::today());
  load(firstLoadWithLoading());
}

void HistoryListLogic::onClose() {
  beginClose();
  stream_.cancel();
}

void HistoryListLogic::query(const QString& text, const QString& startDate, const QString& endDate) {
  state_.searchText = text;
  state_.startDate = startDate;
  state_.endDate = endDate;
  load(true);
}

void HistoryListLogic::load(bool withLoading) {
  if (!services_.isStockLogin) return;
  services_.isStockLogin(this, bound([this, withLoading](bool signedIn) {
                           // state_ is read when the sign-in answer arrives, so a query made in
                           // the meantime is the one that gets sent.
                           if (signedIn) send(state_, withLoading);
                         }));
}

void HistoryListLogic::rowsApplied(qsizetype count, bool withLoading) {
  // Only a load with the indicator reports an empty result; a push that empties the list stays
  // silent.
  if (count == 0 && withLoading) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
  Q_EMIT rowsChanged();
}

void HistoryListLogic::showFailure(const BaseResponse& failure) {
  qInfo().noquote() << "History list" << exportPath() << "failed:" << failure.code << failure.msg;
  Seams::toast().toast(failure.msg);
}

QString HistoryListLogic::exportAddress(const QString& text, const QString& startDate, const QString& endDate) const {
  ReqTradeExport request;
  request.dateStart = startDate;
  request.dateEnd = endDate;
  request.codeOrName = text;
  // Without a userId service the request carries "0".
  request.userid = QString::number(services_.userId ? services_.userId() : 0);
  return QDUtils::exportWebAddress(exportPath(), request.toJson(), true);
}

QString HistoryListLogic::suggestedFileName(const QString& startDate, const QString& endDate) const {
  // Only the title and the dates: no outside text reaches the file name.
  QString name = Texts::tr(titleKey()) + u'_' + startDate + u'_' + endDate + QStringLiteral(".csv");
  // Path separators and colons become underscores, so a start date written 2026/01/02 enters the
  // name as 2026_01_02.
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c == u':') c = u'_';
  return name;
}

void HistoryListLogic::exportList(const QString& text, const QString& startDate, const QString& endDate) {
  if (!services_.savePath || !services_.download) return;
  askModal([&] { return services_.savePath(Texts::tr(QStringLiteral("导出")), suggestedFileName(startDate, endDate)); },
           [this, text, startDate, endDate](const std::optional<QString>& path) {
             // No path or an empty one ends the export without a message.
             if (path && !path->isEmpty()) saveExport(exportAddress(text, startDate, endDate), *path);
           });
}

void HistoryListLogic::saveExport(const QString& address, const QString& path) {
  // No value means success; an empty string is a failure without a text of its own, which gets the
  // general message.
  services_.download(this, address, path, bound([](const std::optional<QString>& failure) {
                       if (!failure) {
                         Seams::toast().toast(Texts::tr(QStringLiteral("导出成功")));
                       } else {
                         Seams::toast().toast(failure->isEmpty() ? Texts::tr(QStringLiteral("导出失败")) : *failure);
                       }
                     }));
}
