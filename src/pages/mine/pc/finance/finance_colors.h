#pragma once

#include <QColor>

// The colours of the financing views, named for their role: the
// theme-following ones from the colour tables, the rest fixed by the design.
// Views read current() when they refresh or paint.
struct FinanceColors {
  QColor background;     // page and dialogs
  QColor line;           // table lines and header border
  QColor text;           // row texts, dialog values
  QColor label;          // column titles, dialog labels
  QColor rowSelected;    // the selected record
  QColor divider;        // under dialog titles
  QColor popup;          // pop-up list ground
  QColor boxBorder;      // drop-down and account boxes
  QColor hint;           // "请选择"
  QColor strongText;     // the ratio field and lists, confirmation texts
  QColor link;           // the letter link of the signing dialog
  QColor cancelGround;   // "取消"
  QColor confirmGround;  // themed confirm buttons

  // Fixed whatever the theme.
  QColor statusEffect;   // "生效中"
  QColor statusRefused;  // "审核拒绝"
  QColor statusPending;  // "待审核"
  QColor statusToSign;   // "待签署"
  QColor note;           // grey notes
  QColor buttonBorder;   // enabled action buttons
  QColor buttonLabel;
  QColor buttonDisabled;  // border and label of disabled action buttons
  QColor accent;          // apply button, check boxes, radios, title bar
  QColor checkClear;      // an unticked check box
  QColor onAccent;        // labels on the accent
  QColor applyDisabled;   // "申请" for institutions
  QColor neverRemind;     // "不再提醒" ground
  QColor chevron;         // the drop-down chevrons of the panel
  QColor white;

  static const FinanceColors& current();
};
