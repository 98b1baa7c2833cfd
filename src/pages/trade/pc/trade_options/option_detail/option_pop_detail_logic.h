#pragma once

#include "pages/trade/pc/trade_options/option_detail/option_detail_services.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_state.h"
#include "router/qd_logic.h"

#include <memory>
#include <optional>

// Controller of the contract detail dialog: picks the signed agreement (one
// PDF, checked before it is sent), uploads it and keeps the stored file's
// descriptor (a later upload replaces it), then attaches the kept file to the
// contract. Registered while its dialog is open under its own owner;
// `closeDialog` closes the dialog and unregisters it.
class OptionPopDetailLogic final : public QDLogic {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxPdfBytes = 20 * 1024 * 1024;

  explicit OptionPopDetailLogic(OptionDetailServices services = OptionDetailServices::real());
  ~OptionPopDetailLogic() override;

  OptionPopDetailState* state() const { return state_.get(); }

  void onClose() override;

  void choosePdf();
  void uploadPdf(const QString& path, const QString& fileName);
  void uploadOption(qint64 id);
  void closeDialog();

  // The registry owner this dialog's controller is put under.
  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }

  // The text key that refuses the file at `path` as an agreement, or nothing:
  // a readable regular file named ".pdf" (any case), not empty, starting with
  // "%PDF-", at most kMaxPdfBytes.
  static std::optional<QString> pdfRefusal(const QString& path);

 Q_SIGNALS:
  // The dialog is to close.
  void closeRequested();

 private:
  void unlessFrozen(std::function<void()> step);

  OptionDetailServices services_;
  std::unique_ptr<OptionPopDetailState> state_;
  int owner_ = 0;
};
