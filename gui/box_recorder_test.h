// A message-box presenter for tests: records every box and answers a set button.
#pragma once

#include "gui/errors.h"

#include <string>
#include <vector>

// Catches message boxes during a test. Constructing a BoxRecorder empties the shared list, sets
// the answer to 1 and installs Present, which then stores each box and returns the answer;
// destroying it puts the earlier presenter back.
struct RecordedBox {
  HWND parent;
  HWND owner;
  std::string text;
  std::string caption;
  ULONG windowId;
  ULONG style;
};

class BoxRecorder {
 public:
  BoxRecorder() {
    boxes().clear();
    answer() = 1;
    previous_ = GuiSetMessageBoxPresenter(&Present);
  }
  ~BoxRecorder() { GuiSetMessageBoxPresenter(previous_); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // A static, because Present has no object to reach; boxes stay listed until the next recorder is
  // constructed.
  static std::vector<RecordedBox>& boxes() {
    static std::vector<RecordedBox> b;
    return b;
  }
  static ULONG& answer() {
    static ULONG a = 1;
    return a;
  }

 private:
  static ULONG Present(HWND parent, HWND owner, const char* text, const char* caption, ULONG id, ULONG style) {
    boxes().push_back({parent, owner, text, caption, id, style});
    return answer();
  }
  GuiMessageBoxPresenter previous_;
};
