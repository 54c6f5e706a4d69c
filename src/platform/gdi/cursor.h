#pragma once
// A mouse cursor: one of the stock shapes or a monochrome cursor of the
// program's resources. Copies are cheap. Two cursors are equal when they show
// the same stock shape or come from the same resource, so a caller can keep
// the cursor it replaced and compare or restore it later.
#include <memory>

#include "platform/base/resource_types.h"

class TModule;

class TCursor {
 public:
  enum class Stock { Arrow, TextBeam, Wait };

  explicit TCursor(Stock shape = Stock::Arrow);
  explicit TCursor(const TCursorResource& resource);
  // Cursor resource of module by id or by name; an invalid cursor (shown as
  // the arrow) when the module has no such cursor.
  TCursor(const TModule& module, int id);
  TCursor(const TModule& module, const char* name);

  bool IsValid() const;

  friend bool operator==(const TCursor& a, const TCursor& b);

  struct Impl;
  const Impl& GetImpl() const { return *impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};
