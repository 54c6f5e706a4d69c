#pragma once
// The Title Bars page (dialog resource 26): the two templates from which the
// host builds window titles for documents with and without a profile, each in
// a template box of literal text and field codes. Below them the list of the
// fields the host knows; Insert (or a double click in the list) puts the
// selected field at the caret, Default puts both default templates back, and
// a field code can be dragged with the mouse within a box, into the other
// box, or out of both frames (which deletes it).
//
// A box the user did not change keeps its template exactly as it was read,
// so a template holding what the syntax drops (a % that starts no known code,
// a single @) survives a save. When the host lists no fields, each box holds
// its template as it is written, the list says so in lines that carry no
// code, and what the user types in a box is saved as typed.
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/cfg_window.h"
#include "platform/gdi/cursor.h"
#include "settings/title_bars_settings.h"
#include "settings/title_template.h"
#include "title/drag_image.h"
#include "title/editor_item_data.h"

class TButton;
class TListBox;
class TStatic;
class vmCodeEditBox;
class vmEditorCode;
class vmHostBinding;
class vmPopupStatic;
class vmStatic;

class vmConfigTitleDlg : public vmCfgWindow {
 public:
  // The bit of flags that is the page's own change flag.
  static constexpr std::uint16_t kModifiedFlag = 4;
  // The drag states.
  static constexpr std::uint16_t kIdle = 0;
  static constexpr std::uint16_t kOverCode = 128;
  static constexpr std::uint16_t kPressed = 256;
  static constexpr std::uint16_t kDragging = 512;
  // The first host text of the field list: descriptions and codes in turn,
  // up to this description.
  static constexpr const char* kDefaultProfiled = "%D\\%N-%V %M";
  static constexpr const char* kDefaultNonProfiled = "%P%F Non-Profiled";

  explicit vmConfigTitleDlg(TWindow* parent, TModule* module = nullptr);
  ~vmConfigTitleDlg() override;

  bool Find(TEventInfo& info) override;
  void SetupWindow() override;
  // The labels' mnemonics lead into the boxes they name.
  bool PreProcessMnemonic(TWindow* from, char ch, bool alt) override;

  // The drag and drop; points in the page's client coordinates. Each answers
  // whether it handled the message.
  virtual bool TrackMouseMove(unsigned keys, TPoint point);
  virtual bool TrackButtonUp(unsigned keys, TPoint point);
  virtual bool TrackButtonDown(unsigned keys, TPoint point);
  void FillControls() override;
  void CmOk();
  virtual void InsertField();
  virtual void ListDoubleClicked();
  virtual void RestoreDefaults();
  void StoreControls() override;
  // The page window's size changed: after the default handling the
  // controls follow.
  LRESULT EvSize(WPARAM w, LPARAM l);
  void LayoutControls();

  // The own flag or either template box's changed flag.
  bool IsModified() const override;
  void SetModified(bool value) override;

  // The template syntax against the field list (settings/title_template.h);
  // with an empty list the box holds the template as it is written.
  void ParseTemplate(vmCodeEditBox& box, const vmString& text);
  vmString ComposeTemplate(const vmEditorItemList& items) const;
  // The fields of the list, from its top.
  std::vector<vmTemplateField> Fields() const;

  vmTitleBarsSettings settings;
  std::uint16_t dragState = kIdle;
  std::uint16_t flags = 0;
  vmEditorCode* draggedItem = nullptr;
  TListBox* fieldList;
  vmStatic* profiledFrame;
  vmStatic* nonProfiledFrame;
  vmPopupStatic* spareFrame;
  TStatic* profiledOuterFrame;
  TStatic* nonProfiledOuterFrame;
  vmCodeEditBox* profiledBox;
  vmCodeEditBox* nonProfiledBox;
  vmCodeEditBox* spareBox;
  vmCodeEditBox* hoverBox = nullptr;
  TButton* insertButton;
  TButton* defaultButton;
  TSize minTrackSize;

 protected:
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;

 private:
  void FillFieldList();
  void FillFieldList(const vmHostBinding& host);
  void SetOwnModified() { flags |= kModifiedFlag; }
  // Hovering: which box and item lie under the point.
  void Hover(TPoint point);
  // No code is under the mouse any more (the rows are read again).
  void ForgetHover();
  bool InBoxRow(const vmEditorCode* item) const;
  vmCodeEditBox* BoxAt(TPoint screen) const;
  void ShowCursorOver(vmCodeEditBox* box, const TCursor* cursor);
  void StartDrag(TPoint point);
  void Drop(TPoint point);
  void DropInto(vmCodeEditBox& box, TPoint screen);
  void DropOnCode(vmCodeEditBox& box, vmEditorCode& code, vmEditorCode* item);
  TRect RectInPage(const TWindow& window) const;
  void MoveBy(TWindow* window, int dx, int dy, int dw, int dh);
  bool StaticColor(TDC& dc, const TWindow& control) const;
  void DrawArrow(const void* item) const;

  TCursor handCursor_;
  TWindow* arrowButtons_[4] = {};
  std::int16_t referenceWidth_ = 0;
  std::int16_t referenceHeight_ = 0;
  std::int16_t bottomGap_ = 0;
  TPoint grabOffset_;
  int draggedHeight_ = 0;
  vmDragImage dragImage_;
  // The dragged code's box before the drag, put back when the box it is
  // dropped in has no room for it.
  vmCodeEditBox* dragSource_ = nullptr;
  vmTemplateRow sourceRow_;
  const TCursor* cursorBeforeDrag_ = nullptr;
  std::vector<std::unique_ptr<vmString>> fieldCodes_;
  // The list holds the note that the host lists no fields.
  bool noteShown_ = false;
};
