#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/toast.h"

#include <QStringList>

// Records every toast on its way to the window's own, which still shows it
// (held ones held): installed over it while it lives.
class ToastTap final : public InstalledFake<IToast, &Seams::setToast> {
 public:
  void toast(const QString& text) override {
    texts << text;
    if (IToast* shows = previous()) shows->toast(text);
  }
  int hold(const QString& text) override {
    texts << text;
    IToast* shows = previous();
    return shows ? shows->hold(text) : 0;
  }
  void release(int id, Release how) override {
    if (IToast* shows = previous()) shows->release(id, how);
  }

  QStringList texts;
};
