#include "platform/controls/edit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"

namespace {

// The text limit as the classic edit keeps it: the user's typing and pasting
// (and Insert) may not grow the text beyond it, but the program's SetText is
// taken whole and never cut, and a text already longer may still be edited
// down. The toolkit's own maximum length would cut the program's text.
constexpr int kNoLimit = 32767;
// The margin the toolkit's line edit leaves on each side of its text.
constexpr int kToolkitTextMargin = 2;

// Refuses any text that Windows-1252 cannot hold, typed or pasted, any edit
// that grows the text beyond the limit, and any that adds a refused
// character. The toolkit validates the program's setText too and keeps it
// whatever the answer, but an invalid answer there would stop it from
// refusing the user's next edit.
struct TEditInput {
  int limit = kNoLimit;
  QString before;   // the text before the change being validated
  QString refused;  // characters the user may not add
  bool programSetting = false;

  qsizetype RefusedIn(const QString& text) const {
    qsizetype count = 0;
    for (const QChar c : refused) count += text.count(c);
    return count;
  }
};

class TEditValidator : public QValidator {
 public:
  TEditValidator(QObject* parent, const TEditInput& state) : QValidator(parent), state_(state) {}
  State validate(QString& input, int&) const override {
    std::string bytes;
    if (!Cp1252FromQString(input, bytes)) return Invalid;
    if (state_.programSetting) return Acceptable;
    const bool grows = input.size() > state_.before.size();
    if (grows && input.size() > state_.limit) return Invalid;
    // A refused character the program put there may stay; only adding one is refused.
    return state_.RefusedIn(input) > state_.RefusedIn(state_.before) ? Invalid : Acceptable;
  }

 private:
  const TEditInput& state_;
};

class TEditWidget : public TPeerWidget<QLineEdit> {
 public:
  TEditWidget(TWindow& window, QWidget* parent) : TPeerWidget<QLineEdit>(window, parent) {
    setMaxLength(kNoLimit);
    setValidator(new TEditValidator(this, input_));
    setContextMenuPolicy(Qt::NoContextMenu);
    // The classic edit takes text only from its keys and commands: none
    // dropped on it, none pasted by the middle button.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { input_.before = text; });
  }

  void SetLimit(int textLimit) { input_.limit = textLimit > 0 ? textLimit : kNoLimit; }
  void SetRefused(const QString& characters) { input_.refused = characters; }
  void SetProgramText(const QString& text) {
    input_.programSetting = true;
    setText(text);
    input_.programSetting = false;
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
    SetProgramText(next);
  }
  // A disabled edit shows the button face behind grey text, as the classic
  // three-dimensional look draws it, whatever colour the edit has otherwise.
  void BackgroundChanged() override {
    if (TWindow* w = Window()) {
      QPalette p = palette();
      p.setColor(QPalette::Base, QtColorOf(w->GetBkgndColor()));
      p.setColor(QPalette::Disabled, QPalette::Base, QtColorOf(GetSysColor(COLOR_BTNFACE)));
      p.setColor(QPalette::Disabled, QPalette::Text, QtColorOf(GetSysColor(COLOR_GRAYTEXT)));
      setPalette(p);
    }
    update();
  }
  void Notify(unsigned code) {
    if (auto* control = static_cast<TControl*>(Window())) control->NotifyParent(code);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::MiddleButton) QLineEdit::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::MiddleButton) QLineEdit::mouseReleaseEvent(e);
  }
  void FocusChanged(bool gained) override { Notify(gained ? EN_SETFOCUS : EN_KILLFOCUS); }

  // The toolkit's own handling of a key (the edit's default): Insert turns
  // overtype on and off for every edit, and in overtype a typed character
  // takes the place of the one after the caret.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
      TKeyLocks::Instance().ToggleOvertype();
      e->accept();
      return;
    }
    const bool typing = !e->text().isEmpty() && e->text().front().isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing && !isReadOnly() && TKeyLocks::Instance().State(VK_INSERT).value_or(false) && !hasSelectedText() &&
        cursorPosition() < text().size())
      setSelection(cursorPosition(), 1);
    QLineEdit::keyPressEvent(e);
  }

 private:
  TEditInput input_;
};

TEditWidget* LineEditOf(const TWindow& w) {
  return w.Peer() ? static_cast<TEditWidget*>(w.Peer()->Outer()) : nullptr;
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
  StoreTextLimit(textLimit);
  if (TEditWidget* edit = LineEditOf(*this)) edit->SetLimit(textLimit);
}

void TEdit::SetRefusedCharacters(std::string_view characters) {
  refused_.assign(characters);
  if (TEditWidget* edit = LineEditOf(*this)) edit->SetRefused(QStringFromCp1252(refused_));
}

void TEdit::GetSelection(int& start, int& end) const {
  start = end = 0;
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  if (!edit->hasSelectedText()) {
    start = end = edit->cursorPosition();
    return;
  }
  start = edit->selectionStart();
  end = start + int(edit->selectedText().size());
}

void TEdit::SetSelection(int start, int end) {
  QLineEdit* edit = LineEditOf(*this);
  if (!edit) return;
  const int length = int(edit->text().size());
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
  if (QLineEdit* edit = LineEditOf(*this)) edit->insert(QStringFromCp1252(text ? text : ""));
}

TSize TEdit::GetTextExtent(std::string_view text) const {
  const QLineEdit* edit = LineEditOf(*this);
  if (!edit) return {};
  const QFontMetrics metrics(edit->font());
  return {metrics.horizontalAdvance(QStringFromCp1252(text)), metrics.height()};
}

TWidgetPeer* TEdit::MakePeer() {
  auto* widget = new TEditWidget(*this, ParentWidgetOf(*this));
  widget->setFrame((Attr.Style & WS_BORDER) != 0);
  // The toolkit keeps a margin of its own on each side of the text; the
  // classic borderless edit has none.
  if (!(Attr.Style & WS_BORDER)) widget->setTextMargins(-kToolkitTextMargin, 0, -kToolkitTextMargin, 0);
  widget->SetLimit(GetTextLimit());
  widget->SetRefused(QStringFromCp1252(refused_));
  widget->SetProgramText(QStringFromCp1252(GetText()));
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (Attr.Style & ES_RIGHT) widget->setAlignment(Qt::AlignRight);
  widget->setReadOnly(Attr.Style & ES_READONLY);
  widget->BackgroundChanged();
  QObject::connect(widget, &QLineEdit::textChanged, widget, [widget] { widget->Notify(EN_CHANGE); });
  return widget;
}
