#pragma once

#include <QWidget>

class OutlineButton;
class QDIconButton;
class QLabel;

// The operation bar of the card tab: the note on the last card, the refresh
// icon and "增加", "修改", "查看", "删除". A disabled button is dimmed and
// takes no tap.
class MyCardOperatePage final : public QWidget {
 public:
  enum Button { kAdd = 0, kModify, kCheck, kDelete, kButtonCount };

  explicit MyCardOperatePage(QWidget* parent);

  QLabel* note() const { return note_; }
  QDIconButton* refreshButton() const { return refresh_; }
  OutlineButton* button(Button which) const { return buttons_[which]; }

  void setEnabledButtons(bool add, bool modify, bool check, bool remove);
  void setNoteShown(bool shown);
  void restyle();
  void retranslate();

 private:
  QLabel* note_;
  QDIconButton* refresh_;
  OutlineButton* buttons_[kButtonCount];
};
