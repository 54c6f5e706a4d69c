#pragma once
// A bitmap of 24-bit colour pixels, all opaque.
//
// Load and release: a TBitmap owns its pixels and frees them when it is
// destroyed (RAII); it can be moved, not copied. A memory drawing context that
// has it selected shares the pixels until it lets go of them, so destroying a
// selected bitmap never leaves the context drawing into freed memory.
// LiveCount() tells how many pixel stores exist, so a test can check that a
// dialog which loads its picture on each opening releases it on each closing.
#include <memory>
#include <string>

#include "platform/base/resource_types.h"
#include "platform/base/window_constants.h"

class TModule;

class TBitmap {
 public:
  // A blank bitmap, all black. A width or height below 1 gives an empty bitmap.
  TBitmap(int width, int height);
  // The picture of a bitmap resource: each digit of a row picks a palette
  // colour. A digit that is not hexadecimal, names no palette entry, or lies
  // past the end of a short or missing row gives black.
  explicit TBitmap(const TBitmapResource& resource);
  // Bitmap resource id of module; an empty bitmap when the module has none.
  TBitmap(const TModule& module, int id);
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  bool IsValid() const;  // false when empty (also after being moved from)
  int Width() const;
  int Height() const;
  // CLR_INVALID outside the bitmap.
  TColorRef GetPixel(int x, int y) const;
  // Writes the bitmap as a PNG file; false when it is empty or cannot be written.
  bool SavePng(const std::string& path) const;

  static int LiveCount();

  struct Impl;
  // The shared pixel store; null for a moved-from bitmap.
  const std::shared_ptr<Impl>& GetImpl() const { return impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};
