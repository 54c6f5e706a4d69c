#pragma once
// The common Open and Save As dialogs and the data they are run with.
#include <string>
#include <string_view>
#include <vector>

class TWindow;

// The platform's longest path, the usual size of a file-name buffer.
constexpr int MAX_PATH = 260;

enum class TFileDialogError {
  None,
  // The chosen path does not fit the caller's file-name buffer; nothing was
  // returned, since a cut path would name another file.
  BufferTooSmall,
};

// What an Open or Save As dialog is run with, and what it gives back. The
// data may be kept from one dialog to the next: a run changes only the file
// name, the file title, the filter index and the error.
class TOpenSaveDialogData {
 public:
  // maxPath is the size of the file-name buffer and of the file-title buffer,
  // NUL included (at least 1).
  explicit TOpenSaveDialogData(unsigned flags = 0, const char* filter = nullptr,
                               const char* initialDir = nullptr, const char* defaultExt = nullptr,
                               int filterIndex = 1, int maxPath = MAX_PATH);

  // In: the name the dialog starts with (a name, a path, or a wildcard that
  // the dialog takes as its filter). Out: the full path the user chose.
  const char* FileName() const { return fileName_.data(); }
  // Copies name into the buffer; false, and the buffer emptied, when name
  // does not fit.
  bool SetFileName(std::string_view name);
  void ClearFileName() { SetFileName({}); }
  int MaxPath() const { return int(fileName_.size()); }

  // Out: the chosen file's name without its directory.
  const char* FileTitle() const { return fileTitle_.data(); }

  // Stores a confirmed path and its title; false (BufferTooSmall, both
  // buffers left as they were) when the path does not fit.
  bool SetResult(std::string_view path);

  unsigned flags = 0;      // OFN_... options
  std::string filter;      // "Description|patterns|..."
  int filterIndex = 1;     // 1-based; in: the filter shown first, out: the one in use
  std::string initialDir;  // empty: the current directory
  std::string defaultExt;  // without the dot; appended to a name typed without one
  std::string title;       // empty: "Open" or "Save As"
  TFileDialogError error = TFileDialogError::None;

 private:
  std::vector<char> fileName_;
  std::vector<char> fileTitle_;
};

// Run the Open or the Save As dialog owned by owner's window, with data, and
// return true when the user confirmed a file: its full path is then in
// data.FileName() and its name in data.FileTitle(). Cancelling returns false
// and leaves the file name as it was.
//
// Options honoured: OFN_FILEMUSTEXIST (only an existing file is accepted),
// OFN_PATHMUSTEXIST (only a file in an existing directory), OFN_OVERWRITEPROMPT
// (Save As asks before replacing an existing file; No goes back to the
// dialog). The dialog has no read-only check box, so OFN_HIDEREADONLY always
// holds and OFN_READONLY is cleared on return. A name typed with a wildcard
// becomes the dialog's filter; a name without an extension gets defaultExt.
// Paths cross as Windows-1252; a name with a character outside it, or one
// longer than the buffer, is refused in the dialog itself.
bool GetOpenFileName(TWindow* owner, TOpenSaveDialogData& data);
bool GetSaveFileName(TWindow* owner, TOpenSaveDialogData& data);
