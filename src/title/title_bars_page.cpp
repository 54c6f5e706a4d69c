/*
 * Shows the two window title templates in boxes of text and code pieces, and turns edited boxes
 * back into template strings. FillPage runs the settings through ParseTemplate into the boxes;
 * StoreControls takes them back through StoredTemplate and ComposeTemplate, and UpdatePreviews
 * uses that same path to show what a save would give. Both directions depend on the field list,
 * whose item data point to the code strings, so the list has to be filled before a template is
 * parsed. A box's edited flag decides whether its template is composed anew, while the changed
 * flags and the page's own answer IsModified.
 */
#include "title/title_bars_page.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "host/host_binding.h"
#include "host/host_fields.h"
#include "host/host_text_numbers.h"
#include "platform/base/module.h"
#include "platform/base/response_table.h"
#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/system_metrics.h"
#include "pages/page_controls.h"
#include "resources/ids.h"
#include "common/ascii_case.h"
#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title/editor_colors.h"
#include "title/editor_string.h"
#include "title/popup_static.h"
#include "title/vm_static.h"

namespace {

using Page = vmConfigTitleDlg;
using R = TResponseRow<Page>;
// Find looks here before it asks the page base, so a row takes its message away from the base.
// Handlers that still want the default treatment, such as EvGetMinMaxInfo, call DefWindowProc
// themselves.
constexpr R kResponses[] = {
    R::Notify(ids::IDC_LIST_FIELDS, LBN_DBLCLK, &Page::ListDoubleClicked),
    R::Notify(ids::IDC_LIST_FIELDS, LBN_SELCHANGE, &Page::FieldSelected),
    R::Command(ids::IDC_DEFAULTTITLES, &Page::RestoreDefaults),
    R::Command(ids::IDC_INSERTFIELD, &Page::InsertField),
    R::Message(WM_CTLCOLORSTATIC, &Page::EvCtlColorStatic),
    R::Message(WM_GETMINMAXINFO, &Page::EvGetMinMaxInfo),
    R::Message(WM_DRAWITEM, &Page::EvDrawItem),
    R::Message(WM_MOUSEMOVE, &Page::EvMouseMove),
    R::Message(WM_LBUTTONDOWN, &Page::EvLButtonDown),
    R::Message(WM_LBUTTONUP, &Page::EvLButtonUp),
    // The size, OK and the clipboard commands' enablers come from the page base.
};

constexpr int kFrameTextLimit = 200;
constexpr int kLabelTextLimit = 256;
// The page may be dragged no smaller than its size at the last fill less
// these.
constexpr TSize kTrackSlack{80, 30};

// The page's one light grey brush, for its labels.
const TBrush& GreyBrush() {
  // Static because EvCtlColorStatic returns the brush's address, which has to stay valid after the
  // handler has returned.
  static const TBrush brush(kEditorGrey);
  return brush;
}

// The casts to 16 bits keep the sign, since a point left of or above the page has negative
// coordinates. With 0xFFFF in the low word and 5 in the high word the point is (-1, 5), not
// (65535, 5).
TPoint PointOf(LPARAM l) {
  return {std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
}

char UpperAscii(char c) { return UpperCaseAscii(std::string_view(&c, 1)).front(); }

// The letter after the first single '&' of a control's text, upper case; 0
// when there is none.
char MnemonicOf(std::string_view text) {
  // A doubled '&' stands for a plain one, so both are skipped: "R&&D &Titles" gives 'T'. The bound
  // i + 1 leaves out a last '&' with nothing after it.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return UpperAscii(text[i + 1]);
    ++i;
  }
  return 0;
}

// Each template's frame, and the label that names it.
constexpr vmCfgWindow::vmSettingControl kShown[] = {{ids::IDC_FRAME_PROFILED, vm_keys::kTitleProfiled},
                                                    {ids::IDC_FRAME_NONPROFILED, vm_keys::kTitleNonProfiled}};
// The 0 for other controls tells ControlLabel to leave the name to the page base.
int LabelOf(int frame) {
  return frame == ids::IDC_FRAME_PROFILED ? ids::IDC_LBL_TITLEPROFILED
         : frame == ids::IDC_FRAME_NONPROFILED ? ids::IDC_LBL_TITLENONPRO
                                               : 0;
}

vmString LoadedString(const TModule* module, int id) {
  char text[kLabelTextLimit] = "";
  if (module) module->LoadString(id, text, kLabelTextLimit);
  return vmString(text);
}

}  // namespace

vmConfigTitleDlg::vmConfigTitleDlg(TWindow* parent, vmTitleBarsSettings& settings, TModule* module) : vmCfgWindow(parent, ids::IDD_TITLE, module), settings(settings) {
  fieldList = new TListBox(this, ids::IDC_LIST_FIELDS);
  // The frames come before the boxes, since each box is built on its frame; heldBox can be linked
  // back only once the box exists.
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
  profiledPreview = new TStatic(this, ids::IDC_LBL_PREVIEW_PROFILED, kLabelTextLimit);
  nonProfiledPreview = new TStatic(this, ids::IDC_LBL_PREVIEW_NONPROFILED, kLabelTextLimit);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox, spareBox})
    box->InsertItem(new vmEditorCode(*box, "Temp", "Temp"), vmCodeEditBox::kAfter);
  // Made after the two boxes because it takes references to them. The callback lets a drag mark
  // the page modified; it captures this, so it must not be called once the page is gone.
  drag_ = std::make_unique<vmCodeDragDrop>(*this, GetModule(), *profiledBox, *nonProfiledBox,
                                           [this] { SetOwnModified(); });
  reference_.RecordTemplate(*this);
}

vmConfigTitleDlg::~vmConfigTitleDlg() = default;

bool vmConfigTitleDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

void vmConfigTitleDlg::SetupPage() {
  insertButton->EnableWindow(false);
  // A screen reader names each box after its label, as it hears the label.
  const std::pair<int, vmCodeEditBox*> named[] = {{ids::IDC_LBL_TITLEPROFILED, profiledBox},
                                                  {ids::IDC_LBL_TITLENONPRO, nonProfiledBox}};
  for (const auto& [id, box] : named)
    if (const TWindow* label = ChildWithId(id)) {
      box->accessibleName = SpokenLabel(label->GetText());
      box->AccessibleLabelledBy(*label);
    }
  bottomGap_ = GapBelow(*this, ids::IDC_LIST_FIELDS);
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
      // Upper case on both sides makes the match ignore case: 'p' finds a label "&Profiled". With
      // a disabled frame the key falls through to the base's rule.
      if (label && MnemonicOf(label->GetText()) == UpperAscii(ch) && frame->IsWindowEnabled()) {
        frame->heldBox->FocusAtEnd();
        return true;
      }
    }
  }
  return vmCfgWindow::PreProcessMnemonic(from, ch, alt);
}

// Filling and storing.

void vmConfigTitleDlg::FillPage() {
  drag_->ForgetHover();
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox, spareBox}) box->ClearItems();
  // A list with real fields is kept from one fill to the next. An empty one, or one holding the
  // note, is filled anew, so fields the host lists by then appear. This comes before the parsing,
  // which matches codes against the list.
  if (fieldList->GetCount() == 0 || noteShown_) FillFieldList();
  ParseTemplate(*profiledBox, settings.profiled);
  ParseTemplate(*nonProfiledBox, settings.nonProfiled);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->Invalidate();
    box->LayoutSession();
  }
  // The size reference, the gap and the minimum size all start over from the page as it stands
  // now. A window of 500 by 400 gives a minimum of 420 by 370.
  reference_.Record(*this);
  bottomGap_ = GapBelow(*this, ids::IDC_LIST_FIELDS);
  const TRect window = GetWindowRect();
  minTrackSize = {window.Width() - kTrackSlack.cx, window.Height() - kTrackSlack.cy};
  UpdatePreviews();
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
    // Without a further line break find returns npos, which min cuts to the length of the rest, so
    // the last line is taken whole and the loop ends. "A\n\nB" gives three entries, the middle one
    // empty; a final line break adds none.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    fieldList->InsertString(std::string(rest.substr(0, end)).c_str(), -1);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  noteShown_ = true;
}

void vmConfigTitleDlg::FillFieldList(const vmHostBinding& host) {
  samples_.clear();
  for (const vmHostField& field : HostFields(host)) {
    samples_.push_back({field.code, field.sample});
    const int index = fieldList->AddString(field.description.c_str());
    // The list item keeps a bare address, so each code lives in its own allocation: fieldCodes_
    // may move its pointers as it grows, but the strings stay where they are. Emptying fieldCodes_
    // while the list still holds items would leave those addresses dangling.
    fieldCodes_.push_back(std::make_unique<vmString>(field.code.c_str()));
    fieldList->SetItemData(index, reinterpret_cast<std::intptr_t>(fieldCodes_.back().get()));
  }
}

std::vector<vmTemplateField> vmConfigTitleDlg::Fields() const {
  // Lines of the note have no item data and are left out, so they never count as fields.
  // ParseTemplate and ComposeTemplate both switch to plain text when the result is empty.
  std::vector<vmTemplateField> fields;
  for (int i = 0; i < fieldList->GetCount(); ++i) {
    const auto* code = reinterpret_cast<const vmString*>(fieldList->GetItemData(i));
    if (code) fields.push_back({fieldList->GetString(i), code->Text()});
  }
  return fields;
}

void vmConfigTitleDlg::ParseTemplate(vmCodeEditBox& box, const vmString& text) {
  // Only appends: the callers clear the box first and call LayoutSession afterwards. With no
  // fields the whole text becomes one literal, so a % in it stays a plain character.
  const std::vector<vmTemplateField> fields = Fields();
  box.verbatim = fields.empty();
  vmTemplateRow row = box.verbatim ? vmTemplateRow{vmTemplateItem::Literal(text.Text())}
                                   : ParseTitleTemplate(text.Text(), fields);
  // An empty template still gives the caret a place to type in.
  if (row.empty()) row.push_back(vmTemplateItem::Literal({}));
  box.AppendRow(row);
}

vmString vmConfigTitleDlg::ComposeTemplate(const vmEditorItemList& items) const {
  // The pieces are gathered twice, as a row for the template syntax and as their texts joined.
  // Without fields the joined text is the answer: "a%" followed by "b" gives "a%b".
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

vmString vmConfigTitleDlg::StoredTemplate(vmCodeEditBox& box, const vmString& loaded) const {
  // A box left as it was read keeps its template exactly as stored.
  if (!box.edited) return loaded;
  vmEditorItemList items;
  box.CollectItems(items);
  return ComposeTemplate(items);
}

void vmConfigTitleDlg::StoreControls() {
  // The current setting is passed as the loaded text, so an unedited box assigns the setting to
  // itself.
  settings.profiled = StoredTemplate(*profiledBox, settings.profiled);
  settings.nonProfiled = StoredTemplate(*nonProfiledBox, settings.nonProfiled);
}

// The previews.

void vmConfigTitleDlg::UpdatePreviews() {
  if (!IsCreated()) return;
  char label[vmInterpreter::kHostTextSize];
  interpreter.GetHostText(HostTextNumber(vmHostText::PreviewLabel), label, "[?]Shows as:");
  const std::vector<vmTemplateField> fields = Fields();
  const std::pair<vmCodeEditBox*, TStatic*> previews[] = {{profiledBox, profiledPreview},
                                                          {nonProfiledBox, nonProfiledPreview}};
  for (const auto& [box, preview] : previews) {
    const vmString& loaded = box == profiledBox ? settings.profiled : settings.nonProfiled;
    const std::string text =
        std::string(label) + " " + TitlePreview(StoredTemplate(*box, loaded).Text(), fields, samples_);
    // Set only when it changed: idle time comes often, a repaint is not free.
    if (preview->GetText() != text) preview->SetText(text.c_str());
  }
}

bool vmConfigTitleDlg::IdleAction(long idleCount) {
  UpdatePreviews();
  return vmCfgWindow::IdleAction(idleCount);
}

std::span<const vmCfgWindow::vmSettingControl> vmConfigTitleDlg::SettingControls() const { return kShown; }

vmCodeEditBox* vmConfigTitleDlg::BoxOf(int control) const {
  return control == ids::IDC_FRAME_PROFILED ? profiledBox : control == ids::IDC_FRAME_NONPROFILED ? nonProfiledBox : nullptr;
}

TWindow* vmConfigTitleDlg::AccessibleWindowOf(int control) const {
  if (vmCodeEditBox* box = BoxOf(control)) return box;
  return vmCfgWindow::AccessibleWindowOf(control);
}

std::string vmConfigTitleDlg::ControlLabel(int control) const {
  const TWindow* label = LabelOf(control) ? ChildWithId(LabelOf(control)) : nullptr;
  return label ? SpokenLabel(label->GetText()) : vmCfgWindow::ControlLabel(control);
}

void vmConfigTitleDlg::Reveal(const vmFixedSetting* setting, int control) {
  if (vmCodeEditBox* box = BoxOf(control))
    box->FocusAtCaret();
  else
    vmCfgWindow::Reveal(setting, control);
}

void vmConfigTitleDlg::SetOwnModified() {
  isModified = true;
  PostChange(0, false);
}

bool vmConfigTitleDlg::IsModified() const {
  return isModified || profiledBox->changed || nonProfiledBox->changed;
}

void vmConfigTitleDlg::SetModified(bool value) {
  // All three flags are written because IsModified is true if one of them is. The boxes' edited
  // flags are left alone here, so clearing the modified state does not by itself make
  // StoredTemplate return the loaded text again.
  isModified = value;
  profiledBox->changed = value;
  nonProfiledBox->changed = value;
}

// Buttons and the list.

void vmConfigTitleDlg::InsertField() {
  // A reference to the shared pointer, so the assignment below changes the active box itself. With
  // no active box, or one other than the page's two templates, the profiled box is taken, at its
  // first piece.
  vmCodeEditBox*& box = vmCodeEditBox::activeBox;
  if (box != profiledBox && box != nonProfiledBox) {
    box = profiledBox;
    box->current = AsPiece(box->FirstGadget());
  }
  const int line = fieldList->GetSelIndex();
  // No selection gives a negative index, and a note line has no item data; either way code is null
  // and nothing is inserted.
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
  drag_->ForgetHover();
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->ClearItems();
    box->Invalidate();
  }
  ParseTemplate(*profiledBox, kDefaultProfiled);
  ParseTemplate(*nonProfiledBox, kDefaultNonProfiled);
  for (vmCodeEditBox* box : {profiledBox, nonProfiledBox}) {
    box->LayoutSession();
    // Without this mark StoredTemplate would return the template the box was read with, and the
    // defaults would be lost on saving.
    box->edited = true;
  }
  SetOwnModified();
}

// Size.

void vmConfigTitleDlg::LayoutControls() {
  // Advance yields the growth since the reference was last taken, and without any there is nothing
  // to move. For a page 40 wider and 20 higher, the buttons move by both, the right arrows by 40
  // across, and the frames and previews become 40 wider.
  const TSize d = reference_.Advance(*this);
  if (d == TSize{}) return;
  for (const int id : {ids::IDC_INSERTFIELD, ids::IDC_DEFAULTTITLES}) ShiftControl(*this, id, d.cx, d.cy);
  for (const int id : {ids::IDC_ARROW_PROFILED_RIGHT, ids::IDC_ARROW_NONPROFILED_RIGHT})
    ShiftControl(*this, id, d.cx, 0);
  for (const int id : {ids::IDC_FRAME_PROFILED, ids::IDC_FRAME_NONPROFILED, ids::IDC_FRAME_PROFILED_OUTER,
                       ids::IDC_FRAME_NONPROFILED_OUTER, ids::IDC_LBL_PREVIEW_PROFILED,
                       ids::IDC_LBL_PREVIEW_NONPROFILED})
    ShiftControl(*this, id, 0, 0, d.cx, 0);
  StretchToBottom(*this, ids::IDC_LIST_FIELDS, d.cx, bottomGap_);
  Invalidate(true);
}

// Messages.

LRESULT vmConfigTitleDlg::EvCtlColorStatic(WPARAM w, LPARAM l) {
  // Both parameters carry object addresses here, w the TDC and l the control, not handles. A
  // control that StaticColor turns down goes to the base.
  if (w && l && StaticColor(*reinterpret_cast<TDC*>(w), *reinterpret_cast<const TWindow*>(l)))
    return reinterpret_cast<LRESULT>(&GreyBrush());
  return vmCfgWindow::DefWindowProc(WM_CTLCOLORSTATIC, w, l);
}

LRESULT vmConfigTitleDlg::EvGetMinMaxInfo(WPARAM w, LPARAM l) {
  // The base goes first, so that the minimum written after it stands.
  const LRESULT result = vmCfgWindow::DefWindowProc(WM_GETMINMAXINFO, w, l);
  if (l) reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {minTrackSize.cx, minTrackSize.cy};
  return result;
}

LRESULT vmConfigTitleDlg::EvDrawItem(WPARAM, LPARAM l) {
  DrawArrow(reinterpret_cast<const void*>(l));
  return 1;
}

// The drag takes the mouse; the toolkit's own handling never runs for it.
LRESULT vmConfigTitleDlg::EvMouseMove(WPARAM w, LPARAM l) { return drag_->TrackMouseMove(unsigned(w), PointOf(l)); }
LRESULT vmConfigTitleDlg::EvLButtonDown(WPARAM w, LPARAM l) {
  return drag_->TrackButtonDown(unsigned(w), PointOf(l));
}
LRESULT vmConfigTitleDlg::EvLButtonUp(WPARAM w, LPARAM l) { return drag_->TrackButtonUp(unsigned(w), PointOf(l)); }

void vmConfigTitleDlg::FieldSelected() { insertButton->EnableWindow(true); }

bool vmConfigTitleDlg::StaticColor(TDC& dc, const TWindow& control) const {
  // True makes EvCtlColorStatic answer with the grey brush, which the background colour set here
  // matches. The previews are not among these ids.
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
  // The pens and brushes chosen below last until RestoreDC puts the old ones back, so a return
  // between the two would leave the DC changed.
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
    // For a 20 by 11 rectangle at the origin, middle is 5, and the path runs from (19, 10) up to
    // (19, 0) and on to (0, 5). Changing the pen keeps the current position, so the second line
    // starts where the first ended.
    dc.MoveTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(TPen(light, 2));
    dc.LineTo(r.left, middle);
  } else {
    dc.SelectObject(TPen(light, 2));
    // In the same rectangle the path is (0, 0), (0, 10), (19, 5), this time with the light pen
    // first.
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom - 1);
    dc.SelectObject(TPen(shadow, 2));
    dc.LineTo(r.right - 1, middle);
  }
  dc.RestoreDC(saved);
}
