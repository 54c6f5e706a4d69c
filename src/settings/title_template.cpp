/*
 * Turns a template into a row of text and code items and back. ParseTitleTemplate walks the text
 * once and hands literal characters and found codes to TRowBuilder, which decides where a text
 * piece ends and where an empty one goes. The compose functions walk a row and double the same
 * characters that parsing halves, so IsEscaped must serve both directions.
 */
#include "settings/title_template.h"

#include <algorithm>

namespace {

constexpr std::string_view kEscaped = "%@[]^";
// Together with the % this makes candidates of two to four characters; a longer code in the table
// is never found.
constexpr std::size_t kLongestCodeTail = 3;

bool IsEscaped(char c) { return kEscaped.find(c) != std::string_view::npos; }

// The result points into the caller's table and is valid only as long as that is.
const vmTemplateField* FindField(std::string_view candidate, std::span<const vmTemplateField> fields) {
  const auto hit = std::find_if(fields.begin(), fields.end(),
                                [&](const vmTemplateField& field) { return field.code == candidate; });
  return hit == fields.end() ? nullptr : &*hit;
}

// The known code that starts at text[at] (a %), shortest first.
const vmTemplateField* CodeAt(std::string_view text, std::size_t at, std::span<const vmTemplateField> fields) {
  for (std::size_t tail = 1; tail <= kLongestCodeTail && at + tail < text.size(); ++tail) {
    if (const vmTemplateField* field = FindField(text.substr(at, tail + 1), fields)) return field;
  }
  return nullptr;
}

class TRowBuilder {
 public:
  void AddLiteral(char c) { pending_ += c; }
  // A pending literal ends where a % begins, whether or not a code follows.
  void EndLiteral() {
    if (pending_.empty()) return;
    row_.push_back(vmTemplateItem::Literal(std::move(pending_)));
    // A moved-from string has no guaranteed content, so it is emptied before the next literal.
    pending_.clear();
    lastWasCode_ = false;
  }
  void AddCode(const vmTemplateField& field) {
    // Still true only when no literal was stored since the last code: "%N%V" gives code, empty
    // text, code.
    if (lastWasCode_) row_.push_back(vmTemplateItem::Literal({}));
    row_.push_back(vmTemplateItem::Field(field.code, field.name));
    lastWasCode_ = true;
  }
  vmTemplateRow Finish() {
    EndLiteral();
    return std::move(row_);
  }

 private:
  vmTemplateRow row_;
  std::string pending_;
  bool lastWasCode_ = false;
};

}  // namespace

vmTemplateRow ParseTitleTemplate(std::string_view text, std::span<const vmTemplateField> fields,
                                 std::vector<std::size_t>* unknownCodes, std::vector<std::size_t>* droppedBytes) {
  TRowBuilder row;
  // Within the run of @ right after a code, the pairs are literal @ and an
  // odd one out is the mark of the code's end, not a dropped byte.
  bool afterCode = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    const bool endsCode = afterCode && c == '@';
    // With %N known, "%N@@@" yields the code and one literal @: the pair keeps afterCode true, so
    // the last @ counts as the end mark and is not reported as dropped.
    afterCode = endsCode && doubled;
    if (c == '%' && !doubled) {
      row.EndLiteral();
      if (const vmTemplateField* field = CodeAt(text, i, fields)) {
        row.AddCode(*field);
        // The loop's own ++i takes the last step past the code.
        i += field->code.size() - 1;
        afterCode = true;
      } else if (unknownCodes) {
        unknownCodes->push_back(i);
      }
    } else if (IsEscaped(c)) {
      if (doubled) {
        row.AddLiteral(c);
        ++i;
      } else if (droppedBytes && !endsCode) {
        droppedBytes->push_back(i);
      }
    } else {
      row.AddLiteral(c);
    }
  }
  return row.Finish();
}

std::string ComposeTitleTemplate(std::span<const vmTemplateItem> row, vmCodeEnd end) {
  std::string out;
  for (const vmTemplateItem& item : row) {
    if (item.IsCode()) {
      out += item.text;
      if (end == vmCodeEnd::Marked) out += '@';
      continue;
    }
    for (const char c : item.text) {
      out += c;
      if (IsEscaped(c)) out += c;
    }
  }
  return out;
}

std::string ComposeStoredTitleTemplate(std::span<const vmTemplateItem> row) {
  std::string marked = ComposeTitleTemplate(row, vmCodeEnd::Marked);
  // Each code saves one character in the bare form: 257 marked characters with three codes become
  // 254. The bare form is returned uncut, even if it is over the limit too.
  if (marked.size() <= kTitleTemplateLimit) return marked;
  return ComposeTitleTemplate(row, vmCodeEnd::Bare);
}

std::size_t ComposedTitleLength(std::span<const vmTemplateItem> row) {
  return ComposeTitleTemplate(row, vmCodeEnd::Marked).size();
}
