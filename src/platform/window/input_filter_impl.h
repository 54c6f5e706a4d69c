#pragma once
// The application-wide filter of input events: it keeps the key state and
// hands every key and mouse input to the application's ProcessAppMsg before
// the toolkit delivers it; a consumed event goes no further. The toolkit
// shows one key event up to three times (to the window, the widget and its
// parents): the filter acts on the first delivery only. A key comes from the
// window system, or as the accessibility bridge's copy of one, posted to its
// window once a screen reader let it pass; either is the user's key, acted on
// once. It also keeps the
// toolkit's shortcuts out of the layer's windows: there, mnemonics are the
// dialogs' and the menu's (TWindow::PreProcessMnemonic, WM_SYSCHAR).
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QInputEvent;
struct TMsg;

class TInputFilter : public QObject {
 public:
  static TInputFilter& Instance();
  // Installs the filter on the running QApplication (again after a new one).
  void Install();

  // The key state behind GetKeyState (platform/window/keyboard.h).
  bool IsDown(int virtualKey) const;
  // A modal box closed. While it ran, the toolkit dropped the keys that
  // went to the windows it blocked: the release of the Alt of Alt+F4, or
  // of the letter that chose Exit, never came here. The state is taken
  // again from what the window system says is held (the modifiers); any
  // other key counts as up until it is pressed again.
  void ForgetKeysAfterModal();

  // The widget whose window has the focus as the program sees it: while the
  // menu bar holds the keyboard, the one it gives the keyboard back to.
  QWidget* ProgramFocusWidget() const;

  // Sees every key down that the application's filter let pass, before the
  // focus window gets it; true takes the key (the frames' accelerators).
  using TKeyTranslator = bool (*)(const TMsg& msg);
  void SetKeyTranslator(TKeyTranslator translator) { keyTranslator_ = translator; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FirstDelivery(const QEvent* event, const QInputEvent& input, const QObject& watched);
  void TrackKey(const QEvent* event);

  QObject* installedOn_ = nullptr;
  QPointer<QWidget> focusBeforeMenuBar_;
  TKeyTranslator keyTranslator_ = nullptr;
  QSet<int> keysDown_;
  int modifiers_ = 0;
  const QEvent* lastEvent_ = nullptr;
  int lastType_ = 0;
  unsigned long long lastTimestamp_ = 0;
  int lastKey_ = 0;
};
