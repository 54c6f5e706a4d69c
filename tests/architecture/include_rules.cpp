#include "include_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Layer = IncludeRules::Layer;
using Violation = IncludeRules::Violation;
using Reaches = std::vector<std::vector<bool>>;

struct Include {
  int line = 0;
  std::string written;  // "<QWidget>", "\"dc.h\"", or a macro's name
  char open = 0;        // '<' or '"'; 0 when a macro names the header
  std::string name;     // between the quotes or the brackets
};

struct Source {
  std::string path;  // relative to the root
  int layer = -1;
  bool publicHeader = false;
};

bool IsHeader(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".hh" || extension == ".inl";
}

bool IsCppFile(const fs::path& file) {
  const std::string extension = file.extension().string();
  return IsHeader(file) || extension == ".cpp" || extension == ".cc" || extension == ".cxx";
}

// Whether path is folder itself or lies anywhere under it.
bool IsUnder(std::string_view path, std::string_view folder) {
  if (!path.starts_with(folder)) return false;
  return path.size() == folder.size() || path[folder.size()] == '/';
}

std::string_view FirstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

std::string NameOf(const Layer& layer) { return fs::path(layer.path).filename().string(); }

std::string BridgeOf(const Layer& layer) { return layer.path + "/" + NameOf(layer) + "_bridge.h"; }

bool IsPrivateHeader(const Layer& layer, std::string_view path) {
  return layer.part && (path.ends_with("_impl.h") || path == BridgeOf(layer));
}

// Qt's headers however they are spelled: <QWidget>, <QtGui/QPen>, the
// lowercase <qglobal.h>, the platform plugins' <qpa/...> and the private
// <private/...>.
bool IsQtHeader(std::string_view name) {
  if (name.starts_with('Q') || name.starts_with("qpa/") || name.starts_with("private/")) return true;
  if (!name.starts_with('q') || !name.ends_with(".h") || name.find('/') != std::string_view::npos) return false;
  return std::ranges::all_of(name.substr(0, name.size() - 2), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
  });
}

// The C++ standard library's headers have neither a folder nor an extension;
// the C library's are these.
bool IsStandardHeader(std::string_view name) {
  static constexpr std::string_view kCHeaders[] = {
      "assert.h", "complex.h", "ctype.h",     "errno.h",  "fenv.h",     "float.h",   "inttypes.h", "iso646.h",
      "limits.h", "locale.h",  "math.h",      "setjmp.h", "signal.h",   "stdalign.h", "stdarg.h",  "stdatomic.h",
      "stdbool.h", "stddef.h", "stdint.h",    "stdio.h",  "stdlib.h",   "stdnoreturn.h", "string.h", "tgmath.h",
      "threads.h", "time.h",   "uchar.h",     "wchar.h",  "wctype.h"};
  if (name.find('/') == std::string_view::npos && name.find('.') == std::string_view::npos) return true;
  return std::ranges::find(kCHeaders, name) != std::end(kCHeaders);
}

// Whether one of the names (a header, or a folder ending in '/') holds name.
bool Names(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::any_of(names, [name](const std::string& entry) {
    return entry.ends_with('/') ? name.starts_with(entry) : name == entry;
  });
}

// Each layer to itself and to the layers its arrows name.
Reaches DirectArrows(const std::vector<Layer>& layers) {
  const std::size_t count = layers.size();
  Reaches reaches(count, std::vector<bool>(count, false));
  for (std::size_t from = 0; from < count; ++from) {
    reaches[from][from] = true;
    for (const std::string& use : layers[from].uses) {
      bool named = false;
      for (std::size_t to = 0; to < count; ++to) {
        if (!IsUnder(layers[to].path, use)) continue;
        reaches[from][to] = true;
        named = true;
      }
      if (!named) throw std::invalid_argument(layers[from].path + " uses " + use + ", which is no layer");
    }
  }
  return reaches;
}

Reaches ReachAlongArrows(const std::vector<Layer>& layers) {
  Reaches reaches = DirectArrows(layers);
  const std::size_t count = layers.size();
  for (std::size_t via = 0; via < count; ++via)
    for (std::size_t from = 0; from < count; ++from)
      if (reaches[from][via])
        for (std::size_t to = 0; to < count; ++to)
          if (reaches[via][to]) reaches[from][to] = true;
  return reaches;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// A macro's name as written: the rest of the line without a trailing comment.
std::string MacroOf(std::string_view text) {
  text = text.substr(0, text.find("//"));
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// What follows "#include" on a line, with the blanks that C++ allows around
// the "#"; nothing when the line holds another directive or none.
std::optional<std::string_view> IncludeDirective(std::string_view text) {
  constexpr std::string_view kDirective = "include";
  SkipBlanks(text);
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  SkipBlanks(text);
  if (!text.starts_with(kDirective)) return std::nullopt;
  text.remove_prefix(kDirective.size());
  if (!text.empty() && (std::isalnum(static_cast<unsigned char>(text.front())) || text.front() == '_'))
    return std::nullopt;  // such as include_next
  SkipBlanks(text);
  return text;
}

std::optional<Include> ParseInclude(std::string_view text, int line) {
  const std::optional<std::string_view> argument = IncludeDirective(text);
  if (!argument) return std::nullopt;
  Include include;
  include.line = line;
  const char open = argument->empty() ? 0 : argument->front();
  const char close = open == '<' ? '>' : open == '"' ? '"' : 0;
  const std::size_t end = close ? argument->find(close, 1) : std::string_view::npos;
  if (end == std::string_view::npos) {
    include.written = MacroOf(*argument);
    return include;
  }
  include.open = open;
  include.name = std::string(argument->substr(1, end - 1));
  include.written = std::string(argument->substr(0, end + 1));
  return include;
}

std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line)
    if (auto include = ParseInclude(text, line)) includes.push_back(std::move(*include));
  return includes;
}

// The path under the root that a project include names, or empty when it
// leads out of the root.
std::string Resolve(const std::string& from, const Include& include) {
  const std::string& name = include.name;
  const bool besideFrom = include.open == '"' && (name.find('/') == std::string::npos ||
                                                  name.starts_with("./") || name.starts_with("../"));
  const fs::path path = (besideFrom ? fs::path(from).parent_path() / name : fs::path(name)).lexically_normal();
  const std::string resolved = path.generic_string();
  if (path.is_absolute() || resolved.empty() || resolved == ".." || resolved.starts_with("../")) return {};
  return resolved;
}

// Judges the files of one tree against the layers.
class LayerJudge {
 public:
  LayerJudge(const std::vector<Layer>& layers, const Reaches& reaches, const fs::path& root)
      : layers_(layers), reaches_(reaches), root_(root) {
    fs::path base = root.lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    shownRoot_ = base.filename();
  }

  void CheckFile(const fs::path& file, std::vector<Violation>& violations) const {
    Source source;
    source.path = file.lexically_relative(root_).generic_string();
    const std::string shown = (shownRoot_ / source.path).generic_string();
    source.layer = LayerOf(source.path);
    if (source.layer < 0) {
      violations.push_back({shown, 0, "", "lies in no layer"});
      return;
    }
    source.publicHeader = IsHeader(file) && !IsPrivateHeader(layers_[source.layer], source.path);
    for (const Include& include : ReadIncludes(file)) {
      std::string reason = Judge(source, include);
      if (!reason.empty()) violations.push_back({shown, include.line, include.written, std::move(reason)});
    }
  }

 private:
  // The index of the layer that holds path (relative to the root), or -1.
  int LayerOf(const std::string& path) const {
    int found = -1;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
      // A layer nested in another one holds its own files.
      if (IsUnder(path, layers_[i].path) && (found < 0 || layers_[i].path.size() > layers_[found].path.size()))
        found = i;
    }
    return found;
  }

  bool IsLayerFolder(const std::string& includeName) const {
    const std::string_view folder = FirstFolder(includeName);
    return std::ranges::any_of(layers_, [folder](const Layer& layer) { return FirstFolder(layer.path) == folder; });
  }

  // Why the include breaks a rule, or empty when it breaks none.
  std::string Judge(const Source& source, const Include& include) const {
    if (include.open == 0) return "an include through a macro cannot be checked";
    if (IsQtHeader(include.name)) return JudgeQt(source);
    if (include.open == '<' && !IsLayerFolder(include.name)) return JudgeSystem(source, include.name);
    const std::string target = Resolve(source.path, include);
    if (target.empty()) return "leads out of the source tree";
    return JudgeProjectHeader(source, target);
  }

  std::string JudgeQt(const Source& source) const {
    const Layer& layer = layers_[source.layer];
    if (!layer.qt) return NameOf(layer) + " may not include Qt";
    if (source.publicHeader) return "a public header of " + NameOf(layer) + " may not include Qt";
    return {};
  }

  std::string JudgeSystem(const Source& source, const std::string& name) const {
    if (IsStandardHeader(name)) return {};
    const Layer& layer = layers_[source.layer];
    if (source.publicHeader && Names(layer.systemInPublicHeaders, name)) return {};
    if (!source.publicHeader && (Names(layer.system, name) || Names(layer.systemInPublicHeaders, name))) return {};
    if (Names(layer.system, name)) return "a public header of " + NameOf(layer) + " may not include " + name;
    return NameOf(layer) + " may not include " + name + ": the layer table names no such header for it";
  }

  std::string JudgeProjectHeader(const Source& source, const std::string& target) const {
    const int to = LayerOf(target);
    if (to < 0) return target + " lies in no layer";
    const Layer& from = layers_[source.layer];
    const Layer& used = layers_[to];
    if (!reaches_[source.layer][to]) return NameOf(from) + " may not depend on " + NameOf(used);
    if (!IsPrivateHeader(used, target)) return {};
    if (to != source.layer) {
      if (target != BridgeOf(used)) {
        std::string reason = "private to " + NameOf(used);
        if (from.part) reason += "; other parts use " + BridgeOf(used);
        return reason;
      }
      if (!from.part) return "the bridge of " + NameOf(used) + " is for the platform's parts only";
    }
    if (source.publicHeader) return "a public header of " + NameOf(from) + " may not include a private header";
    return {};
  }

  const std::vector<Layer>& layers_;
  const Reaches& reaches_;
  fs::path root_;
  fs::path shownRoot_;  // the root's own name, which starts every reported path
};

}  // namespace

std::string IncludeRules::Violation::Text() const {
  // Appended piece by piece: a literal joined in front of a string trips
  // GCC 12's false -Wrestrict alarm at -O3.
  std::string text = file;
  if (line > 0) text.append(":").append(std::to_string(line));
  text.append(": ");
  if (!include.empty()) text.append("includes ").append(include).append(": ");
  return text.append(reason);
}

IncludeRules::IncludeRules(std::vector<Layer> layers) : layers_(std::move(layers)) {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (layers_[i].path == layers_[j].path) throw std::invalid_argument("two layers hold " + layers_[i].path);
  reaches_ = ReachAlongArrows(layers_);
}

std::vector<Violation> IncludeRules::Check(const fs::path& root) const {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && IsCppFile(entry.path())) files.push_back(entry.path());
  std::ranges::sort(files);

  const LayerJudge judge(layers_, reaches_, root);
  std::vector<Violation> violations;
  for (const fs::path& file : files) judge.CheckFile(file, violations);
  return violations;
}
