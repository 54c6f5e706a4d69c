#pragma once
// The form in which a template box hands its content to its page: one datum
// per non-empty text piece and per field code, in row order.
#include <memory>
#include <vector>

#include "settings/vm_string.h"

class vmEditorItemData {
 public:
  virtual ~vmEditorItemData() = default;
  // Equality is identity: two data are equal when they are the same object.
  virtual bool operator==(const vmEditorItemData& other) const { return this == &other; }
};

// The literal text of one text piece.
class vmStringData : public vmEditorItemData {
 public:
  explicit vmStringData(const vmString& text) : text(text) {}
  vmString text;
};

// A field code, such as %D, and the field's display name.
class vmCodeData : public vmEditorItemData {
 public:
  vmCodeData(const vmString& code, const vmString& name) : code(code), name(name) {}
  vmString code;
  vmString name;
};

// Owns what it holds.
using vmEditorItemList = std::vector<std::unique_ptr<vmEditorItemData>>;
