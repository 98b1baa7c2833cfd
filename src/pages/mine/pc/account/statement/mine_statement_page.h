#pragma once

#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class MineBox;
class MineDivider;
class MineStatementLogic;
class QLabel;
class QListView;
class StatementListModel;

// The statements dialog: the note on the statements' password, the date
// range (29 days up to today at first, listed at once) and the statements,
// each with "发送" to have it mailed. Only its cross closes it.
class MineStatementPage final : public Dialog {
 public:
  // `logic`: a controller of the dialog's own (tests); its start lists the statements.
  explicit MineStatementPage(QWidget* window, MineStatementLogic* logic = nullptr);

  MineStatementLogic* logic() const;
  QLabel* note() const { return note_; }
  MineBox* dateBox() const { return dateBox_; }
  QWidget* separator() const { return separator_; }
  QListView* list() const { return list_; }
  StatementListModel* model() const { return model_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }

  void showDataRangeDialog();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshList();

  QPointer<MineStatementLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QLabel* note_;
  MineBox* dateBox_;
  QWidget* separator_;
  QListView* list_;
  StatementListModel* model_;
};
