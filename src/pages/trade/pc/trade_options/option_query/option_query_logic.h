#pragma once

#include "pages/trade/pc/trade_options/option_query/option_query_state.h"
#include "pages/trade/pc/trade_options/option_services.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QDateTime>

#include <memory>

// Controller of the inquiry list: the filters (choosing does not query,
// "查询" does), the list query, a row's quote items, the one-row refresh,
// "重新询价" into the form, "下单" on a quote, the spreadsheet import with its
// file checks and the template saved to a file.
class OptionQueryLogic final : public QDLogic {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxImportBytes = 10 * 1024 * 1024;
  static inline const QString kTemplatePath = QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb");

  explicit OptionQueryLogic(OptionServices services = OptionServices::real());
  ~OptionQueryLogic() override;

  OptionQueryState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  void getData(bool loading = true);
  // The list again without the overlay and without a toast of its own (an
  // enquiry of unknown outcome was just told).
  void reloadQuietly();
  void chooseExpand(const InquiryRow& inquiry);
  void reloadOneData(const InquiryRow& inquiry);
  void reEnquiry(const InquiryRow& inquiry);
  void order(const InquiryInfo& item);

  void selectStatus(int index);
  void selectTime(int index);
  void reset();
  void templateDownload();
  void excelImport();

  // startDate..endDate from now and the time filter.
  void getStartAndEndTime();
  static QString dateString(const QDateTime& time);

 Q_SIGNALS:
  // The rows were replaced by a query's.
  void rowsReplaced();
  // One row's own fields (status, expanded) or its quote items changed.
  void rowChanged(const InquiryRow& row);
  void itemsChanged(const InquiryRow& row);
  // "下单" passed its checks: the open order dialog is to open for `item`.
  void orderRequested(const InquiryInfo& item);

 private:
  void showFailure(const BaseResponse& failure);
  void load(bool loading, bool quiet);
  void loadItems(const InquiryRow& inquiry);
  // The template downloaded into the file at `path`.
  void saveTemplate(const QString& path);
  // The spreadsheet at `path` checked and uploaded.
  void importExcel(const QString& path);
  // The import's refusal of the file at `path`, or nothing.
  static std::optional<QString> fileRefusal(const QString& path);
  // Runs `step` unless the user is frozen (then the notice shows).
  void unlessFrozen(std::function<void()> step);

  OptionServices services_;
  std::unique_ptr<OptionQueryState> state_;
  EventSubscription querySubscription_;
};
