/*
 * Ties each screen context to one claim on the shared screen surface, taken while the base is
 * built and dropped on destruction.
 */
#include "platform/window/screen_dc.h"

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/screen_surface_impl.h"

namespace {

std::unique_ptr<TDC::Impl> ScreenImpl() {
  auto impl = std::make_unique<TDC::Impl>();
  impl->bitmap = TScreenSurface::Acquire();
  impl->drawn = &TScreenSurface::Refresh;
  return impl;
}

}  // namespace

TScreenDC::TScreenDC() : TDC(ScreenImpl()) {}

TScreenDC::~TScreenDC() { TScreenSurface::Release(); }
