#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class FocusNode;
class RadioListTileSuper;

// The row of quantity fractions under the quantity field ("全仓", "1/2", …):
// one radio per title, spread over the width, the one of the selected index
// on (-1: none). A tap reports the fraction's index, the selected one's too
// (the figure it divides may have moved since); what quantity it gives is the
// form's rule. Each radio follows its focus node, so that the form can move
// the keyboard focus along the fractions.
class TradeQuickNumPage final : public QWidget {
 public:
  struct Params {
    QList<FocusNode*> focusNodes;  // the form's, one per title; may be shorter
    QStringList titles;            // keys of the text tables
    int selectedIndex = -1;
    std::function<void(int)> onChanged;
  };

  explicit TradeQuickNumPage(Params params, QWidget* parent = nullptr);

  void setSelectedIndex(int index);
  int selectedIndex() const { return params_.selectedIndex; }
  // Titles and colours after a language or theme switch.
  void refresh();

  const QList<RadioListTileSuper*>& radios() const { return radios_; }

 private:
  Params params_;
  QList<RadioListTileSuper*> radios_;
};
