#pragma once

#include "../mine_view_fixture.h"

#include "support/double_click.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTest>

// The money dialogs over a shown window against the in-process broker;
// every dialog and pop-up is gone after each test.
class MoneyDialogFixture : public MineViewFixture {
 protected:
  void SetUp() override {
    MineViewFixture::SetUp();
    window->show();
  }
  void TearDown() override {
    PopToastManager::instance().dismiss();
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    MineViewFixture::TearDown();
  }

  template <class D>
  static D* openOf() {
    for (Dialog* d : Dialog::openDialogs())
      if (auto* found = dynamic_cast<D*>(d)) return found;
    return nullptr;
  }
  static void type(MyAlertFieldPage* field, const QString& keys) {
    field->field()->setFocus();
    QTest::keyClicks(field->field(), keys);
  }
  static void clear(MyAlertFieldPage* field) {
    field->field()->selectAll();
    QTest::keyClick(field->field(), Qt::Key_Backspace);
  }
  static void pick(ChooseBoxPage* choice) { QTest::mouseClick(choice->tile(), Qt::LeftButton); }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The body `path` last received, without the common parameters, as text.
  QString sentBody(const QString& path) const { return QString::fromUtf8(body(path).toJson()); }
  bool waitForToast(const QString& text) {
    return waitUntil([&] { return toasts.texts.contains(text); });
  }
  // Both dialogs' query replies: `current` with penalty rate `interest`.
  static QJsonObject fxFigures(double current, double interest) {
    return QJsonObject{{"currentCash", current},
                       {"interest", interest},
                       {"withDrawcash", current},
                       {"remainderCash", 0.0},
                       {"levleRecordId", 0}};
  }
};
