#pragma once

#include "services/bean/funds/bank_list_model.h"
#include "widgets/dialog/dialog.h"

#include <QList>
#include <QPointer>

class BaseDialogTitleBar;
class CardCheckPopLogic;
class FieldDisablePage;

// The personal card view, 400 wide: holder, number, the bank (only while the
// bank list is in use), then the area and branch of a listed bank or the
// scrolling details of another bank. Read-only; only its cross closes it.
class CardCheckPopPage final : public Dialog {
 public:
  static constexpr int kWidth = 400;

  CardCheckPopPage(QWidget* window, CardCheckPopLogic* logic);

  CardCheckPopLogic* logic() const;
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  // The rows shown, top to bottom (the details block is not a row).
  const QList<FieldDisablePage*>& rows() const { return rows_; }
  FieldDisablePage* row(const QString& titleKey) const;
  // The details text of another bank's card, or nullptr.
  QWidget* detailsBlock() const { return details_; }
  QString detailsText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();

  QPointer<CardCheckPopLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QList<FieldDisablePage*> rows_;
  QWidget* details_ = nullptr;
};

// The corporate card view, 360 × 410: the six fields of the given card.
class CardCheckOrganPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 410;

  CardCheckOrganPage(QWidget* window, const BankListModel& card);

  const QList<FieldDisablePage*>& rows() const { return rows_; }

 private:
  QList<FieldDisablePage*> rows_;
};
