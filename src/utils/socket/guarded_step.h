#pragma once

#include <QDebug>

#include <exception>

// Runs one step of a socket manager's own logic (a socket signal, a timer, a
// subscription operation); a failure inside is logged, never thrown out of a
// slot or timer.
template <typename Step>
void guardedStep(const char* socket, const char* what, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    qWarning() << socket << "socket:" << what << "failed:" << e.what();
  } catch (...) {
    qWarning() << socket << "socket:" << what << "failed";
  }
}
