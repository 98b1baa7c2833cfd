#pragma once

#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_state.h"
#include "pages/trade/pc/trade_options/option_services.h"
#include "router/qd_logic.h"
#include "services/bean/option/inquiry_info.h"
#include "utils/eventbus/event_subscription.h"

#include <QString>

#include <memory>

class QKeyEvent;

// Controller of the request-for-quote form: takes the underlying (from the
// trade page's lists, the field's suggestions or an enquiry of the list),
// keeps at most three ticks per group, formats the notional, checks an
// enquiry in a fixed order and sends it once, and refills the form from an
// enquiry ("重新询价"). One controller serves the form for the life of the
// trade page.
class OptionEnquiryLogic final : public QDLogic {
  Q_OBJECT
 public:
  // The delay before the underlying field gives up the focus after a
  // security was taken or the form was reset.
  static constexpr int kBlurDelayMs = 10;

  explicit OptionEnquiryLogic(OptionServices services = OptionServices::real());
  ~OptionEnquiryLogic() override;

  OptionEnquiryState* state() const { return state_.get(); }
  const OptionServices& services() const { return services_; }
  // The principal's unit, ten thousand of the currency, in the language now
  // chosen: "万 HKD", "x10K HKD".
  static QString principalUnitOf(const QString& currency);

  void onInit() override;
  void onClose() override;

  // The universe's security of `innerCode`; one outside the universe takes
  // nothing (answers false).
  bool clickStock(const QString& innerCode);
  void getStockData(const StockRef& stock);
  void configureStock(const StockRef& stock);
  void reEnquiry(const InquiryInfo& inquiry);

  // A tap on a chip (`isCustom` false) or on a group's custom tick.
  void reloadSelectStatus(int group, int index, bool isCustom = false);
  void reloadInputStatus(int group) { reloadSelectStatus(group, -1, true); }
  void chooseExercise(int index);

  void principalChange(const QString& text);
  void codeAndNameChange();
  void setSearchResults(const QList<StockRef>& results);

  void commit();
  void reset();

  QString getSelectStructString() const;
  QString getSelectDateString() const;
  // Whether the group's joined text names one piece twice.
  bool arrayDeleteRepeat(int group) const;

  // The main window's keys (tests call it directly).
  void handleKey(const QKeyEvent& event);

 private:
  void initUser();
  void enterKeyBoard();
  // The first refusal of the form's entries, or nothing.
  std::optional<QString> refusal() const;
  ReqSubmitInquiry request() const;
  void blurSoon();

  OptionServices services_;
  std::unique_ptr<OptionEnquiryState> state_;
  EventSubscription hotKeySubscription_;
  bool sending_ = false;
};
