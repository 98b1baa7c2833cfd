#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a frameless top-level widget exactly over a host window while the
// host moves or changes size.
class CoverTracker final : public QObject {
 public:
  CoverTracker(QWidget* cover, QWidget* host);

  QWidget* host() const { return host_; }
  // Puts the cover over the host's current geometry now.
  void sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> cover_;
  QPointer<QWidget> host_;
};
