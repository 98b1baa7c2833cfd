#pragma once

#include "pages/trade/pc/titled_stand_in_page.h"

// The option and receipt pages the trade page hosts, under their own
// names, each a titled empty page until its lists are built.

class OptionHistoryPage final : public TitledStandInPage {
 public:
  explicit OptionHistoryPage(QWidget* parent = nullptr) : TitledStandInPage(QStringLiteral("历史合约"), parent) {}
};

class ReceiptHomePage final : public TitledStandInPage {
 public:
  explicit ReceiptHomePage(QWidget* parent = nullptr) : TitledStandInPage(QStringLiteral("共赢期权"), parent) {}
};
