/*
 * Turns queue messages into help requests. Filter looks at a message before dispatch and answers
 * true to swallow it. The mode and the cursor carry the state from one message to the next: Enter
 * or F1 over an open menu starts it, and Leave ends it before a command's topic is requested.
 * Requests all go through Request, but just the Help menu's two keep the result in shown, which
 * decides whether QuitIfShown sends anything.
 */
#include "shell/context_help.h"

#include "platform/base/module.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/global_cursor.h"
#include "platform/modal/win_help.h"
#include "platform/window/application.h"
#include "platform/window/keyboard.h"
#include "platform/window/window.h"
#include "resources/ids.h"

vmContextHelp::vmContextHelp(TApplication& app) : app(app) {}

vmContextHelp::~vmContextHelp() { Leave(); }

bool vmContextHelp::Request(unsigned command, std::uintptr_t data) {
  return WinHelp(app.GetMainWindow(), kHelpFile, command, data);
}

void vmContextHelp::ShowContents() { shown = Request(HELP_INDEX, 0); }

void vmContextHelp::ShowUsing() { shown = Request(HELP_HELPONHELP, 0); }

void vmContextHelp::QuitIfShown() {
  if (shown) Request(HELP_QUIT, 0);
}

void vmContextHelp::Enter() {
  mode = 1;
  if (app.GetModule()) cursor = std::make_unique<TCursor>(*app.GetModule(), ids::IDCUR_HELP);
  ::SetCursor(cursor.get());
}

void vmContextHelp::Leave() {
  // The help cursor replaces every window's own until it is set back.
  if (cursor) ::SetCursor(nullptr);
  // Released only after SetCursor has let go of it. A second Leave finds no cursor and changes
  // nothing.
  cursor.reset();
  mode = 0;
}

bool vmContextHelp::Filter(TMsg& msg) {
  switch (msg.message) {
    case WM_COMMAND:
      if (!mode && !IsKeyDown(VK_F1)) return false;
      Leave();
      // The low word of wParam is the command number; the high word holds the notification code
      // and must stay out of the topic number.
      Request(HELP_CONTEXT, LOWORD(msg.wParam));
      return true;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
      if (!mode) return false;
      ::SetCursor(cursor.get());
      return true;
    case WM_KEYDOWN: return FilterKeyDown(msg);
    case WM_ENTERIDLE:
      if (msg.wParam != MSGF_MENU || !IsKeyDown(VK_F1)) return false;
      // Enter chooses the highlighted item; its command then shows help.
      mode = 1;
      // Posted, so that the open menu's own loop takes it from the queue as a key press.
      if (app.GetMainWindow()) app.GetMainWindow()->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
      return true;
    default: return false;
  }
}

bool vmContextHelp::FilterKeyDown(const TMsg& msg) {
  switch (msg.wParam) {
    case VK_ESCAPE:
      if (mode) Leave();
      return true;
    case VK_F1:
      if (IsKeyDown(VK_SHIFT))
        Enter();
      else
        Request(HELP_INDEX, 0);
      return true;
    default: return false;
  }
}
