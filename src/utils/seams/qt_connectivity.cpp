/*
 * Turns Qt's network information into lists of connection types and passes changes on to
 * subscribers. The first check or subscription loads the backend and connects its change signals
 * to notify, which reads the state afresh and calls the listeners still subscribed.
 */
#include "utils/seams/qt_connectivity.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkInformation>

#include <exception>

QNetworkInformation* QtConnectivity::backend() {
  if (!tried_) {
    // Set before the attempt, so a failed load is not retried and the signals are connected at
    // most once.
    tried_ = true;
    if (QCoreApplication::instance() && QNetworkInformation::loadDefaultBackend()) {
      if (QNetworkInformation* info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { notify(); });
        connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { notify(); });
      }
    }
  }
  return QNetworkInformation::instance();
}

QStringList QtConnectivity::currentTypes(QNetworkInformation* info) const {
  if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {QStringLiteral("none")};
  switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
    // An unknown medium lands here too, so a machine not reported as disconnected still gets one
    // type.
    default: return {QStringLiteral("other")};
  }
}

std::optional<QStringList> QtConnectivity::checkConnectivity() {
  QNetworkInformation* info = backend();
  if (!info) return std::nullopt;
  return currentTypes(info);
}

int QtConnectivity::subscribe(Listener listener) {
  // Called for its side effect: it connects the change signals, so a listener need not call
  // checkConnectivity first.
  backend();
  const int id = nextId_++;
  listeners_.insert(id, std::move(listener));
  return id;
}

void QtConnectivity::unsubscribe(int id) { listeners_.remove(id); }

void QtConnectivity::notify() {
  QNetworkInformation* info = QNetworkInformation::instance();
  if (!info) return;
  const QStringList types = currentTypes(info);
  // A copy: a listener may unsubscribe while we walk the list.
  const QMap<int, Listener> listeners = listeners_;
  for (auto it = listeners.cbegin(); it != listeners.cend(); ++it) {
    // Checked against the live map, since an earlier listener in this round may have removed this
    // one; a listener added during the round waits for the next change.
    if (!listeners_.contains(it.key()) || !it.value()) continue;
    try {
      it.value()(types);
    } catch (const std::exception& e) {
      qWarning().noquote() << "connectivity listener failed:" << e.what();
    } catch (...) {
      qWarning() << "connectivity listener failed";
    }
  }
}
