#pragma once

#include <QWidget>

#include <functional>

class RadioListTileSuper;

// A labelled radio choice of a group of integers, `width` wide: the radio
// in front of the untranslated title. A tap on the row chooses `value`
// unless it is the group's value already.
class ChooseBoxPage final : public QWidget {
 public:
  static constexpr int kHeight = 28;

  ChooseBoxPage(const QString& title, int width, int value, int groupValue, std::function<void(int)> onChanged,
                QWidget* parent = nullptr);

  int value() const { return value_; }
  QString title() const;
  bool isChosen() const;
  void setGroupValue(int groupValue);
  // The row offers `value` under `title` from now on.
  void setChoice(const QString& title, int value);
  RadioListTileSuper* tile() const { return tile_; }

 private:
  int value_;
  RadioListTileSuper* tile_;
};
