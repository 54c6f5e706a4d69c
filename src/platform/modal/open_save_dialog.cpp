#include "platform/window/window_bridge.h"
#include "platform/modal/open_save_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/modal/file_filter.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/modal/modal_services.h"
#include "platform/base/window_constants.h"

TOpenSaveDialogData::TOpenSaveDialogData(unsigned flags_, const char* filter_,
                                         const char* initialDir_, const char* defaultExt_,
                                         int filterIndex_, int maxPath)
    : flags(flags_),
      filter(filter_ ? filter_ : ""),
      filterIndex(filterIndex_),
      initialDir(initialDir_ ? initialDir_ : ""),
      defaultExt(defaultExt_ ? defaultExt_ : ""),
      fileName_(std::size_t(std::max(maxPath, 1)), '\0'),
      fileTitle_(std::size_t(std::max(maxPath, 1)), '\0') {}

bool TOpenSaveDialogData::SetFileName(std::string_view name) {
  std::fill(fileName_.begin(), fileName_.end(), '\0');
  if (name.size() >= fileName_.size()) return false;
  std::copy(name.begin(), name.end(), fileName_.begin());
  return true;
}

bool TOpenSaveDialogData::SetResult(std::string_view path) {
  const auto title = FileTitleOf(path);
  if (path.size() >= fileName_.size() || title.size() >= fileTitle_.size()) {
    error = TFileDialogError::BufferTooSmall;
    return false;
  }
  SetFileName(path);
  std::fill(fileTitle_.begin(), fileTitle_.end(), '\0');
  std::copy(title.begin(), title.end(), fileTitle_.begin());
  error = TFileDialogError::None;
  return true;
}

namespace {

std::optional<std::string> Cp1252Of(const QString& text) {
  std::string bytes;
  if (!Cp1252FromQString(text, bytes)) return std::nullopt;
  return bytes;
}

QStringList PatternsOf(const QString& wildcardText) {
  return wildcardText.split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
}

// Qt reads a filter's patterns from the parentheses at the end of its text,
// separated by blanks. A classic description usually shows its patterns that
// way already ("INI Files (*.INI)"); it is kept as it is then, and otherwise
// the patterns are added in parentheses.
QString QtFilterOf(const TFileFilter& entry) {
  QStringList patterns;
  for (const auto& pattern : entry.patterns) patterns << QStringFromCp1252(pattern);
  const QString description = QStringFromCp1252(entry.description);
  if (patterns.isEmpty()) return description;
  const auto shown = QRegularExpression(QStringLiteral("^(.*)\\(([^()]*)\\)$")).match(description);
  if (shown.hasMatch() &&
      PatternsOf(shown.captured(2)).join(u' ').compare(patterns.join(u' '), Qt::CaseInsensitive) == 0)
    return shown.captured(1) + u'(' + patterns.join(u' ') + u')';
  return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// A non-native file dialog that keeps the classic rules for the name the
// user confirms: it must fit the caller's buffer and the 8-bit code page, and
// the options may ask that its directory or the file itself exist.
class TQtFileDialog : public QFileDialog {
 public:
  TQtFileDialog(QWidget* parent, const TFileDialogCall& call)
      : QFileDialog(parent), call_(call) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(IsSave() ? AcceptSave : AcceptOpen);
    setFileMode(!IsSave() && (call.flags & OFN_FILEMUSTEXIST) ? ExistingFile : AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(call.flags & OFN_OVERWRITEPROMPT));
    setWindowTitle(TitleText());
    // Files come from a system that ignores letter case: "*.INI" lists velmoraw.ini.
    setFilter(filter() & ~QDir::CaseSensitive);
    setDefaultSuffix(QStringFromCp1252(call.defaultExt));  // Qt drops a leading dot
    SetUpFilters();
    SetUpStart();
    FitColumns();
  }

  // The index of the filter in use, 1-based as the data keeps it.
  int FilterIndex() const { return int(filters_.indexOf(selectedNameFilter())) + 1; }

  void accept() override {
    const QString typed = NameEdit() ? NameEdit()->text() : QString();
    if (HasWildcard(typed.toStdString())) {
      ApplyWildcard(typed);
      return;
    }
    const QStringList files = selectedFiles();
    if (files.size() != 1 || QFileInfo(files.front()).isDir()) {
      QFileDialog::accept();  // Qt goes into a directory that was typed or chosen
      return;
    }
    if (const auto problem = ProblemWith(QFileInfo(files.front()))) {
      QMessageBox::warning(this, windowTitle(), *problem);
      return;
    }
    QFileDialog::accept();
  }

 private:
  bool IsSave() const { return call_.kind == TFileDialogKind::SaveAs; }

  QString TitleText() const {
    if (!call_.title.empty()) return QStringFromCp1252(call_.title);
    return IsSave() ? QStringLiteral("Save As") : QStringLiteral("Open");
  }

  QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  // The detail list's size, type and date columns are as wide as what they
  // show; the name takes the rest.
  void FitColumns() {
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    resize(std::max(width(), kMinimumWidth), height());
  }
  static constexpr int kMinimumWidth = 720;

  void SetUpFilters() {
    for (const auto& entry : ParseFilterList(call_.filter)) filters_ << QtFilterOf(entry);
    if (filters_.isEmpty()) return;
    setNameFilters(filters_);
    const int index = std::clamp(call_.filterIndex, 1, int(filters_.size()));
    selectNameFilter(filters_.at(index - 1));
  }

  void SetUpStart() {
    const QString preset = QStringFromCp1252(call_.fileName);
    const QFileInfo presetInfo(preset);
    const QString initialDir = QStringFromCp1252(call_.initialDir);
    if (preset.contains(u'/') && presetInfo.dir().exists())
      setDirectory(presetInfo.dir());
    else if (!initialDir.isEmpty() && QDir(initialDir).exists())
      setDirectory(initialDir);
    const QString name = preset.contains(u'/') ? presetInfo.fileName() : preset;
    if (name.isEmpty()) return;
    if (NameEdit()) NameEdit()->setText(name);
    if (HasWildcard(name.toStdString())) ApplyWildcard(name);
  }

  // A wildcard in the name field lists the files it matches, as a filter
  // would, and leaves the filter list as it is.
  void ApplyWildcard(const QString& text) {
    if (auto* model = findChild<QFileSystemModel*>()) model->setNameFilters(PatternsOf(text));
  }

  std::optional<QString> ProblemWith(const QFileInfo& info) const {
    const auto bytes = Cp1252Of(info.absoluteFilePath());
    if (!bytes)
      return QStringLiteral("%1\nThe name holds a character that cannot be stored.")
          .arg(info.fileName());
    if (int(bytes->size()) >= call_.maxPath)
      return QStringLiteral("%1\nThe path is too long: at most %2 characters.")
          .arg(info.absoluteFilePath())
          .arg(call_.maxPath - 1);
    if ((call_.flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists())
      return QStringLiteral("%1\nThe folder does not exist.").arg(info.absolutePath());
    if ((call_.flags & OFN_FILEMUSTEXIST) && !info.exists())
      return QStringLiteral("%1\nThe file does not exist.").arg(info.fileName());
    // A device or a pipe would be read for ever, or block the program.
    if (info.exists() && !info.isFile())
      return QStringLiteral("%1\nThis is not a file that settings can be kept in.").arg(info.fileName());
    return std::nullopt;
  }

  const TFileDialogCall& call_;
  QStringList filters_;
};

TFileDialogCall CallOf(TWindow* owner, TFileDialogKind kind, const TOpenSaveDialogData& data) {
  return {owner,      kind,          data.flags,      data.filter,     data.filterIndex,
          data.FileName(), data.title, data.initialDir, data.defaultExt, data.MaxPath()};
}

std::optional<std::string> RunQtFileDialog(const TFileDialogCall& call, int& filterIndex) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return std::nullopt;
  TQtFileDialog dialog(QtWidgetOf(call.owner), call);
  const TFocusKeeper focusKeeper;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (const int index = dialog.FilterIndex(); index > 0) filterIndex = index;
  return Cp1252Of(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath());
}

bool RunFileDialog(TWindow* owner, TFileDialogKind kind, TOpenSaveDialogData& data) {
  const TFileDialogCall call = CallOf(owner, kind, data);
  int filterIndex = data.filterIndex;
  std::optional<std::string> path;
  if (const auto& handler = TModalServices::Get().fileDialog)
    path = handler(call);
  else
    path = RunQtFileDialog(call, filterIndex);
  data.error = TFileDialogError::None;
  if (!path || !data.SetResult(*path)) return false;
  data.filterIndex = filterIndex;
  data.flags &= ~OFN_READONLY;
  return true;
}

}  // namespace

bool GetOpenFileName(TWindow* owner, TOpenSaveDialogData& data) {
  return RunFileDialog(owner, TFileDialogKind::Open, data);
}

bool GetSaveFileName(TWindow* owner, TOpenSaveDialogData& data) {
  return RunFileDialog(owner, TFileDialogKind::SaveAs, data);
}
