// vellux_snapshot PNG [program arguments]: the notes program on the headless screen,
// as `./dev run` starts it where there is no desktop. It runs the program in the
// current directory, saves what the screen shows once the main panel is up, then
// shuts the program down the way the system does (so the notes are saved).
// The display must be the headless one (OS2_DISPLAY=headless).
#include "os2/gpi/gpi.h"
#include "os2/os2.h"
#include "os2/win/platform.h"
#include "os2/win/shutdown.h"
#include "vellux/vellux.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

bool PanelShown(os2::HeadlessScreen& screen) {
  for (ULONG w : screen.Order()) {
    const auto s = screen.TopLevelOf(w);
    if (s && s->listed && s->visible) return true;
  }
  return false;
}

void TakeSnapshot(const char* png, bool* ok) {
  using namespace std::chrono;
  const auto end = steady_clock::now() + seconds(60);
  os2::HeadlessScreen* screen = nullptr;
  while (steady_clock::now() < end) {
    os2::Platform* p = os2::Platform::IfActive();
    screen = p ? p->headless() : nullptr;
    if (screen && PanelShown(*screen)) break;
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (screen && PanelShown(*screen)) {
    // The windows paint right after they are shown.
    std::this_thread::sleep_for(milliseconds(500));
    *ok = os2::gpi::WritePng(screen->Snapshot(), png);
  }
  os2::win::PostShutdown();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vellux_snapshot PNG [D:n]\n");
    return 2;
  }
  bool ok = false;
  std::thread snapshot(TakeSnapshot, argv[1], &ok);
  argv[1] = argv[0];
  const int code = VelluxMain(argc - 1, argv + 1);
  snapshot.join();
  if (!ok) std::fprintf(stderr, "vellux_snapshot: no snapshot of the main panel was taken\n");
  return ok ? code : 1;
}
