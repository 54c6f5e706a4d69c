#pragma once
// A window of the platform layer. Being filled in; see window_impl.h for the
// layer-private bridge to the toolkit.
class TWindow {
 public:
  virtual ~TWindow() = default;
};
