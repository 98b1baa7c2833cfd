// The runner's window, loop and text helpers against the real Win32 (under
// Wine in CI), with a fake engine in place of the engine library.

#include "runner/command_line_text.h"
#include "runner/engine_api.h"
#include "runner/engine_loop.h"
#include "runner/zorbel_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One fake engine and its controller; the view is a real child window.
struct FakeEngine {
  // Makes the fake report WM_DESTROY as handled, the case in which ZorbelWindow must still run its
  // own closing steps.
  bool claimDestroy = false;
  int controllersCreated = 0;
  int controllersDestroyed = 0;
  int fontReloads = 0;
  std::vector<UINT> offered;
  HWND view = nullptr;
};
// The table's lambdas capture nothing, as plain function pointers require, so they reach the
// running test's state through this pointer.
FakeEngine* fake = nullptr;

// Any non-null value will do, since the fake calls do not look behind it; onWindowCreated rejects
// a null engine.
ZorbelEngineRef fakeEngineRef() { return reinterpret_cast<ZorbelEngineRef>(&fake); }
ZorbelViewControllerRef fakeControllerRef() { return reinterpret_cast<ZorbelViewControllerRef>(&fake); }

const EngineApi fakeApi{
    [](const ZorbelEngineProperties*) { return fakeEngineRef(); },
    [](ZorbelEngineRef) {},
    [](int width, int height, ZorbelEngineRef) {
      ++fake->controllersCreated;
      // A WS_CHILD window needs a parent at creation, and this call is not told the top-level
      // window. HWND_MESSAGE fills in until attachContent sets the real parent.
      fake->view = CreateWindowExW(0, L"STATIC", L"view", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
      return fakeControllerRef();
    },
    [](ZorbelViewControllerRef) {
      ++fake->controllersDestroyed;
      DestroyWindow(fake->view);
      fake->view = nullptr;
    },
    [](ZorbelViewControllerRef) { return fakeEngineRef(); },
    [](ZorbelViewControllerRef) { return reinterpret_cast<ZorbelViewRef>(&fake); },
    [](ZorbelViewRef) { return fake->view; },
    [](ZorbelViewControllerRef, HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
      fake->offered.push_back(message);
      *result = 0;
      // Other messages count as not handled and go on to the window's own code.
      return message == WM_DESTROY && fake->claimDestroy;
    },
    [](ZorbelEngineRef) { return int64_t{ZORBEL_NO_TIME}; },
    [](ZorbelEngineRef) { ++fake->fontReloads; },
    [](ZorbelEngineRef, const char*) { return ZorbelPluginRegistrarRef{}; },
    [](HMONITOR) { return UINT{96}; },
    [] {},
};

// Exposes the window's own steps to the tests.
class ProbeWindow : public ZorbelWindow {
 public:
  using ZorbelWindow::ZorbelWindow;
  using ZorbelWindow::onWindowDestroyed;
};

bool offered(UINT message) {
  for (UINT m : fake->offered) {
    if (m == message) return true;
  }
  return false;
}

// Takes what is queued for this thread; counts the quit messages and the
// given message.
struct Drained {
  int quits = 0;
  int matches = 0;
};
// Posted messages are removed without being dispatched, so no window procedure sees them. Callers
// pass 0 when just the quit count matters.
Drained drainQueue(UINT counted) {
  Drained drained;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) ++drained.quits;
    if (message.message == counted) ++drained.matches;
  }
  return drained;
}

class RunnerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &engine;
    setEngineApiForTesting(&fakeApi);
    // A quit message left by an earlier test would end loop.run() too early or spoil a count.
    drainQueue(0);
  }
  // Runs after the test body, whose local window is gone by then; that window's destructor still
  // needed the fake table and state.
  void TearDown() override {
    setEngineApiForTesting(nullptr);
    fake = nullptr;
  }
  std::unique_ptr<ProbeWindow> openWindow() {
    auto window = std::make_unique<ProbeWindow>(loop, EngineProject::inDataFolder({}));
    EXPECT_TRUE(window->createTopWindow(L"tarvo_update", {10, 10}, {640, 360}));
    return window;
  }

  FakeEngine engine;
  // Windows hold a reference to it, so it lives in the fixture and outlasts those a test opens.
  EngineLoop loop;
};

}  // namespace

TEST(RunnerText, Utf8OfWideText) {
  EXPECT_EQ(toUtf8(L"\u00fc"), "\xC3\xBC");
  EXPECT_EQ(toUtf8(L"a b"), "a b");
  // 0xD800 opens a surrogate pair, but 'b' cannot close it. The strict conversion then refuses the
  // whole text, so not even the "a" comes back.
  const wchar_t unpaired[] = {L'a', 0xD800, L'b', 0};
  EXPECT_EQ(toUtf8(unpaired), "");
  EXPECT_EQ(toUtf8(nullptr), "");
}

TEST(RunnerResources, IconGroup101Loads) {
  // The running test program itself, so the icon resource must be linked into it.
  HMODULE module = GetModuleHandleW(nullptr);
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
  EXPECT_NE(LoadIconW(module, MAKEINTRESOURCEW(101)), nullptr);
}

TEST_F(RunnerWindowTest, SecondCreateDestroysTheFirstAndTheLastObjectUnregistersTheClass) {
  auto window = openWindow();
  const HWND first = window->handle();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Win32Window::windowClassRegistered());

  ASSERT_TRUE(window->createTopWindow(L"tarvo_update", {10, 10}, {640, 360}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_NE(window->handle(), first);
  // The second call closes the first window and its controller before it builds the next, hence
  // two created and one destroyed.
  EXPECT_EQ(engine.controllersCreated, 2);
  EXPECT_EQ(engine.controllersDestroyed, 1);

  window.reset();
  EXPECT_EQ(engine.controllersDestroyed, 2);
  EXPECT_EQ(Win32Window::liveWindowCount(), 0);
  EXPECT_FALSE(Win32Window::windowClassRegistered());
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  // Asks the system as well, since the flag alone would not prove that the class is gone.
  EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info));
}

TEST_F(RunnerWindowTest, ViewFillsTheClientAreaAndFollowsTheSuggestedDpiRectangle) {
  auto window = openWindow();
  ASSERT_EQ(window->content(), engine.view);
  EXPECT_EQ(GetParent(engine.view), window->handle());

  // The system sends it on a DPI change; here the test does.
  RECT suggested{100, 50, 1060, 590};
  // The handler ignores the DPI in wparam and takes just the rectangle: 960 by 540 at (100, 50).
  SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT placed;
  GetWindowRect(window->handle(), &placed);
  EXPECT_EQ(placed.left, 100);
  EXPECT_EQ(placed.top, 50);
  EXPECT_EQ(placed.right, 1060);
  EXPECT_EQ(placed.bottom, 590);
  RECT client;
  RECT view;
  GetClientRect(window->handle(), &client);
  GetClientRect(engine.view, &view);
  // Client rectangles start at (0, 0), so equal right and bottom edges mean equal width and
  // height; WM_SIZE has refitted the view.
  EXPECT_EQ(view.right, client.right);
  EXPECT_EQ(view.bottom, client.bottom);
}

TEST_F(RunnerWindowTest, FontChangeReloadsFontsOnlyWhileTheControllerExists) {
  auto window = openWindow();
  SendMessageW(window->handle(), WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(engine.fontReloads, 1);

  // Ends the controller but leaves the window open, so the next message meets a window without an
  // engine.
  window->onWindowDestroyed();
  engine.offered.clear();
  EXPECT_EQ(SendMessageW(window->handle(), WM_FONTCHANGE, 0, 0), 0);
  EXPECT_EQ(engine.fontReloads, 1);
  EXPECT_TRUE(engine.offered.empty());
}

TEST_F(RunnerWindowTest, ClosingPostsTheQuitMessageEvenWhenTheEngineClaimsTheDestruction) {
  engine.claimDestroy = true;
  auto window = openWindow();
  window->setQuitWhenClosed(true);
  // WM_DESTROY is handled before this returns, so the results can be checked at once.
  DestroyWindow(window->handle());
  EXPECT_TRUE(offered(WM_DESTROY));
  EXPECT_EQ(window->handle(), nullptr);
  EXPECT_EQ(engine.controllersDestroyed, 1);
  // One quit, although the closing steps are reached through both the message and closeWindow.
  EXPECT_EQ(drainQueue(0).quits, 1);
}

TEST_F(RunnerWindowTest, QuitInAFullQueueLeavesTheLaterMessagesUnprocessed) {
  auto window = openWindow();
  // Clears what opening the window queued, so that the three messages below stand in a known
  // order.
  drainQueue(0);
  constexpr UINT kBefore = WM_APP + 1;
  constexpr UINT kAfter = WM_APP + 2;
  PostMessageW(window->handle(), kBefore, 0, 0);
  // Posted as an ordinary message to keep its place between the two others. PostQuitMessage would
  // set a flag that is reported after the posted messages, and kAfter would be served first.
  PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
  PostMessageW(window->handle(), kAfter, 0, 0);
  loop.run();
  EXPECT_TRUE(offered(kBefore));
  EXPECT_FALSE(offered(kAfter));
  // Still queued: the loop stopped at the quit message without taking what came after it.
  EXPECT_EQ(drainQueue(kAfter).matches, 1);
}
