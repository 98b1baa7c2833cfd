#pragma once

#include <QWidget>

class QTableView;
class TradeAlgorithmModel;

// The algorithmic orders list (list tab "算法单"): the user's algorithmic
// orders in a plain table, loaded when first shown and again whenever an
// algorithmic order was accepted. Replaced by the full list later.
class TradeAlgorithmPage final : public QWidget {
  Q_OBJECT
 public:
  explicit TradeAlgorithmPage(QWidget* parent = nullptr);

  TradeAlgorithmModel* model() const { return model_; }
  void getAlgorithmList();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TradeAlgorithmModel* model_;
  QTableView* table_;
  bool loaded_ = false;
};
