#pragma once

#include <QColor>

// The colours of the mine page and its dialogs, named for their role. The
// theme-following ones are read from the colour tables; the others are fixed
// by the design (FixedColors). Views read current() when they refresh or paint.
struct MineColors {
  QColor background;      // page, dialogs, unselected tabs
  QColor divider;         // lines between the page's parts
  QColor text;            // ordinary text and figures
  QColor label;           // labels of figures
  QColor highlight;       // the current principal, card values, enabled money buttons
  QColor highlightMuted;  // disabled money buttons
  QColor tabSelected;     // the selected tab segment
  QColor primary;         // primary dialog button, the picker's range
  QColor boxBorder;       // date and type boxes
  QColor rowChosen;       // the chosen record type

  // Fixed whatever the theme.
  QColor gain;          // positive profit and loss, amounts received
  QColor overviewLoss;  // negative profit and loss in the overview
  QColor flowLoss;      // negative profit and loss in the capital flow
  QColor statusIncoming;
  QColor statusRefused;
  QColor statusPending;
  QColor link;         // the fund-field explanation link
  QColor titleBar;     // the small bar before "账户详情"
  QColor openAccount;  // "立即开户"
  QColor noAccountText;
  QColor noAccountBorder;
  QColor notLoggedIn;  // " (未登录)"
  QColor sendText;     // "发送"
  QColor onPrimary;    // text on the primary button

  // The set of the theme in force; built once per theme.
  static const MineColors& current();
};
