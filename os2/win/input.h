// Input from the display, read as PM reads it. The display thread only queues
// what arrived, for the queue of the thread owning the top-level window it
// arrived at (keys: the thread of the focus window); it never waits for that
// thread. The reading thread decides, when WinGetMsg or WinPeekMsg takes the
// input, where it goes: the capture window or the window under the pointer
// that does not answer WM_HITTEST with HT_TRANSPARENT, with double clicks found
// and a press activating its top-level window first; keys go to the focus
// window as WM_CHAR (and up the owner chain from there). So input typed or
// clicked ahead follows what the messages before it changed. What the desktop's
// window manager did to a window is carried out the same way, on its thread.
#pragma once

#include "os2/display/display.h"
#include "os2/dos/thread_state.h"
#include "os2/win/pmwin.h"

#include <memory>

namespace os2::win {
struct State;
struct MsgQueue;

std::unique_ptr<InputSink> MakeInputRouter(State& state);

// A queued input event waits among the posted messages as an entry of this
// private number (never handed out) whose `reserved` names it in MsgQueue::input.
inline constexpr ULONG kRawInput = 0xFFFF7F01;

// The messages an input event can become (none for a window manager's action,
// which is carried out whatever a filter asks for); returns their count.
int InputMessages(const InputEvent& e, ULONG out[2]);

// Turns the queued input `id` of the calling thread's queue into its message,
// in place, with no lock held meanwhile; input that goes to another thread's
// window is passed on to that thread, input that goes nowhere is dropped.
void ReadInput(MsgQueue& q, ThreadState& self, ULONG id);

}  // namespace os2::win
