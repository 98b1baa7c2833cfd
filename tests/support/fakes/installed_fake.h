#pragma once

// Base of the recording seam fakes: installs the fake for its lifetime and
// puts the previous instance back afterwards.
//   class FakeToast final : public InstalledFake<IToast, &Seams::setToast> { ... };
template <class Interface, Interface* (*Install)(Interface*)>
class InstalledFake : public Interface {
 public:
  InstalledFake(const InstalledFake&) = delete;
  InstalledFake& operator=(const InstalledFake&) = delete;

 protected:
  InstalledFake() : previous_(Install(this)) {}
  ~InstalledFake() override { Install(previous_); }
  // The instance this one stands over, for a fake that passes calls on.
  Interface* previous() const { return previous_; }

 private:
  Interface* previous_;
};
