#include "main_pc.h"

#include <QApplication>
#include <QWidget>

int qd_client_main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(620, 420);
  window.show();
  return app.exec();
}
