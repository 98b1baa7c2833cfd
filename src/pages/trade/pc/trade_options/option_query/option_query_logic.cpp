/*
 * Runs the filters, queries and actions of the inquiry list on one OptionQueryState. A query
 * replaces the shared rows in inquiryList, while expanding or refreshing changes a row in place; a
 * signal then says what changed. Asking again, ordering and importing first pass through
 * unlessFrozen and continue only in its reply. onInit subscribes to inquiry events and sends the
 * first query, and onClose cancels the subscription.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"

#include "pages/common/outcome_book.h"
#include "services/bean/common/base_response.h"
#include "utils/eventbus/trade_changes.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// Seconds back from today of each time filter.
constexpr qint64 kTimeSpans[] = {0, 259200, 604800, 2592000};

}  // namespace

// Sets the dates at once, since load sends startDate and endDate as they stand and needs a range
// before a filter is chosen.
OptionQueryLogic::OptionQueryLogic(OptionServices services)
    : services_(std::move(services)), state_(std::make_unique<OptionQueryState>()) {
  getStartAndEndTime();
}

OptionQueryLogic::~OptionQueryLogic() = default;

// A query started by the event runs without the loading overlay but is not quiet: an empty list or
// a failure still shows its toast.
void OptionQueryLogic::onInit() {
  querySubscription_ =
      TradeChanges::on(this, TradeChanges::Signal::kSuccessInquiryOption, bound([this] { getData(false); }));
  getData();
}

void OptionQueryLogic::onClose() {
  beginClose();
  querySubscription_.cancel();
}

QString OptionQueryLogic::dateString(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd")); }

// The index is clamped to the four entries of kTimeSpans. Index 2 means 604800 seconds, or seven
// days: on 2026-12-31 the range starts at 2026-12-24. Index 0 gives today for both ends.
void OptionQueryLogic::getStartAndEndTime() {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs());
  const qint64 span = kTimeSpans[qBound(0, state_->timeIndex, 3)];
  state_->endDate = dateString(now);
  state_->startDate = dateString(now.addSecs(-span));
}

void OptionQueryLogic::showFailure(const BaseResponse& failure) {
  qInfo().noquote() << "Inquiry list failed:" << failure.code << failure.msg;
  Seams::toast().toast(failure.msg);
}

void OptionQueryLogic::getData(bool loading) { load(loading, false); }

void OptionQueryLogic::reloadQuietly() { load(false, true); }

// `loading` is handed on to the service, while `quiet` holds back the toasts for an empty list and
// for a failure. The status goes out as its index in statusList, so the order of that list decides
// what is asked for.
void OptionQueryLogic::load(bool loading, bool quiet) {
  ReqSearchInquiryList request;
  request.startTime = state_->startDate;
  request.endTime = state_->endDate;
  request.status = QString::number(state_->statusIndex);
  request.codeOrName = state_->codeOrNameController.text();
  // Made before the request leaves and copied into both callbacks. It hears of success only after
  // the new rows were announced.
  const OutcomeRead read(RecordPlace::kEnquiries);
  services_.searchInquiryList(this, request, bound([this, quiet, read](const RespInquiryList& reply) {
                                // Every record becomes a new shared row, so a row still held from
                                // an earlier query is no longer part of the list.
                                QList<InquiryRow> rows;
                                rows.reserve(reply.data.size());
                                for (const InquiryInfo& inquiry : reply.data)
                                  rows << std::make_shared<InquiryInfo>(inquiry);
                                state_->inquiryList = rows;
                                // An empty reply is still announced below, so that the view drops
                                // its old rows.
                                if (rows.isEmpty() && !quiet)
                                  Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
                                Q_EMIT rowsReplaced();
                                read.succeeded();
                              }),
                              bound([this, quiet, read](const BaseResponse& failure) {
                                if (!quiet) showFailure(failure);
                                read.failed(this);
                              }),
                              loading);
}

// The callback keeps the row alive until the reply. If the list was replaced meanwhile, the items
// go to the old row and the model ignores the signal. A failure leaves the former items in place.
// The row must not be null; both callers check that.
void OptionQueryLogic::loadItems(const InquiryRow& inquiry) {
  services_.inquiryItems(this, inquiry->uids, bound([this, inquiry](const RespInquiryList& reply) {
                           inquiry->quoteItems = reply.data;
                           Q_EMIT itemsChanged(inquiry);
                         }),
                         bound([this](const BaseResponse& failure) { showFailure(failure); }));
}

// The row is announced before its items are asked for, so the arrow turns without waiting for the
// reply.
void OptionQueryLogic::chooseExpand(const InquiryRow& inquiry) {
  if (!inquiry) return;
  inquiry->isExpand = !inquiry->isExpand;
  Q_EMIT rowChanged(inquiry);
  // Folding keeps the items; every expansion loads them again.
  if (inquiry->isExpand) loadItems(inquiry);
}

// Asks by id and copies only the status, its text and the reply date into the existing row, so its
// expanded state and its identity in the model stay. An empty reply changes nothing.
void OptionQueryLogic::reloadOneData(const InquiryRow& inquiry) {
  if (!inquiry) return;
  ReqSearchInquiryList request;
  request.id = inquiry->id;
  services_.searchInquiryList(this, request, bound([this, inquiry](const RespInquiryList& reply) {
                                if (reply.data.isEmpty()) return;
                                const InquiryInfo& fresh = reply.data.first();
                                inquiry->status = fresh.status;
                                inquiry->statusStr = fresh.statusStr;
                                inquiry->replyDate = fresh.replyDate;
                                Q_EMIT rowChanged(inquiry);
                              }),
                              bound([this](const BaseResponse& failure) { showFailure(failure); }), false);
  // Sent without waiting for the reply above, so the two answers may come in either order.
  loadItems(inquiry);
}

// The step may run after the caller has returned, so it has to own what it uses; reEnquiry and
// order therefore capture copies of their records.
void OptionQueryLogic::unlessFrozen(std::function<void()> step) {
  services_.isFrozen(this, bound([this, step = std::move(step)](bool frozen) {
                       if (frozen) {
                         if (services_.showFreezeTips) services_.showFreezeTips();
                         return;
                       }
                       step();
                     }));
}

void OptionQueryLogic::reEnquiry(const InquiryRow& inquiry) {
  if (!inquiry) return;
  unlessFrozen([this, copy = *inquiry] {
    if (services_.reEnquiry) services_.reEnquiry(copy);
  });
}

void OptionQueryLogic::order(const InquiryInfo& item) {
  unlessFrozen([this, item] { Q_EMIT orderRequested(item); });
}

void OptionQueryLogic::selectStatus(int index) {
  if (index < 0 || index >= state_->statusList.size()) return;
  state_->statusIndex = index;
  update();
}

// The dates are worked out before update, because load reads them and not timeIndex. An index
// outside the list changes nothing.
void OptionQueryLogic::selectTime(int index) {
  if (index < 0 || index >= state_->timeList.size()) return;
  state_->timeIndex = index;
  getStartAndEndTime();
  update();
}

// Unlike a single filter choice this also queries, so the dates must be set again before getData
// reads them.
void OptionQueryLogic::reset() {
  state_->codeOrNameController.clear();
  state_->statusIndex = 0;
  state_->timeIndex = 0;
  getStartAndEndTime();
  update();
  getData();
}

// Does nothing unless both services are set; a missing or empty path ends it without a toast.
void OptionQueryLogic::templateDownload() {
  if (!services_.savePath || !services_.download) return;
  askModal(
      [this] { return services_.savePath(Texts::tr(QStringLiteral("询价模板下载")), QStringLiteral("询价模板.xlsx")); },
      [this](const std::optional<QString>& path) {
        if (path && !path->isEmpty()) saveTemplate(*path);
      });
}

// The callback receives the failure, so no value means success. An empty text stands for a failure
// without a reason and shows the general message.
void OptionQueryLogic::saveTemplate(const QString& path) {
  services_.download(this, services_.exportAddress(kTemplatePath), path,
                     bound([](const std::optional<QString>& failure) {
                       if (!failure) {
                         Seams::toast().toast(Texts::tr(QStringLiteral("导出成功")));
                       } else {
                         Seams::toast().toast(failure->isEmpty() ? Texts::tr(QStringLiteral("导出失败")) : *failure);
                       }
                     }));
}

// Looks at the file's type, name and size before opening it. The suffix may be in either case, and
// a file of exactly 10485760 bytes still passes. The result is an untranslated key, which
// importExcel translates.
std::optional<QString> OptionQueryLogic::fileRefusal(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable() || info.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
    return QStringLiteral("文件格式不正确");
  if (info.size() > kMaxImportBytes) return QStringLiteral("文件过大");
  QFile file(path);
  // An xlsx file is a ZIP archive and begins with these four bytes; a renamed file of another
  // kind, or one shorter than four bytes, is refused here.
  if (!file.open(QIODevice::ReadOnly) || file.read(4) != QByteArrayLiteral("PK\x03\x04"))
    return QStringLiteral("文件格式不正确");
  return std::nullopt;
}

// The frozen check comes before the dialog, so a frozen user is not asked to choose a file first.
void OptionQueryLogic::excelImport() {
  unlessFrozen([this] {
    if (!services_.openPath) return;
    askModal(
        [this] {
          return services_.openPath(Texts::tr(QStringLiteral("询价EXCEL导入")), QStringLiteral("Excel (*.xlsx)"));
        },
        [this](const std::optional<QString>& path) {
          if (path && !path->isEmpty()) importExcel(*path);
        });
  });
}

// A refused file ends with a toast and is not uploaded.
void OptionQueryLogic::importExcel(const QString& path) {
  if (const std::optional<QString> refused = fileRefusal(path)) {
    Seams::toast().toast(Texts::tr(*refused));
    return;
  }
  // Only the base name travels as the file's name.
  services_.uploadExcel(this, path, QFileInfo(path).fileName(),
                        bound([](const BaseResponse&) { Seams::toast().toast(Texts::tr(QStringLiteral("导入成功"))); }),
                        bound([this](const BaseResponse& failure) { showFailure(failure); }));
}
