#pragma once

#include "router/qd_logic.h"

#include <QString>

// Controller of the request-for-quote form: a security picked in the side
// watchlist becomes its underlying, and the trade page's chart follows.
// Holds only the underlying until the form is built.
class OptionEnquiryLogic final : public QDLogic {
  Q_OBJECT
 public:
  void clickStock(const QString& innerCode);
  const QString& underlying() const { return underlying_; }

 private:
  QString underlying_;
};
