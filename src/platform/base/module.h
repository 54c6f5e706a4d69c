#pragma once
// A module: the program's own resources, looked up by number (or by name where
// the resources name them). Standard library only.
#include "platform/base/resource_types.h"

class TModule {
 public:
  TModule(const char* name, const TResourceSet& resources);

  const char* GetName() const { return name_; }
  const TResourceSet& Resources() const { return resources_; }

  const TDialogTemplate* FindDialog(int id) const;
  const TMenuTemplate* FindMenu(int id) const;
  const TAcceleratorTable* FindAccelerators(int id) const;
  const TBitmapResource* FindBitmap(int id) const;
  const TCursorResource* FindCursor(int id) const;
  const TCursorResource* FindCursor(const char* name) const;
  const TIconResource* FindIcon(int id) const;

  // Copies string resource id into buffer (at most size - 1 characters and a
  // NUL) and returns the number of characters copied; 0 and an empty buffer
  // when there is no such string.
  int LoadString(int id, char* buffer, int size) const;

 private:
  const char* name_;
  TResourceSet resources_;
};
