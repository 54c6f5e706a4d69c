/*
 * Puts a QLineEdit behind the edit control and converts between its QString text and the
 * Windows-1252 strings of the program. A change of text comes back through the textChanged
 * connection made in MakePeer and leaves as EN_CHANGE by way of Notify. The selection and
 * insertion methods act straight on the live widget; without one they change nothing, and
 * GetSelection answers 0, 0.
 */
#include "platform/edit.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/cp1252_impl.h"
#include "platform/gdi_impl.h"
#include "platform/peer_widget_impl.h"

namespace {

// Refuses any text that Windows-1252 cannot hold, typed or pasted.
class TCp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid, rather than Intermediate, makes QLineEdit drop the edit at once and keep the old
  // text: a euro sign passes, a Greek omega does not.
  State validate(QString& input, int&) const override {
    std::string bytes;
    return Cp1252FromQString(input, bytes) ? Acceptable : Invalid;
  }
};

class TEditWidget : public TPeerWidget<QLineEdit> {
 public:
  TEditWidget(TWindow& window, QWidget* parent) : TPeerWidget<QLineEdit>(window, parent) {
    setValidator(new TCp1252Validator(this));
    setContextMenuPolicy(Qt::NoContextMenu);
  }

  std::string Text() const override {
    std::string s;
    Cp1252FromQString(text(), s);
    return s;
  }
  void SetText(const std::string& s) override {
    const QString next = QStringFromCp1252(s);
    if (next == text()) {
      // The classic edit reports a change for every text set, even the same.
      Notify(EN_CHANGE);
      return;
    }
    // The text differs here, so textChanged fires and sends EN_CHANGE; a Notify on this path too
    // would report the change twice.
    setText(next);
  }
  void BackgroundChanged() override {
    if (TWindow* w = Window()) {
      QPalette p = palette();
      // Base is the palette role QLineEdit fills its field with.
      p.setColor(QPalette::Base, QtColorOf(w->GetBkgndColor()));
      setPalette(p);
    }
    update();
  }
  void Notify(unsigned code) {
    if (auto* control = static_cast<TControl*>(Window())) control->NotifyParent(code);
  }

 protected:
  void FocusChanged(bool gained) override { Notify(gained ? EN_SETFOCUS : EN_KILLFOCUS); }
};

QLineEdit* LineEditOf(const TWindow& w) {
  return w.Peer() ? static_cast<QLineEdit*>(w.Peer()->Outer()) : nullptr;
}

}  // namespace

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit,
             TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLimit, module) {
  Attr.Style |= WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  SetClassName("edit");
  SetBkgndSysColor(COLOR_WINDOW);
}

TEdit::TEdit(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module) {
  SetClassName("edit");
  SetBkgndSysColor(COLOR_WINDOW);
}

void TEdit::SetTextLimit(int textLimit) {
  if (QLineEdit* edit = LineEditOf(*this)) edit->setMaxLength(textLimit > 0 ? textLimit : 32767);
}

void TEdit::GetSelection(int& start, int& end) const {
  start = end = 0;
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  // Without a selection selectionStart() is -1, so the caret position is given instead.
  if (!edit->hasSelectedText()) {
    start = end = edit->cursorPosition();
    return;
  }
  // Qt gives the lower end whichever way the selection was made: "ell" selected in "hello" yields
  // 1 and 4.
  start = edit->selectionStart();
  end = start + int(edit->selectedText().size());
}

void TEdit::SetSelection(int start, int end) {
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  const int length = int(edit->text().size());
  // In a text of 5 characters, (2, -1) selects 2 to 5, and (9, 9) ends as 5, 5, the caret at the
  // end. A negative start only drops the selection. A start beyond end passes a negative length,
  // which selects backwards: (4, 1) covers 1 to 4 with the caret at 1.
  if (end < 0 || end > length) end = length;
  if (start < 0) {
    edit->deselect();
    return;
  }
  start = std::min(start, length);
  if (start == end)
    edit->setCursorPosition(start);
  else
    edit->setSelection(start, end - start);
}

void TEdit::Insert(const char* text) {
  // A null text counts as empty and still deletes the selection.
  if (QLineEdit* edit = LineEditOf(*this)) edit->insert(QStringFromCp1252(text ? text : ""));
}

TWidgetPeer* TEdit::MakePeer() {
  auto* widget = new TEditWidget(*this, ParentWidgetOf(*this));
  widget->setFrame((Attr.Style & WS_BORDER) != 0);
  widget->setText(QStringFromCp1252(GetText()));
  widget->setMaxLength(GetTextLimit() > 0 ? GetTextLimit() : 32767);
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (Attr.Style & ES_RIGHT) widget->setAlignment(Qt::AlignRight);
  widget->setReadOnly(Attr.Style & ES_READONLY);
  widget->BackgroundChanged();
  // Connected last, so that filling in the initial text above sends no EN_CHANGE to the parent.
  QObject::connect(widget, &QLineEdit::textChanged, widget, [widget] { widget->Notify(EN_CHANGE); });
  return widget;
}
