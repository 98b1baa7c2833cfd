#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class RadioListTileSuper;

// The two expiry ways, each a radio row with its explanation below: way 1
// renews automatically, way 2 ends the contract. A tap on the other row
// reports its way; the shown way is set by the owner.
class ExpireRadioButton final : public QWidget {
 public:
  ExpireRadioButton(int shownWay, std::function<void(int way)> onPick, QWidget* parent);

  void setShownWay(int way);
  RadioListTileSuper* renewRow() const { return renew_; }
  RadioListTileSuper* endRow() const { return end_; }

 private:
  RadioListTileSuper* renew_;
  RadioListTileSuper* end_;
};
