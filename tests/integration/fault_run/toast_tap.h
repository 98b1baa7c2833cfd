#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/toast.h"

#include <QStringList>

// Records every toast on its way to the window's own, which still shows it:
// installed over it while it lives.
class ToastTap final : public InstalledFake<IToast, &Seams::setToast> {
 public:
  void toast(const QString& text) override {
    texts << text;
    if (IToast* shows = previous()) shows->toast(text);
  }

  QStringList texts;
};
