#pragma once

#include "customers/customer_config_manager.h"
#include "support/event_loop_wait.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <memory>

// A shown window for the order-entry controls, in Chinese unless a test
// switches; `look` saves a picture of a control for a person to check.
class EntryWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    window = std::make_unique<QWidget>();
    window->resize(600, 500);
  }
  void TearDown() override {
    window.reset();
    Texts::clearLocale();
  }

  void showWindow() {
    window->show();
    QApplication::setActiveWindow(window.get());
    drainEvents();
  }

  static void look(QWidget* widget, const QString& name) {
    widget->grab().save(QDir::temp().filePath(QStringLiteral("entry-") + name + QStringLiteral(".png")));
  }

  std::unique_ptr<QWidget> window;
};
