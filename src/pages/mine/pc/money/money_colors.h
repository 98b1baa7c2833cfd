#pragma once

#include <QColor>

// The colours of the money dialogs (exchange, withdrawal, transfer), named
// for their role. Views read current() when they are built.
struct MoneyColors {
  QColor background;    // dialog ground
  QColor label;         // row labels
  QColor text;          // values and typed text
  QColor hint;          // hints, "请选择"
  QColor border;        // field and box borders
  QColor divider;       // under the title bar
  QColor popup;         // drop-down ground
  QColor noticeGround;  // the exchange's notice strip
  QColor cancelGround;  // "取消"
  QColor submitGround;  // "提交申请", "提交", confirmations

  // Fixed whatever the theme.
  QColor noticeText;  // notice strip and banners
  QColor cancelText;  // white
  QColor submitText;  // dark on the accent
  QColor emptyValue;  // a light-grey "--"
  QColor note;        // grey notes under the form
  QColor highlight;   // amber links and estimates
  QColor warning;     // red tips

  static const MoneyColors& current();
};
