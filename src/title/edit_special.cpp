#include "title/edit_special.h"

#include "platform/base/command_enabler.h"
#include "platform/base/response_table.h"
#include "platform/window/keyboard.h"
#include "resources/ids.h"
#include "title/code_edit_box.h"
#include "title/editor_colors.h"
#include "title/editor_string.h"

namespace {

using R = TResponseRow<vmEditSpecial>;
constexpr R kResponses[] = {
    R::Enabler(ids::CM_EDITCUT, &vmEditSpecial::CeDisable),
    R::Enabler(ids::CM_EDITCOPY, &vmEditSpecial::CeDisable),
    R::Enabler(ids::CM_EDITDELETE, &vmEditSpecial::CeDisable),
    R::Enabler(ids::CM_EDITPASTE, &vmEditSpecial::CeDisable),
    R::Enabler(ids::CM_EDITCLEAR, &vmEditSpecial::CeDisable),
};

constexpr char kBackspace = 8;

bool IsMouse(UINT msg) {
  return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP;
}

bool IsEditCommand(WPARAM w) {
  const int id = LOWORD(w);
  return id >= ids::CM_EDITUNDO && id <= ids::CM_EDITCLEAR;
}

// What a control character typed into a classic single-line edit does:
// nothing, unless it is Backspace. The toolkit's edit would paste, cut or
// undo on some of them.
bool IsIgnoredControl(WPARAM ch) { return ch < 0x20 && ch != kBackspace; }

// A character typed with Ctrl (and without Alt, which with Ctrl picks a
// keyboard's third level) is a command to the toolkit's edit.
bool HoldsControl() { return IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU); }

// The toolkit's edit cuts, copies, pastes, undoes and selects with these
// keys; the classic single-line edit leaves them to the program's commands.
bool IsClipboardShortcut(int vk) {
  const bool ctrl = IsKeyDown(VK_CONTROL);
  const bool shift = IsKeyDown(VK_SHIFT);
  if (ctrl && vk >= 'A' && vk <= 'Z') return true;
  if (vk == VK_INSERT) return ctrl || shift;
  return vk == VK_DELETE && shift;
}

}  // namespace

vmEditSpecial::vmEditSpecial(vmCodeEditBox* parent, vmEditorString* piece, int id, const char* text, int x, int y,
                             int w, int h)
    : TEdit(parent, id, text, x, y, w, h, 0), piece(piece), box(parent) {
  Attr.Style = (Attr.Style & ~(WS_BORDER | WS_TABSTOP)) | WS_CHILD;
  SetBkgndColor(kEditorGrey);
}

bool vmEditSpecial::Find(TEventInfo& info) { return FindResponse(kResponses, info) || TEdit::Find(info); }

void vmEditSpecial::CeDisable(TCommandEnabler& enabler) { enabler.Enable(false); }

int vmEditSpecial::TextWidth(std::string_view text, std::size_t n) const {
  if (text.empty()) return 0;
  return GetTextExtent(text.substr(0, std::min(n, text.size()))).cx;
}

LRESULT vmEditSpecial::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT result = TEdit::DefWindowProc(msg, w, l);
      // A new edit has its caret before its text, as the classic one.
      SetSelection(0, 0);
      piece->FitWidthToText();
      return result;
    }
    case WM_KEYDOWN:
    case WM_CHAR: return KeyMessage(msg, w, l);
    case WM_SYSKEYDOWN:
      if (w == VK_BACK) return 0;  // Alt+Backspace: the toolkit's undo
      return TEdit::DefWindowProc(msg, w, l);
    case WM_COMMAND:
      if (IsEditCommand(w)) return 0;
      return TEdit::DefWindowProc(msg, w, l);
    default:
      if (IsMouse(msg)) return MouseMessage(msg, w, l);
      return TEdit::DefWindowProc(msg, w, l);
  }
}

LRESULT vmEditSpecial::KeyMessage(UINT msg, WPARAM w, LPARAM l) {
  // A piece that has left its row (joined into its neighbour) waits to be
  // destroyed; the key belongs to the piece that took its text.
  if (!piece->InRow()) return 0;
  if (msg == WM_CHAR && (IsIgnoredControl(w) || HoldsControl())) return 0;
  if (msg == WM_KEYDOWN && IsClipboardShortcut(int(w))) return 0;
  if (piece->HandleMessage(msg, w, l) || !piece->InRow()) return 0;
  if (msg == WM_KEYDOWN && (w == VK_UP || w == VK_DOWN)) {
    StepCaret(w == VK_UP ? -1 : 1);
    Edited();
    return 0;
  }
  const LRESULT result = TEdit::DefWindowProc(msg, w, l);
  Edited();
  return result;
}

LRESULT vmEditSpecial::MouseMessage(UINT msg, WPARAM w, LPARAM l) {
  if (!piece->InRow()) return 0;
  TPoint point{std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
  ClientToScreen(point);
  box->ScreenToClient(point);
  const LPARAM inBox = LPARAM(MAKELONG(std::uint16_t(std::int16_t(point.x)), std::uint16_t(std::int16_t(point.y))));
  if (piece->HandleMessage(msg, w, inBox) || !piece->InRow()) return 0;
  if (msg == WM_MOUSEMOVE && (w & MK_LBUTTON)) return 0;
  return TEdit::DefWindowProc(msg, w, l);
}

void vmEditSpecial::StepCaret(int step) {
  int start = 0, end = 0;
  GetSelection(start, end);
  const int length = GetWindowTextLength();
  const int to = step < 0 ? std::max(0, start - 1) : std::min(length, end + 1);
  SetSelection(to, to);
}

void vmEditSpecial::Edited() {
  if (!piece->InRow()) return;
  piece->FitWidthToText();
  box->ScrollToCaret();
  box->TellTextChanged();
}
