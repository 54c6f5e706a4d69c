/*
 * Appends JSON tokens to one string and decides about commas from a stack with one flag per open
 * object or array. Keys and values alike pass through BeforeValue, which writes the comma that a
 * later member needs. The caller must pair each Begin with its End and follow each key with one
 * value.
 */
#include "cli/json_text.h"

#include <cstdio>

vmJsonText& vmJsonText::BeginObject() {
  BeforeValue();
  text_ += '{';
  // The new level starts empty. The outer level was marked as filled already, by BeforeValue here
  // or at the key, so closing needs only the pop.
  filled_.push_back(false);
  return *this;
}

vmJsonText& vmJsonText::EndObject() {
  text_ += '}';
  filled_.pop_back();
  return *this;
}

vmJsonText& vmJsonText::BeginArray() {
  BeforeValue();
  text_ += '[';
  filled_.push_back(false);
  return *this;
}

vmJsonText& vmJsonText::EndArray() {
  text_ += ']';
  filled_.pop_back();
  return *this;
}

vmJsonText& vmJsonText::Key(std::string_view name) {
  BeforeValue();
  Quoted(name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

vmJsonText& vmJsonText::String(std::string_view text) {
  BeforeValue();
  Quoted(text);
  return *this;
}

vmJsonText& vmJsonText::Number(long long value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

vmJsonText& vmJsonText::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

vmJsonText& vmJsonText::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

void vmJsonText::BeforeValue() {
  // A value right after its key takes no comma; the key had its own.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // The outermost value has no level around it and takes no comma.
  if (filled_.empty()) return;
  if (filled_.back()) text_ += ',';
  filled_.back() = true;
}

void vmJsonText::Quoted(std::string_view text) {
  text_ += '"';
  for (const char c : text) {
    switch (c) {
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      case '\n': text_ += "\\n"; break;
      case '\r': text_ += "\\r"; break;
      case '\t': text_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          // Six characters and the closing null fit.
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          text_ += escaped;
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}
