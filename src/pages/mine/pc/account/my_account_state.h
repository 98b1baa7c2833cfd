#pragma once

struct MainState;

// The account overview keeps no figures of its own: every refresh reads the
// main window's state again.
struct MyAccountState {
  explicit MyAccountState(MainState* main = nullptr) : mainState(main) {}

  MainState* mainState;
};
