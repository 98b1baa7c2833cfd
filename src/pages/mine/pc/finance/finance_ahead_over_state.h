#pragma once

// The signing dialog's two boxes: the letter read (required) and the
// withdrawal after termination. Both clear at each opening.
struct FinanceAheadOverState {
  bool protocolOne = false;
  bool protocolTwo = false;
};
