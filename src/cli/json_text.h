#pragma once
// A JSON text written front to back, with the commas put where they belong.
// Strings go in as UTF-8. Standard library only.
#include <string>
#include <string_view>
#include <vector>

class vmJsonText {
 public:
  vmJsonText& BeginObject();
  vmJsonText& EndObject();
  vmJsonText& BeginArray();
  vmJsonText& EndArray();
  // The name of the next member of the object being written.
  vmJsonText& Key(std::string_view name);
  vmJsonText& String(std::string_view text);
  vmJsonText& Number(long long value);
  vmJsonText& Bool(bool value);
  vmJsonText& Null();

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  void Quoted(std::string_view text);

  std::string text_;
  // Per open object or array: whether it holds a member yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};
