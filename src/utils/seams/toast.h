#pragma once

#include <QString>

// Short transient notice shown over the window.
//
// A notice may also be held: it stays on screen until its holder releases
// it, and a later notice shows beside it rather than in its place (a
// refresh's failure must not take away the one text that says where to look
// after a request of unknown outcome). Released, it goes as an ordinary
// notice would from then on, or at once.
class IToast {
 public:
  enum class Release {
    kAfterShowing,  // stays the time an ordinary notice shows, then goes
    kNow,
  };

  virtual ~IToast() = default;
  virtual void toast(const QString& text) = 0;
  // Shows `text` held; answers the number that releases it. By default an
  // ordinary notice (nothing to hold it on).
  virtual int hold(const QString& text) {
    toast(text);
    return 0;
  }
  // Lets go of the held notice `id`; an unknown number does nothing.
  virtual void release(int id, Release how) {
    (void)id;
    (void)how;
  }
};

namespace Seams {
IToast& toast();
// Answers the previously installed instance (nullptr: the default).
IToast* setToast(IToast* instance);
}  // namespace Seams
