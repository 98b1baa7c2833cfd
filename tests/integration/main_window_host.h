#pragma once

#include "pages/main/main_page.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The main window as the "/main" route builds it: `window` becomes a shown
// 1366 × 720 window filled by a new main page (which registers and starts
// its controller).
inline MainPage* showMainWindow(std::unique_ptr<QWidget>& window) {
  window = std::make_unique<QWidget>();
  window->resize(1366, 720);
  auto* page = new MainPage(window.get());
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  window->show();
  return page;
}
