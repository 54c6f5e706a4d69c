/*
 * Edits a title template as one row of gadgets, text pieces and codes, inside a frame that shows
 * part of it. Keys and characters reach HandleInput, which lets HandleKey move the caret, join
 * pieces or remove codes around current, the piece that holds the caret; mouse messages go on to
 * the owner. Removed gadgets wait in discarded_ until a posted message destroys them, because the
 * piece whose key is being handled may be among them. NoteEdit tells the owner of changes, a
 * layout refits the box to its row, and ScrollToCaret shifts the whole box within the frame.
 */
#include "title/code_edit_box.h"

#include <algorithm>

#include "platform/window/keyboard.h"
#include "title/code_move.h"
#include "title/edit_special.h"
#include "title/editor_code.h"
#include "title/editor_colors.h"
#include "title/editor_string.h"

// Shared by all boxes: SetCurrent and the drag code set it, and the destructor clears it so that
// it cannot point at a dead box.
vmCodeEditBox* vmCodeEditBox::activeBox = nullptr;

namespace {

// Destroys what left the row once the message that removed it is done.
constexpr UINT kDestroyDiscarded = WM_USER + 0x7E1;
// Where the box stands in its frame before any scrolling.
constexpr int kHomeX = 1;
// Also the gap above and below the box: SetupWindow takes it twice off the frame's inner height.
constexpr int kHomeY = 1;

using TPlacement = TGadgetWindow::TPlacement;

// The halves are read as signed, since a captured mouse may be left of or above the window: 0xFFFB
// is -5, not 65531.
TPoint PointOf(LPARAM l) {
  return {std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
}

LPARAM ParamOf(TPoint p) {
  return LPARAM(MAKELONG(std::uint16_t(std::int16_t(p.x)), std::uint16_t(std::int16_t(p.y))));
}

bool IsMouse(UINT msg) { return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP; }

}  // namespace

// Null for a null item as well as for the other kind, so callers can pass a neighbour that may not
// exist.
vmEditorString* AsPiece(TGadget* item) { return dynamic_cast<vmEditorString*>(item); }
vmEditorCode* AsCode(TGadget* item) { return dynamic_cast<vmEditorCode*>(item); }

// The frame is the parent window that clips the box; the owner is the window that receives its
// mouse messages and edit notices.
vmCodeEditBox::vmCodeEditBox(TWindow* owner, TWindow* frame, const TFont& font)
    : TGadgetWindow(frame, TDirection::Horizontal, &font), owner(owner) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  Attr.X = kHomeX;
  Attr.Y = kHomeY;
  Attr.W = kWidth;
  Attr.H = kMinHeight;
  SetClassName("vmCodeEditBox");
  SetBkgndColor(kEditorGrey);
}

vmCodeEditBox::~vmCodeEditBox() {
  if (activeBox == this) activeBox = nullptr;
}

// The row.

void vmCodeEditBox::InsertItem(TGadget* item, int placement, TGadget* sibling) {
  if (!item) return;
  if (placement == kAtCaret && current) {
    // Only a code can go in at the caret. The box has taken the item over by now, so it deletes
    // one that it cannot place.
    if (!AsCode(item)) {
      delete item;
      return;
    }
    // The piece decides the side: a negative answer puts the code before it, any other answer
    // behind it.
    const int side = current->SplitAtCaret();
    Insert(*item, side < 0 ? TPlacement::Before : TPlacement::After, current);
    return;
  }
  if (placement == kAtCaret) {
    Insert(*item, TPlacement::Before);
    return;
  }
  // Without a sibling, kAfter means the end of the row and kBefore its front.
  Insert(*item, placement == kAfter ? TPlacement::After : TPlacement::Before, sibling);
}

void vmCodeEditBox::InsertCodeAtPoint(vmEditorCode* code, vmEditorString* piece, int x) {
  // Inserting at the caret splits the current piece, so this piece must be current first.
  SetCurrent(piece);
  const std::size_t length = piece->Text().size();
  std::size_t caret = 0;
  if (length > 0) {
    caret = length + 1;
    for (std::size_t i = 1; i <= length; ++i) {
      // Takes the shortest beginning of the text that reaches x. If one, two and three characters
      // are 6, 12 and 18 wide, x = 8 gives 2, behind the character under the mouse.
      if (piece->WidthOf(i) >= x) {
        caret = i;
        break;
      }
    }
  }
  piece->SetCaret(int(caret));
  InsertItem(code, kAtCaret);
}

void vmCodeEditBox::InsertEmptyPiece(int placement, TGadget* sibling) {
  InsertItem(new vmEditorString(*this, ""), placement, sibling);
}

// The gadgets link forwards only, so this walks from the front. The first item gives null, but an
// item outside the row gives the last gadget, so membership must be settled beforehand.
TGadget* vmCodeEditBox::PreviousItem(const TGadget& item) const {
  TGadget* previous = nullptr;
  for (TGadget* g = FirstGadget(); g && g != &item; g = g->NextGadget()) previous = g;
  return previous;
}

TGadget* vmCodeEditBox::ItemAtX(int x) const {
  // The right edge belongs to the next item, so a shared border never matches two.
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget())
    if (x >= g->GetBounds().left && x < g->GetBounds().right) return g;
  return nullptr;
}

void vmCodeEditBox::Discard(TGadget& item) {
  if (!Remove(item)) return;
  // One message clears the whole list, so only the first item to enter it posts one.
  if (discarded_.empty()) PostMessage(kDestroyDiscarded);
  discarded_.emplace_back(&item);
}

void vmCodeEditBox::RemoveItem(TGadget* item) {
  if (!item || item->GetGadgetWindow() != this) return;
  // Both neighbours are read while the item is still linked; afterwards they could not be found
  // from it.
  TGadget* previous = PreviousItem(*item);
  TGadget* following = item->NextGadget();
  if (item == current) current = nullptr;
  Discard(*item);
  Invalidate();
  LayoutSession();
  edited = true;
  vmEditorString* before = AsPiece(previous);
  if (vmEditorString* after = AsPiece(following)) {
    // Two pieces that become neighbours are merged into the left one: "ab", a code and "cd" leave
    // "abcd". The left one becomes current before the right one is discarded, so current never
    // stays on a discarded piece.
    if (before) {
      current = before;
      before->AppendText(*after);
      Discard(*after);
      Invalidate();
      LayoutSession();
    } else if (previous) {
      current = nullptr;
    }
    return;
  }
  if (before) {
    current = before;
    return;
  }
  // No piece is on either side, as between two codes or in a row now empty, so an empty one gives
  // the caret a place.
  auto* empty = new vmEditorString(*this, "");
  InsertItem(empty, previous ? kAfter : kBefore, previous);
  current = empty;
}

void vmCodeEditBox::ClearItems() {
  while (TGadget* item = FirstGadget()) Discard(*item);
  current = nullptr;
  // A caller that clears the row as part of an edit has to set the flag again afterwards, as
  // NoteEdit does for a moved code.
  edited = false;
  // A new row starts at its beginning, wherever the old one was scrolled to.
  scrollX = 0;
  if (IsCreated()) MoveWindow(kHomeX, Attr.Y, kWidth, Attr.H, true);
}

TGadget* vmCodeEditBox::ItemAt(std::size_t index) const {
  TGadget* g = FirstGadget();
  for (std::size_t i = 0; g && i < index; ++i) g = g->NextGadget();
  return g;
}

std::size_t vmCodeEditBox::IndexOf(const TGadget& item) const {
  std::size_t index = 0;
  for (TGadget* g = FirstGadget(); g && g != &item; g = g->NextGadget()) ++index;
  return index;
}

void vmCodeEditBox::CollectItems(vmEditorItemList& list) const {
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    if (vmEditorString* piece = AsPiece(g)) {
      const std::string text = piece->Text();
      // Empty pieces exist only to hold the caret and are left out of the collected list.
      if (!text.empty()) list.push_back(std::make_unique<vmStringData>(vmString(text.c_str())));
    } else if (vmEditorCode* code = AsCode(g)) {
      list.push_back(std::make_unique<vmCodeData>(code->Code(), code->Name()));
    }
  }
}

// Keeps empty pieces, unlike CollectItems, so that an index in the result is also the index of the
// gadget in the box.
vmTemplateRow vmCodeEditBox::Row() const {
  vmTemplateRow row;
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    if (vmEditorString* piece = AsPiece(g))
      row.push_back(vmTemplateItem::Literal(piece->Text()));
    else if (vmEditorCode* code = AsCode(g))
      row.push_back(vmTemplateItem::Field(code->Code().Text(), code->Name().Text()));
  }
  return row;
}

// Adds to whatever is there and does no layout: callers clear the row first and lay it out
// afterwards.
void vmCodeEditBox::AppendRow(const vmTemplateRow& row) {
  for (const vmTemplateItem& item : row) {
    TGadget* gadget = nullptr;
    if (item.IsCode())
      gadget = new vmEditorCode(*this, vmString(item.text.c_str()), vmString(item.name.c_str()));
    else
      gadget = new vmEditorString(*this, item.text.c_str());
    InsertItem(gadget, kAfter);
  }
}

// Measures the row as if the piece replaced held text instead of its own; a null replaced measures
// it as it stands.
std::size_t vmCodeEditBox::ComposedLength(const vmEditorString* replaced, const std::string& text) const {
  vmTemplateRow row;
  std::size_t verbatimLength = 0;
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    if (vmEditorString* piece = AsPiece(g)) {
      row.push_back(vmTemplateItem::Literal(piece == replaced ? text : piece->Text()));
      verbatimLength += row.back().text.size();
    } else if (vmEditorCode* code = AsCode(g)) {
      row.push_back(vmTemplateItem::Field(code->Code().Text(), code->Name().Text()));
      verbatimLength += row.back().text.size();
    }
  }
  // Verbatim, the lengths simply add up: "ab" and a code of three characters make 5.
  return verbatim ? verbatimLength : ComposedTitleLength(row);
}

bool vmCodeEditBox::CanTakeText(const vmEditorString& piece, const std::string& text) const {
  const std::size_t after = ComposedLength(&piece, text);
  // A row already over the limit may still shrink. Were the limit 80, a row of 90 could go to 85
  // but not to 91.
  return after <= kTitleTemplateLimit || after <= ComposedLength(nullptr, {});
}

bool vmCodeEditBox::CanTakeCode(const vmString& code) const {
  // The code must fit with one character to spare. Were the limit 80, a row of 70 would take a
  // code of 9 but not of 10. A dragged code has already left its row, so it is not counted twice.
  return ComposedLength(nullptr, {}) + std::size_t(code.Length()) + 1 <= kTitleTemplateLimit;
}

// The caret.

void vmCodeEditBox::SetCurrent(vmEditorString* piece) {
  // Sets the bookkeeping only; callers place the caret and give the edit the focus themselves.
  current = piece;
  activeBox = this;
}

void vmCodeEditBox::MoveRight() {
  if (!current) return;
  TGadget* next = current->NextGadget();
  if (!AsCode(next)) return;
  vmEditorString* after = AsPiece(next->NextGadget());
  // After a code at the end of the row, or before another code, there is no text to enter, so an
  // empty piece is made.
  if (!after) {
    after = new vmEditorString(*this, "");
    InsertItem(after, kAfter, next);
    LayoutSession();
  }
  SetCurrent(after);
  after->SetCaret(0);
  after->edit->SetFocus();
}

void vmCodeEditBox::MoveLeft() {
  if (!current) return;
  TGadget* previous = PreviousItem(*current);
  if (!AsCode(previous)) return;
  vmEditorString* before = AsPiece(PreviousItem(*previous));
  if (before) {
    SetCurrent(before);
    // Coming from the right, the caret lands behind the text, next to the code it stepped over.
    before->SetCaret(int(before->Text().size()));
  } else {
    before = new vmEditorString(*this, "");
    InsertItem(before, kBefore, previous);
    Invalidate();
    LayoutSession();
    SetCurrent(before);
    before->SetCaret(0);
  }
  before->edit->SetFocus();
}

void vmCodeEditBox::MoveToEnd() {
  TGadget* last = LastGadget();
  if (!last) return;
  // A row that ends in a code gets an empty piece first, so the last gadget is certain to be one
  // that can hold the caret.
  if (AsCode(last)) {
    InsertEmptyPiece(kAfter, nullptr);
    LayoutSession();
  }
  vmEditorString* piece = AsPiece(LastGadget());
  SetCurrent(piece);
  piece->SetCaret(int(piece->Text().size()));
  piece->edit->SetFocus();
}

void vmCodeEditBox::MoveToStart() {
  TGadget* first = FirstGadget();
  if (!first) return;
  if (AsCode(first)) {
    InsertEmptyPiece(kBefore, nullptr);
    LayoutSession();
  }
  vmEditorString* piece = AsPiece(FirstGadget());
  SetCurrent(piece);
  piece->SetCaret(0);
  piece->edit->SetFocus();
}

bool vmCodeEditBox::BackspaceAtStart() {
  if (!current || !PreviousItem(*current)) return false;
  // Steps over the code and deletes it from its other side. The previous item must be a code: if
  // it were a piece, MoveLeft would stay put and DeleteRight would take the code on the right.
  // HandleKey ensures this by trying JoinWithPrevious first.
  MoveLeft();
  return DeleteRight();
}

bool vmCodeEditBox::DeleteRight() {
  if (!current) return false;
  vmEditorCode* code = AsCode(current->NextGadget());
  if (!code) return false;
  vmEditorString* piece = current;
  // Measured before the removal, which may append the text behind the code. With "ab" before it
  // and "cd" behind, the caret ends at 2, between b and c.
  const int junction = int(piece->Text().size());
  RemoveItem(code);
  piece->SetCaret(junction);
  piece->edit->SetFocus();
  return true;
}

void vmCodeEditBox::PutCaretAfter(TGadget& code) {
  vmEditorString* after = AsPiece(code.NextGadget());
  if (!after) {
    after = new vmEditorString(*this, "");
    InsertItem(after, kAfter, &code);
    LayoutSession();
  }
  SetCurrent(after);
  after->SetCaret(0);
  after->edit->SetFocus();
  ScrollToCaret();
}

void vmCodeEditBox::FocusAtEnd() {
  MoveToEnd();
  ScrollToCaret();
}

void vmCodeEditBox::FocusAtCaret() {
  // A current piece that has left the row cannot take the focus, so the caret then goes to the
  // start.
  if (current && current->InRow()) {
    SetCurrent(current);
    current->edit->SetFocus();
  } else {
    MoveToStart();
  }
  ScrollToCaret();
}

bool vmCodeEditBox::MoveCodeBesideCaret(int direction) {
  if (!current || current->HasSelection()) return false;
  const int caret = current->Caret();
  vmEditorCode* right = caret >= int(current->Text().size()) ? AsCode(current->NextGadget()) : nullptr;
  vmEditorCode* left = caret == 0 ? AsCode(PreviousItem(*current)) : nullptr;
  // In an empty piece between two codes both qualify, and the one on the side of the arrow wins.
  // Otherwise the only neighbour moves, whichever arrow was pressed.
  vmEditorCode* code = direction < 0 ? (left ? left : right) : (right ? right : left);
  if (!code) return false;
  // Settled before ClearItems, which takes the code out of the row; the caret later returns to
  // this same side.
  const bool caretBefore = code == right;
  vmTemplateRow row = Row();
  const std::optional<std::size_t> moved = MoveCodeInRow(row, IndexOf(*code), direction);
  if (!moved) return false;
  // The row is rebuilt; the pieces it had go once this key is done.
  ClearItems();
  AppendRow(row);
  Invalidate();
  LayoutSession();
  NoteEdit(false);
  // The index is the code's new place, so its neighbours are one before and one after. This relies
  // on MoveCodeInRow leaving a piece on the caret's side.
  vmEditorString* piece = AsPiece(ItemAt(caretBefore ? *moved - 1 : *moved + 1));
  SetCurrent(piece);
  piece->SetCaret(caretBefore ? int(piece->Text().size()) : 0);
  piece->edit->SetFocus();
  return true;
}

// Makes one piece of two that touch, such as "ab" and "cd", with the caret kept at 2. The row
// reads the same, so no edit is noted.
bool vmCodeEditBox::JoinWithNext() {
  vmEditorString* next = AsPiece(current->NextGadget());
  if (!next) return false;
  const int junction = int(current->Text().size());
  current->AppendText(*next);
  Discard(*next);
  current->SetCaret(junction);
  current->edit->SetFocus();
  return true;
}

// The current piece is the one that goes, though its edit may still be handling this key; Discard
// keeps it alive until then. The key is sent on and acted upon before this returns, so HandleKey
// does nothing more after true.
bool vmCodeEditBox::JoinWithPrevious(int vk) {
  vmEditorString* previous = AsPiece(PreviousItem(*current));
  if (!previous) return false;
  const int junction = int(previous->Text().size());
  previous->AppendText(*current);
  Discard(*current);
  SetCurrent(previous);
  previous->SetCaret(junction);
  previous->edit->SetFocus();
  // The key was meant for the joined text: it acts there, as in any piece.
  previous->edit->SendMessage(WM_KEYDOWN, WPARAM(vk), 1);
  return true;
}

void vmCodeEditBox::NoteEdit(bool typing) {
  changed = edited = true;
  const TWindow* frame = GetParent();
  // Posted rather than sent, so the owner acts after the key is done. The frame's id tells it
  // which box changed, and the code separates typing (EN_CHANGE) from codes moved or removed
  // (EN_UPDATE).
  if (owner && frame) owner->PostMessage(WM_COMMAND, MAKELONG(std::uint16_t(frame->GetId()), typing ? EN_CHANGE : EN_UPDATE), LPARAM(this));
}

// True withholds the key from the edit; false lets the edit act on it too. Needs a current piece,
// which HandleInput checks.
bool vmCodeEditBox::HandleKey(int vk) {
  auto typed = [this] { NoteEdit(true); };
  auto codeRemoved = [this] { NoteEdit(false); };
  if ((vk == VK_LEFT || vk == VK_RIGHT) && IsKeyDown(VK_CONTROL)) {
    // Not the toolkit's jump by words: the code beside the caret moves.
    MoveCodeBesideCaret(vk == VK_LEFT ? -1 : 1);
    return true;
  }
  if ((vk == VK_BACK || vk == VK_DELETE) && current->HasSelection()) {
    // The edit deletes the selected text, and nothing beside it.
    typed();
    return false;
  }
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
      // The order matters: inside the text the edit moves the caret itself, at its start a
      // touching piece is joined, and only then is a code stepped over.
      if (!current->CanMoveLeft() && !JoinWithPrevious(vk)) MoveLeft();
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (!current->CanMoveRight() && !JoinWithNext()) MoveRight();
      break;
    case VK_HOME: MoveToStart(); break;
    case VK_END: MoveToEnd(); break;
    case VK_BACK:
      if (current->PrepareBackspace())
        typed();
      else if (!JoinWithPrevious(vk) && BackspaceAtStart())
        codeRemoved();
      break;
    case VK_DELETE:
      // After a join there may be text right of the caret, so the piece is asked again. If the
      // joined piece was empty, the delete goes on to the code behind it.
      if (current->PrepareDelete() || (JoinWithNext() && current->PrepareDelete()))
        typed();
      else if (DeleteRight())
        codeRemoved();
      break;
    default: break;
  }
  return false;
}

LRESULT vmCodeEditBox::HandleInput(UINT msg, WPARAM w, LPARAM l) {
  LRESULT answer = 0;
  if (IsMouse(msg)) {
    answer = owner ? owner->SendMessage(msg, w, ToOwner(l)) : 0;
  } else if (current && msg == WM_KEYDOWN) {
    if (HandleKey(int(w))) answer = kRefused;
  } else if (current && msg == WM_CHAR) {
    const char ch = char(w & 0xFF);
    // Backspace acted as its key did; the toolkit's Delete brings a
    // character of its own, which types nothing.
    if (ch != '\b' && ch != '\x7f') {
      // Tests the text as it would be after this character, before anything is noted or changed.
      if (!CanTakeText(*current, current->TextTyping(ch))) return kRefused;
      NoteEdit(true);
      current->CharTyped(ch);
    }
  }
  ScrollToCaret();
  return answer;
}

// What a screen reader hears.

namespace {

// Used for both the spoken text and the offsets into it, which must count a code alike.
std::string SpokenCode(const vmEditorCode& code) {
  // Appended, not concatenated: GCC 12 at -O3 warns falsely (-Wrestrict) of "[" + name.
  std::string spoken(1, '[');
  spoken.append(code.Name().Text()).push_back(']');
  return spoken;
}

}  // namespace

std::string vmCodeEditBox::AccessibleText() const {
  std::string text;
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    if (vmEditorString* piece = AsPiece(g))
      text += piece->Text();
    else if (vmEditorCode* code = AsCode(g))
      text += SpokenCode(*code);
  }
  return text;
}

// In "ab[Title]cd" the piece "cd" starts at 2 + 7 = 9, so a caret at 1 within it is reported as
// 10.
int vmCodeEditBox::AccessibleOffsetOf(const vmEditorString& piece) const {
  int offset = 0;
  for (TGadget* g = FirstGadget(); g && g != &piece; g = g->NextGadget()) {
    if (vmEditorString* other = AsPiece(g))
      offset += int(other->Text().size());
    else if (vmEditorCode* code = AsCode(g))
      offset += int(SpokenCode(*code).size());
  }
  return offset;
}

int vmCodeEditBox::AccessibleCaret() const {
  if (!current || !current->InRow()) return 0;
  return AccessibleOffsetOf(*current) + std::clamp(current->Caret(), 0, int(current->Text().size()));
}

void vmCodeEditBox::AccessibleSelection(int& start, int& end) const {
  start = end = AccessibleCaret();
  if (!current || !current->InRow() || !current->HasSelection()) return;
  int from = 0, to = 0;
  current->edit->GetSelection(from, to);
  const int offset = AccessibleOffsetOf(*current);
  // The edit may give the ends in either order, so they are sorted here.
  start = offset + std::min(from, to);
  end = offset + std::max(from, to);
}

LPARAM vmCodeEditBox::ToOwner(LPARAM l) const {
  // Goes by way of the screen, which accounts for wherever the box has been scrolled to.
  TPoint p = PointOf(l);
  ClientToScreen(p);
  owner->ScreenToClient(p);
  return ParamOf(p);
}

void vmCodeEditBox::ScrollToCaret() {
  TellCaretMoved();
  TWindow* frame = GetParent();
  if (!current || !current->InRow() || !frame) return;
  const int caretX = current->CaretOffset().x;
  const int frameWidth = frame->GetClientRect().Width();
  // The caret's place as seen in the frame; scrollX is zero or negative while the box is shifted
  // left.
  const int inFrame = kHomeX + scrollX + caretX;
  int wanted = scrollX;
  if (inFrame > frameWidth - kCaretMargin)
    wanted = frameWidth - kCaretMargin - caretX - kHomeX;
  else if (inFrame < kCaretMargin)
    wanted = std::min(0, kCaretMargin - caretX - kHomeX);
  if (wanted == scrollX) return;
  scrollX = std::int16_t(wanted);
  MoveWindow(kHomeX + scrollX, Attr.Y, Width(), Attr.H, true);
  Invalidate();
}

// The window.

int vmCodeEditBox::RowHeight() const { return IsCreated() ? GetClientRect().Height() : Attr.H; }

void vmCodeEditBox::SetupWindow() {
  // As high as the inside of the frame, so that the items show whole.
  if (TWindow* frame = GetParent()) {
    const int inside = frame->GetClientRect().Height() - 2 * kHomeY;
    MoveWindow(Attr.X, Attr.Y, Attr.W, std::max(kMinHeight, inside));
  }
  TGadgetWindow::SetupWindow();
}

int vmCodeEditBox::Width() const { return IsCreated() ? GetWindowRect().Width() : Attr.W; }

void vmCodeEditBox::FitWidthToRow() {
  const TGadget* last = LastGadget();
  // Never narrower than kWidth, even for an empty row, and with room for the caret behind the last
  // item.
  const int wanted = std::max(kWidth, last ? last->GetBounds().right + kCaretMargin : 0);
  if (IsCreated() && wanted != Width()) MoveWindow(Attr.X, Attr.Y, wanted, Attr.H, true);
}

void vmCodeEditBox::LayoutGadgets() {
  TGadgetWindow::LayoutGadgets();
  FitWidthToRow();
  // Every change of the row's items ends in a layout.
  TellTextChanged();
  const int height = RowHeight();
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    TRect bounds = g->GetBounds();
    // Centres each item, an odd pixel going above it: 17 high in a row of 22 gives a top of 3,
    // leaving 2 below.
    const int top = (height - bounds.Height() + 1) / 2;
    if (bounds.top == top) continue;
    g->SetBounds(TRect::FromSize(bounds.left, top, bounds.Width(), bounds.Height()));
  }
}

LRESULT vmCodeEditBox::WindowProc(UINT msg, WPARAM w, LPARAM l) {
  if (msg == kDestroyDiscarded) {
    // Empties the list, so the next Discard posts a new message.
    discarded_.clear();
    return 0;
  }
  return TGadgetWindow::WindowProc(msg, w, l);
}

LRESULT vmCodeEditBox::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  // A nonzero answer says the background is already dealt with, so the system does not fill it.
  if (msg == WM_ERASEBKGND) return 1;
  if (IsMouse(msg)) return HandleInput(msg, w, l);
  if (msg == WM_COMMAND && HIWORD(w) == EN_CHANGE) {
    // Whatever changed the text, the piece stays as wide as it.
    auto* edit = dynamic_cast<vmEditSpecial*>(reinterpret_cast<TWindow*>(l));
    // A discarded piece can still report a change before it is destroyed; it no longer has a place
    // in the row to fit.
    if (edit && edit->piece->InRow()) edit->piece->FitWidthToText();
    TellTextChanged();
    return 0;
  }
  return TGadgetWindow::DefWindowProc(msg, w, l);
}
