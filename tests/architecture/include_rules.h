#pragma once
// Holds every #include of a source tree against the layers of an architecture:
// which layer may use which, where Qt may appear, and which headers stay
// private to their part. Standard library only, so the check runs without a
// GUI and without building the code it reads.
#include <filesystem>
#include <string>
#include <vector>

class IncludeRules {
 public:
  // A folder under the source root, or a single file there such as main.cpp.
  struct Layer {
    std::string path;  // relative to the source root: "platform/gdi", "settings", "main.cpp"
    // The layers it uses directly; a path names every layer under it too, so
    // "platform" stands for all of the platform's parts. A layer may include
    // its own files and those of every layer reachable along these arrows.
    std::vector<std::string> uses;
    // Qt may appear in its sources and private headers, never in its public
    // headers.
    bool qt = false;
    // A part of the platform layer: its "*_impl.h" headers are for its own
    // files only, and its bridge "<part>/<part>_bridge.h" is how the parts
    // that use it reach its private things. Both are private headers; every
    // other header of a part is public and includes neither Qt nor a private
    // header. No layer outside the platform includes a private header.
    bool part = false;
    // Angle includes beyond the C++ and C standard libraries that the layer's
    // sources and private headers may use: a header's name, or a folder
    // ending in '/' for every header under it ...
    std::vector<std::string> system = {};
    // ... and those that its public headers may use as well.
    std::vector<std::string> systemInPublicHeaders = {};
  };

  struct Violation {
    std::string file;     // the root's own name, then the path under it: "src/platform/gdi/dc.cpp"
    int line = 0;         // 0 when the file itself lies in no layer
    std::string include;  // as written, with its quotes or angle brackets
    std::string reason;

    // "src/platform/gdi/dc.cpp:10: includes "platform/window/window_impl.h":
    // gdi may not depend on window"
    std::string Text() const;
    bool operator==(const Violation&) const = default;
  };

  // Throws std::invalid_argument when two layers share a path or an arrow
  // names no layer, so that a slip in the table cannot pass as a rule.
  explicit IncludeRules(std::vector<Layer> layers);

  // Every violation in the C++ files under root, by file path, then by line.
  // An angle include is Qt's when its name starts with Q, is a lowercase
  // "q....h" or lies in Qt's "qpa/" or "private/" folders; a layer's when its
  // first folder is a layer's; the standard library's when it has no folder
  // and no extension, or is one of the C library's headers; anything else
  // is allowed only where the layer names it.
  // A quoted include names a path under root; one without a folder names the
  // including file's own folder, and one starting with "./" or "../" is taken
  // from there.
  std::vector<Violation> Check(const std::filesystem::path& root) const;

 private:
  std::vector<Layer> layers_;
  std::vector<std::vector<bool>> reaches_;  // [from][to], along the arrows, itself included
};
