#pragma once
// The widgets of a frame window: the layer's frame widget with a menu bar
// along its top, above the client area. The menu bar is non-client: the
// frame's client area starts below it.
#include <memory>

#include "platform/window/window_bridge.h"
#include "platform/base/menu.h"

class QMenuBar;
class TMenuView;

class TMenuFrameWidget : public TFrameWidget {
 public:
  TMenuFrameWidget(TWindow& window, QWidget* parent, Qt::WindowFlags flags);
  ~TMenuFrameWidget() override;

  QPoint ClientOrigin() const override;
  // As wide as the whole menu bar: a bar too narrow for its titles would
  // hide them, and their mnemonics with them. A bar taller than the classic
  // one (a desktop theme's larger font) makes the window taller.
  int NonClientMinimumWidth() const override;
  int NonClientExtraHeight() const override;
  void LayoutClient() override;

  void SetMenu(HMENU menu);
  TMenuView& MenuView() const { return *view_; }
  QMenuBar& MenuBar() const { return *menuBar_; }

 private:
  int MenuBarHeight() const;

  QMenuBar* menuBar_ = nullptr;
  std::unique_ptr<TMenuView> view_;
};
