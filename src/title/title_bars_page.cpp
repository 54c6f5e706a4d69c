#include "title/title_bars_page.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "host/host_binding.h"
#include "host/host_fields.h"
#include "platform/base/module.h"
#include "platform/base/response_table.h"
#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/global_cursor.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"
#include "settings/ascii_case.h"
#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title/editor_colors.h"
#include "title/editor_string.h"
#include "title/popup_static.h"
#include "title/vm_static.h"

namespace {

using R = TResponseRow<vmConfigTitleDlg>;
constexpr R kResponses[] = {
    R::Command(IDOK, &vmConfigTitleDlg::CmOk),
    R::Notify(ids::IDC_LIST_FIELDS, LBN_DBLCLK, &vmConfigTitleDlg::ListDoubleClicked),
    R::Command(ids::IDC_DEFAULTTITLES, &vmConfigTitleDlg::RestoreDefaults),
    R::Command(ids::IDC_INSERTFIELD, &vmConfigTitleDlg::InsertField),
    R::Message(WM_SIZE, &vmConfigTitleDlg::EvSize),
    // The clipboard commands' enablers come from the page base.
};

constexpr int kFrameTextLimit = 200;
constexpr int kLabelTextLimit = 256;
// The page may be dragged no smaller than its size at the last fill less
// these.
constexpr TSize kTrackSlack{80, 30};

// The page's one light grey brush, for its labels.
const TBrush& GreyBrush() {
  static const TBrush brush(kEditorGrey);
  return brush;
}

TPoint PointOf(LPARAM l) {
  return {std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
}

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

char UpperAscii(char c) { return UpperCaseAscii(std::string_view(&c, 1)).front(); }

// The letter after the first single '&' of a control's text, upper case; 0
// when there is none.
char MnemonicOf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return UpperAscii(text[i + 1]);
    ++i;
  }
  return 0;
}

vmString LoadedString(const TModule* module, int id) {
  char text[kLabelTextLimit] = "";
  if (module) module->LoadString(id, text, kLabelTextLimit);
  return vmString(text);
}

}  // namespace

vmConfigTitleDlg::vmConfigTitleDlg(TWindow* parent, TModule* module) : vmCfgWindow(parent, ids::IDD_TITLE, module) {
  if (const TModule* m = GetModule()) handCursor_ = TCursor(*m, ids::IDCUR_HAND_NAME);
  fieldList = new TListBox(this, ids::IDC_LIST_FIELDS);
  profiledFrame = new vmStatic(this, ids::IDC_FRAME_PROFILED, kFrameTextLimit);
  nonProfiledFrame = new vmStatic(this, ids::IDC_FRAME_NONPROFILED, kFrameTextLimit);
  spareFrame = new vmPopupStatic(this, ids::IDC_FRAME_SPARE, kFrameTextLimit);
  profiledOuterFrame = new TStatic(this, ids::IDC_FRAME_PROFILED_OUTER, kFrameTextLimit);
  nonProfiledOuterFrame = new TStatic(this, ids::IDC_FRAME_NONPROFILED_OUTER, kFrameTextLimit);
  const TGadgetWindowFont font(10);
  profiledBox = new vmCodeEditBox(this, profiledFrame, font);
  nonProfiledBox = new vmCodeEditBox(this, nonProfiledFrame, font);
  spareBox = new vmCodeEditBox(this, spareFrame, font);
  profiledFrame->heldBox = profiledBox;
  nonProfiledFrame->heldBox = nonProfiledBox;
  insertButton = new TButton(this, ids::IDC_INSERTFIELD);
  defaultButton = new TButton(this, ids::IDC_DEFAULTTITLES);
  new vmStatic(this, ids::IDC_LBL_TITLEPROFILED, kLabelTextLimit);
  new vmStatic(this, ids::IDC_LBL_TITLENONPRO, kLabelTextLimit);
  new vmStatic(this, ids::IDC_LBL_AVAILFIELDS, kLabelTextLimit);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox, spareBox})
    box->InsertItem(new vmEditorCode(*box, "Temp", "Temp"), vmCodeEditBox::kAfter);
}

vmConfigTitleDlg::~vmConfigTitleDlg() {
  // Only while dragging is the dragged item the page's own copy.
  if (dragState == kDragging) delete draggedItem;
  if (dragImage_.IsActive()) ::SetCursor(cursorBeforeDrag_);
}

bool vmConfigTitleDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

void vmConfigTitleDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  const int arrows[] = {ids::IDC_ARROW_PROFILED_RIGHT, ids::IDC_ARROW_NONPROFILED_RIGHT,
                        ids::IDC_ARROW_PROFILED_LEFT, ids::IDC_ARROW_NONPROFILED_LEFT};
  for (std::size_t i = 0; i < std::size(arrows); ++i) arrowButtons_[i] = ChildWithId(arrows[i]);
  insertButton->EnableWindow(false);
  // The controls are placed for this size until a fill records its own.
  const TRect client = GetClientRect();
  referenceWidth_ = std::int16_t(client.Width());
  referenceHeight_ = std::int16_t(client.Height());
  bottomGap_ = std::int16_t(client.Height() - RectInPage(*fieldList).bottom);
  FillIfLoaded();
}

bool vmConfigTitleDlg::PreProcessMnemonic(TWindow* from, char ch, bool alt) {
  // In the template both labels stand before both frames, so the dialog's
  // own rule (the next control after the label) would lead both into the
  // first box.
  const std::pair<int, vmStatic*> labels[] = {{ids::IDC_LBL_TITLEPROFILED, profiledFrame},
                                              {ids::IDC_LBL_TITLENONPRO, nonProfiledFrame}};
  if (alt) {
    for (const auto& [id, frame] : labels) {
      const TWindow* label = ChildWithId(id);
      if (label && MnemonicOf(label->GetText()) == UpperAscii(ch) && frame->IsWindowEnabled()) {
        frame->heldBox->FocusAtEnd();
        return true;
      }
    }
  }
  return vmCfgWindow::PreProcessMnemonic(from, ch, alt);
}

// Filling and storing.

void vmConfigTitleDlg::FillControls() {
  const std::uint16_t ownFlag = flags & kModifiedFlag;
  ForgetHover();
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox, spareBox}) box->ClearItems();
  if (fieldList->GetCount() == 0 || noteShown_) FillFieldList();
  ParseTemplate(*profiledBox, settings.profiled);
  ParseTemplate(*nonProfiledBox, settings.nonProfiled);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->Invalidate();
    box->LayoutSession();
  }
  const TRect client = GetClientRect();
  referenceWidth_ = std::int16_t(client.Width());
  referenceHeight_ = std::int16_t(client.Height());
  bottomGap_ = std::int16_t(client.Height() - RectInPage(*fieldList).bottom);
  const TRect window = GetWindowRect();
  minTrackSize = {window.Width() - kTrackSlack.cx, window.Height() - kTrackSlack.cy};
  isFilled = 1;
  flags = std::uint16_t((flags & ~kModifiedFlag) | ownFlag);
}

void vmConfigTitleDlg::FillFieldList() {
  fieldList->ClearList();
  noteShown_ = false;
  if (const vmHostBinding* host = vmHostBinding::Current()) FillFieldList(*host);
  if (fieldList->GetCount() > 0) return;
  // Where the fields would be, the page says why there are none, a line at
  // a time and in its own order; the lines carry no code.
  const vmString note = LoadedString(GetModule(), ids::IDS_TITLE_NOFIELDS);
  std::string_view rest = note.Text();
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    fieldList->InsertString(std::string(rest.substr(0, end)).c_str(), -1);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  noteShown_ = true;
}

void vmConfigTitleDlg::FillFieldList(const vmHostBinding& host) {
  for (const vmHostField& field : HostFields(host)) {
    const int index = fieldList->AddString(field.description.c_str());
    fieldCodes_.push_back(std::make_unique<vmString>(field.code.c_str()));
    fieldList->SetItemData(index, reinterpret_cast<std::intptr_t>(fieldCodes_.back().get()));
  }
}

std::vector<vmTemplateField> vmConfigTitleDlg::Fields() const {
  std::vector<vmTemplateField> fields;
  for (int i = 0; i < fieldList->GetCount(); ++i) {
    const auto* code = reinterpret_cast<const vmString*>(fieldList->GetItemData(i));
    if (code) fields.push_back({fieldList->GetString(i), code->Text()});
  }
  return fields;
}

void vmConfigTitleDlg::ParseTemplate(vmCodeEditBox& box, const vmString& text) {
  const std::vector<vmTemplateField> fields = Fields();
  box.verbatim = fields.empty();
  vmTemplateRow row = box.verbatim ? vmTemplateRow{vmTemplateItem::Literal(text.Text())}
                                   : ParseTitleTemplate(text.Text(), fields);
  // An empty template still gives the caret a place to type in.
  if (row.empty()) row.push_back(vmTemplateItem::Literal({}));
  box.AppendRow(row);
}

vmString vmConfigTitleDlg::ComposeTemplate(const vmEditorItemList& items) const {
  vmTemplateRow row;
  std::string verbatim;
  for (const auto& item : items) {
    if (const auto* text = dynamic_cast<const vmStringData*>(item.get())) {
      row.push_back(vmTemplateItem::Literal(text->text.Text()));
    } else if (const auto* code = dynamic_cast<const vmCodeData*>(item.get())) {
      row.push_back(vmTemplateItem::Field(code->code.Text(), code->name.Text()));
    }
    if (!row.empty()) verbatim += row.back().text;
  }
  if (Fields().empty()) return vmString(verbatim.c_str());
  return vmString(ComposeStoredTitleTemplate(row).c_str());
}

void vmConfigTitleDlg::StoreControls() {
  const std::pair<vmCodeEditBox*, vmString*> boxes[] = {{profiledBox, &settings.profiled},
                                                        {nonProfiledBox, &settings.nonProfiled}};
  for (const auto& [box, text] : boxes) {
    // A box left as it was read keeps its template exactly as stored.
    if (!box->edited) continue;
    vmEditorItemList items;
    box->CollectItems(items);
    text->Assign(ComposeTemplate(items));
  }
}

bool vmConfigTitleDlg::IsModified() const {
  return (flags & kModifiedFlag) != 0 || profiledBox->changed || nonProfiledBox->changed;
}

void vmConfigTitleDlg::SetModified(bool value) {
  flags = value ? std::uint16_t(flags | kModifiedFlag) : std::uint16_t(flags & ~kModifiedFlag);
  profiledBox->changed = value;
  nonProfiledBox->changed = value;
}

// Buttons and the list.

void vmConfigTitleDlg::CmOk() { CloseWindow(1); }

void vmConfigTitleDlg::InsertField() {
  vmCodeEditBox*& box = vmCodeEditBox::activeBox;
  if (box != profiledBox && box != nonProfiledBox) {
    box = profiledBox;
    box->current = AsPiece(box->FirstGadget());
  }
  const int line = fieldList->GetSelIndex();
  const auto* code = line >= 0 ? reinterpret_cast<const vmString*>(fieldList->GetItemData(line)) : nullptr;
  // A code that would make the template longer than the file holds is not
  // inserted, as an edit refuses typing past its limit.
  if (code && box->CanTakeCode(*code)) {
    auto* item = new vmEditorCode(*box, *code, vmString(fieldList->GetString(line).c_str()));
    box->InsertItem(item, vmCodeEditBox::kAtCaret);
    box->LayoutSession();
    box->edited = true;
    // Typing goes on after the new code, in the box it went into.
    box->PutCaretAfter(*item);
  }
  SetOwnModified();
}

void vmConfigTitleDlg::ListDoubleClicked() { InsertField(); }

void vmConfigTitleDlg::RestoreDefaults() {
  ForgetHover();
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->ClearItems();
    box->Invalidate();
  }
  ParseTemplate(*profiledBox, kDefaultProfiled);
  ParseTemplate(*nonProfiledBox, kDefaultNonProfiled);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->LayoutSession();
    box->edited = true;
  }
  SetOwnModified();
}

// Size.

LRESULT vmConfigTitleDlg::EvSize(WPARAM w, LPARAM l) {
  vmCfgWindow::DefWindowProc(WM_SIZE, w, l);
  // The window hears its first size while it is being made, before its
  // controls are placed for a size; those follow only later changes.
  if (referenceWidth_ > 0 || referenceHeight_ > 0) LayoutControls();
  return 0;
}

TRect vmConfigTitleDlg::RectInPage(const TWindow& window) const {
  const TRect r = window.GetWindowRect();
  TPoint topLeft = r.TopLeft();
  ScreenToClient(topLeft);
  return TRect::FromSize(topLeft.x, topLeft.y, r.Width(), r.Height());
}

void vmConfigTitleDlg::MoveBy(TWindow* window, int dx, int dy, int dw, int dh) {
  if (!window) return;
  const TRect r = RectInPage(*window);
  window->MoveWindow(r.left + dx, r.top + dy, r.Width() + dw, r.Height() + dh, false);
}

void vmConfigTitleDlg::LayoutControls() {
  const TRect client = GetClientRect();
  const int dx = client.Width() - referenceWidth_;
  const int dy = client.Height() - referenceHeight_;
  referenceWidth_ = std::int16_t(client.Width());
  referenceHeight_ = std::int16_t(client.Height());
  MoveBy(insertButton, dx, dy, 0, 0);
  MoveBy(defaultButton, dx, dy, 0, 0);
  MoveBy(arrowButtons_[0], dx, 0, 0, 0);
  MoveBy(arrowButtons_[1], dx, 0, 0, 0);
  for (TWindow* frame : {static_cast<TWindow*>(profiledFrame), static_cast<TWindow*>(nonProfiledFrame),
                         static_cast<TWindow*>(profiledOuterFrame), static_cast<TWindow*>(nonProfiledOuterFrame)})
    MoveBy(frame, 0, 0, dx, 0);
  const TRect list = RectInPage(*fieldList);
  fieldList->MoveWindow(list.left, list.top, list.Width() + dx, client.Height() - bottomGap_ - list.top, false);
  Invalidate(true);
}

// Default processing.

LRESULT vmConfigTitleDlg::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_CTLCOLORSTATIC:
      if (w && l && StaticColor(*reinterpret_cast<TDC*>(w), *reinterpret_cast<const TWindow*>(l)))
        return reinterpret_cast<LRESULT>(&GreyBrush());
      break;
    case WM_GETMINMAXINFO: {
      const LRESULT result = vmCfgWindow::DefWindowProc(msg, w, l);
      if (l) reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {minTrackSize.cx, minTrackSize.cy};
      return result;
    }
    case WM_DRAWITEM:
      DrawArrow(reinterpret_cast<const void*>(l));
      return 1;
    case WM_COMMAND:
      if (LOWORD(w) == ids::IDC_LIST_FIELDS && HIWORD(w) == LBN_SELCHANGE) insertButton->EnableWindow(true);
      break;
    case WM_MOUSEMOVE: return TrackMouseMove(unsigned(w), PointOf(l));
    case WM_LBUTTONDOWN: return TrackButtonDown(unsigned(w), PointOf(l));
    case WM_LBUTTONUP: return TrackButtonUp(unsigned(w), PointOf(l));
    default: break;
  }
  return vmCfgWindow::DefWindowProc(msg, w, l);
}

bool vmConfigTitleDlg::StaticColor(TDC& dc, const TWindow& control) const {
  const int id = control.GetId();
  if (id != ids::IDC_LBL_TITLEPROFILED && id != ids::IDC_LBL_TITLENONPRO && id != ids::IDC_LBL_AVAILFIELDS)
    return false;
  dc.SetBkColor(kEditorGrey);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  return true;
}

void vmConfigTitleDlg::DrawArrow(const void* drawItem) const {
  const auto* item = static_cast<const TDrawItemStruct*>(drawItem);
  if (!item || !item->hDC) return;
  TDC& dc = *item->hDC;
  const TRect& r = item->rcItem;
  const int saved = dc.SaveDC();
  dc.SelectObject(TPen(GetSysColor(COLOR_BTNFACE)));
  dc.SelectObject(TBrush(kEditorGrey));
  dc.Rectangle(r);
  const TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  const TColorRef light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const int middle = (r.top + r.bottom) / 2;
  const bool pointsLeft = item->CtlID == ids::IDC_ARROW_PROFILED_LEFT || item->CtlID == ids::IDC_ARROW_NONPROFILED_LEFT;
  if (pointsLeft) {
    dc.SelectObject(TPen(shadow, 2));
    dc.MoveTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(TPen(light, 2));
    dc.LineTo(r.left, middle);
  } else {
    dc.SelectObject(TPen(light, 2));
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom - 1);
    dc.SelectObject(TPen(shadow, 2));
    dc.LineTo(r.right - 1, middle);
  }
  dc.RestoreDC(saved);
}

// Hovering, drag and drop.

vmCodeEditBox* vmConfigTitleDlg::BoxAt(TPoint screen) const {
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    // Only the part of the box that its frame shows.
    const TRect shown = Intersection(box->GetWindowRect(), box->GetParent()->GetWindowRect());
    if (shown.Contains(screen)) return box;
  }
  return nullptr;
}

void vmConfigTitleDlg::ShowCursorOver(vmCodeEditBox* box, const TCursor* cursor) {
  for (vmCodeEditBox* b : {profiledBox, nonProfiledBox}) b->SetCursor(b == box ? cursor : nullptr);
}

void vmConfigTitleDlg::Hover(TPoint point) {
  TPoint screen = point;
  ClientToScreen(screen);
  hoverBox = BoxAt(screen);
  draggedItem = nullptr;
  dragState = kIdle;
  if (!hoverBox) {
    ShowCursorOver(nullptr, nullptr);
    return;
  }
  hoverBox->ScreenToClient(screen);
  TGadget* item = hoverBox->ItemAtX(screen.x);
  if (vmEditorCode* code = AsCode(item)) {
    draggedItem = code;
    dragState = kOverCode;
    ShowCursorOver(hoverBox, &handCursor_);
  } else if (AsPiece(item)) {
    static const TCursor textBeam(TCursor::Stock::TextBeam);
    ShowCursorOver(hoverBox, &textBeam);
  } else {
    ShowCursorOver(nullptr, nullptr);
  }
}

bool vmConfigTitleDlg::TrackMouseMove(unsigned keys, TPoint point) {
  switch (dragState) {
    case kIdle:
    case kOverCode: Hover(point); break;
    case kPressed:
      if (keys & MK_LBUTTON)
        StartDrag(point);
      else
        dragState = kOverCode;
      break;
    case kDragging:
      // A release the page never heard of (the mouse was taken from it)
      // ends the drag where the mouse is; the screen must not stay still.
      if (!(keys & MK_LBUTTON)) return TrackButtonUp(keys, point);
      dragImage_.MoveTo(point);
      break;
    default: return false;
  }
  return dragState != kIdle;
}

void vmConfigTitleDlg::ForgetHover() {
  if (dragState == kDragging) return;
  dragState = kIdle;
  draggedItem = nullptr;
  hoverBox = nullptr;
}

bool vmConfigTitleDlg::InBoxRow(const vmEditorCode* item) const {
  for (const vmCodeEditBox* box : {profiledBox, nonProfiledBox})
    for (TGadget* g = box->FirstGadget(); g; g = g->NextGadget())
      if (g == item) return true;
  return false;
}

bool vmConfigTitleDlg::TrackButtonDown(unsigned, TPoint point) {
  // The button goes down where the mouse is now, whether or not a move
  // over the code came first (the window that held the mouse before may
  // have taken that move).
  if (dragState == kIdle || dragState == kOverCode) Hover(point);
  if (dragState != kOverCode) {
    draggedItem = nullptr;
    return false;
  }
  dragState = kPressed;
  vmCodeEditBox::activeBox = hoverBox;
  return true;
}

bool vmConfigTitleDlg::TrackButtonUp(unsigned, TPoint point) {
  switch (dragState) {
    case kPressed: dragState = kOverCode; return true;
    case kDragging:
      if (draggedItem) Drop(point);
      dragState = kIdle;
      return true;
    default: return false;
  }
}

void vmConfigTitleDlg::StartDrag(TPoint point) {
  SetOwnModified();
  vmCodeEditBox* target = vmCodeEditBox::activeBox;
  // The code may have left its row since the button went down.
  if (!target || !InBoxRow(draggedItem)) {
    dragState = kIdle;
    draggedItem = nullptr;
    return;
  }
  vmCodeEditBox& source = *draggedItem->box;
  SetCapture();
  TPoint topLeft = draggedItem->GetBounds().TopLeft();
  source.ClientToScreen(topLeft);
  TPoint inPage = topLeft;
  ScreenToClient(inPage);
  grabOffset_ = {point.x - inPage.x, point.y - inPage.y};
  draggedHeight_ = draggedItem->GetBounds().Height();
  auto* copy = new vmEditorCode(*target, draggedItem->Code(), draggedItem->Name());
  dragImage_.Take(*draggedItem, topLeft);
  dragSource_ = &source;
  sourceRow_ = source.Row();
  source.RemoveItem(draggedItem);
  source.LayoutSession();
  source.Invalidate();
  source.UpdateWindow();
  draggedItem = copy;
  dragImage_.Start(point);
  dragState = kDragging;
  cursorBeforeDrag_ = ::SetCursor(&handCursor_);
}

void vmConfigTitleDlg::Drop(TPoint point) {
  TPoint drop{point.x - grabOffset_.x, point.y - grabOffset_.y + draggedHeight_ / 2};
  ClientToScreen(drop);
  const bool inProfiled = profiledFrame->GetWindowRect().Contains(drop);
  const bool inNonProfiled = !inProfiled && nonProfiledFrame->GetWindowRect().Contains(drop);
  if (inProfiled) vmCodeEditBox::activeBox = profiledBox;
  if (inNonProfiled) vmCodeEditBox::activeBox = nonProfiledBox;
  dragImage_.End();
  ReleaseCapture();
  ::SetCursor(cursorBeforeDrag_);
  vmCodeEditBox* target = vmCodeEditBox::activeBox;
  // Dropped outside both frames, the code is gone.
  if (target && (inProfiled || inNonProfiled)) {
    if (target->CanTakeCode(draggedItem->Code())) {
      DropInto(*target, drop);
    } else if (dragSource_) {
      // No room there: the code's own box is put back as it was.
      dragSource_->ClearItems();
      dragSource_->AppendRow(sourceRow_);
      dragSource_->LayoutSession();
      dragSource_->edited = true;
    }
  }
  delete draggedItem;
  draggedItem = nullptr;
  dragSource_ = nullptr;
  sourceRow_.clear();
  SetOwnModified();
}

void vmConfigTitleDlg::DropInto(vmCodeEditBox& box, TPoint screen) {
  auto* item = new vmEditorCode(box, draggedItem->Code(), draggedItem->Name());
  TPoint p = screen;
  box.ScreenToClient(p);
  TGadget* under = box.ItemAtX(p.x);
  if (!under && p.x < 0 && box.FirstGadget()) {
    // Left of the row inside the frame: at its front.
    TGadget* first = box.FirstGadget();
    box.InsertItem(item, vmCodeEditBox::kBefore, first);
    if (AsCode(first)) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, item);
  } else {
    // Right of the row inside the frame: at its end.
    if (!under) under = box.LastGadget();
    if (vmEditorString* piece = AsPiece(under)) {
      box.InsertCodeAtPoint(item, piece, p.x - piece->GetBounds().left);
      if (AsCode(item->NextGadget())) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, item);
    } else if (vmEditorCode* code = AsCode(under)) {
      DropOnCode(box, *code, item);
    } else {
      box.InsertItem(item, vmCodeEditBox::kAfter);
    }
  }
  box.LayoutSession();
  box.edited = true;
}

void vmConfigTitleDlg::DropOnCode(vmCodeEditBox& box, vmEditorCode& code, vmEditorCode* item) {
  TGadget* next = code.NextGadget();
  if (!next || AsCode(next)) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, &code);
  box.InsertItem(item, vmCodeEditBox::kAfter, &code);
  box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, &code);
}
