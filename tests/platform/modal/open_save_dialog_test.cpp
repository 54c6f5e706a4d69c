// The real Open and Save As dialogs, run offscreen: the name goes in through
// the dialog's name edit, as a user would type it.
#include "platform/modal/open_save_dialog.h"

#include <sys/stat.h>

#include <fstream>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include "modal_test_steps.h"
#include "platform/base/window_constants.h"

namespace {

using modal_test::Until;
using modal_test::WhenModal;

// Each test queues its steps with WhenModal first and only then calls GetOpenFileName or
// GetSaveFileName, because that call blocks in the dialog's own event loop until a step closes it.
// The steps may therefore write to the test's locals by reference, and the expectations come after
// the call.
class OpenSaveDialogForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Lower-case extensions stand against the upper-case patterns of the filters, so a
    // case-sensitive match would list none of these files.
    for (const char* name : {"velmoraw.ini", "notes.txt", "start.pwm", "comprite.exe"})
      std::ofstream(Path(name).toStdString()) << "x\n";
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
  }

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  std::string Dir() const { return dir_.path().toStdString(); }

  static QFileDialog* AsDialog(QWidget* modal) { return qobject_cast<QFileDialog*>(modal); }
  static QLineEdit* NameEdit(QFileDialog* dialog) {
    // The name belongs to a child of Qt's own widget dialog; a native dialog would have no such
    // edit, and this would return null.
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }

  // The names the dialog lists in its directory, once the model has read it.
  static std::string Listed(QFileDialog* dialog) {
    auto* model = dialog->findChild<QFileSystemModel*>();
    QStringList names;
    // Empty stands for "not read yet" as well as for "no model", which is why callers poll this
    // through Until: QFileSystemModel fills its rows from a background thread.
    if (!model) return {};
    const QModelIndex root = model->index(dialog->directory().absolutePath());
    for (int row = 0; row < model->rowCount(root); ++row)
      names << model->index(row, 0, root).data().toString();
    // Sorting makes the result independent of the order in which the model holds its rows.
    names.sort();
    return names.join(u',').toStdString();
  }

  // Types name into the dialog and confirms it.
  static void TypeAndConfirm(QFileDialog* dialog, const QString& name) {
    NameEdit(dialog)->setText(name);
    // accept is protected in QFileDialog, so it is called by name through the meta-object. The
    // direct connection means that a message box opened by accept runs its loop inside this call;
    // whatever answers the box has to be queued before TypeAndConfirm is called.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  }

  // Answers the next nested message box with button, then runs after.
  static void AnswerNestedBox(QMessageBox::StandardButton button, QString* text,
                              std::function<void()> after) {
    // Captured by value, since the step runs after this function has returned; only text points
    // outside and must outlive the dialog. If no box has opened, the step finds the file dialog
    // instead and ends without running after.
    WhenModal([=](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      if (text) *text = box->text();
      box->button(button)->click();
      // Queued so that after starts with the box already clicked and this step off the stack; it
      // can then confirm the dialog again and meet another box.
      QMetaObject::invokeMethod(qApp, after, Qt::QueuedConnection);
    });
  }

  QTemporaryDir dir_;
};

TEST_F(OpenSaveDialogForm, OpenListsMatchesWhateverTheirCaseAndReturnsPathAndTitle) {
  std::string listed;
  QString title;
  WhenModal([&](QWidget* modal) {
    auto* dialog = AsDialog(modal);
    if (!dialog) return;
    title = dialog->windowTitle();
    Until([&, dialog] { return !Listed(dialog).empty(); },
          [&, dialog] {
            listed = Listed(dialog);
            modal_test::SaveScreenshot(dialog, "open_dialog.png");
            TypeAndConfirm(dialog, QStringLiteral("velmoraw.ini"));
          });
  });
  TOpenSaveDialogData data(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "INI Files (*.INI)|*.INI|", Dir().c_str());
  data.title = "Open Configuration File";
  ASSERT_TRUE(GetOpenFileName(nullptr, data));
  EXPECT_EQ(data.FileName(), Path("velmoraw.ini").toStdString());
  EXPECT_STREQ(data.FileTitle(), "velmoraw.ini");
  EXPECT_EQ(title, QStringLiteral("Open Configuration File"));
  // The folder is listed although it doesn't match the filter; the other three files are held back
  // by *.INI.
  EXPECT_EQ(listed, "sub,velmoraw.ini");
}

TEST_F(OpenSaveDialogForm, SaveAsAppendsTheDefaultExtension) {
  QString title;
  WhenModal([&](QWidget* modal) {
    if (auto* dialog = AsDialog(modal)) {
      title = dialog->windowTitle();
      TypeAndConfirm(dialog, QStringLiteral("copy"));
    }
  });
  // No title is set, so the dialog's own "Save As" is expected below. The default extension is
  // added in the case given here: "copy" becomes "copy.INI".
  TOpenSaveDialogData data(OFN_HIDEREADONLY, "INI Files (*.INI)|*.INI|", Dir().c_str(), "INI");
  ASSERT_TRUE(GetSaveFileName(nullptr, data));
  EXPECT_EQ(data.FileName(), Path("copy.INI").toStdString());
  EXPECT_STREQ(data.FileTitle(), "copy.INI");
  EXPECT_EQ(title, QStringLiteral("Save As"));
}

TEST_F(OpenSaveDialogForm, SaveAsAsksBeforeReplacingAndNoGoesBackToTheDialog) {
  QString question;
  bool backInDialog = false;
  // The control flow nests: the first confirm opens the question, No returns to the dialog, and
  // the queued follow-up confirms the same name again. Each answer is queued ahead of its
  // TypeAndConfirm, which doesn't return while the question is open.
  WhenModal([&](QWidget* modal) {
    auto* dialog = AsDialog(modal);
    if (!dialog) return;
    // No: the dialog stays; the second try is answered Yes.
    AnswerNestedBox(QMessageBox::No, &question, [&, dialog] {
      backInDialog = dialog->isVisible();
      AnswerNestedBox(QMessageBox::Yes, nullptr, [] {});
      TypeAndConfirm(dialog, QStringLiteral("velmoraw.ini"));
    });
    TypeAndConfirm(dialog, QStringLiteral("velmoraw.ini"));
  });
  TOpenSaveDialogData data(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "INI Files (*.INI)|*.INI|",
                           Dir().c_str(), "INI");
  ASSERT_TRUE(GetSaveFileName(nullptr, data));
  EXPECT_EQ(data.FileName(), Path("velmoraw.ini").toStdString());
  EXPECT_TRUE(backInDialog);
  EXPECT_TRUE(question.contains(QStringLiteral("velmoraw.ini"))) << question.toStdString();
}

TEST_F(OpenSaveDialogForm, RefusedNamesKeepTheDialogOpen) {
  struct Case {
    const char* name;
    unsigned flags;
    int maxPath;
  };
  const Case cases[] = {
      {"missing.ini", OFN_FILEMUSTEXIST, MAX_PATH},         // the file must exist
      {"nodir/new.ini", OFN_PATHMUSTEXIST, MAX_PATH},       // so must its folder
      {"velmoraw.ini", OFN_FILEMUSTEXIST, 8},               // longer than the buffer
      {"\xD0\xB8\xD0\xBC\xD1\x8F.ini", OFN_PATHMUSTEXIST, MAX_PATH},  // not Windows-1252
      {"pipe.ini", OFN_FILEMUSTEXIST, MAX_PATH},            // no file: reading it would block
  };
  // A pipe without a writer blocks whoever opens it for reading, so a dialog that tried the file
  // would hang this test instead of failing it.
  ASSERT_EQ(mkfifo(Path("pipe.ini").toLocal8Bit().constData(), 0600), 0);
  for (const auto& c : cases) {
    QString warning;
    bool stayed = false;
    WhenModal([&](QWidget* modal) {
      auto* dialog = AsDialog(modal);
      if (!dialog) return;
      AnswerNestedBox(QMessageBox::Ok, &warning, [&, dialog] {
        stayed = dialog->isVisible();
        // After a refusal the dialog is still running, and GetOpenFileName returns only once it is
        // closed, here by cancelling.
        dialog->reject();
      });
      // One of the names holds UTF-8 bytes, which fromLatin1 would turn into other characters.
      TypeAndConfirm(dialog, QString::fromUtf8(c.name));
    });
    TOpenSaveDialogData data(c.flags, "INI Files (*.INI)|*.INI|", Dir().c_str(), nullptr, 1,
                             c.maxPath);
    // A marker that shows whether a refused name, or the cancel after it, overwrote the caller's
    // data.
    data.SetFileName("kept");
    EXPECT_FALSE(GetOpenFileName(nullptr, data)) << c.name;
    EXPECT_TRUE(stayed) << c.name;
    EXPECT_FALSE(warning.isEmpty()) << c.name;
    EXPECT_STREQ(data.FileName(), "kept") << c.name;
  }
}

TEST_F(OpenSaveDialogForm, WildcardPresetFiltersTheListAndSecondFilterCanBeChosen) {
  QString preset, selectedFilter;
  QStringList filters;
  std::string listed;
  WhenModal([&](QWidget* modal) {
    auto* dialog = AsDialog(modal);
    if (!dialog) return;
    preset = NameEdit(dialog)->text();
    filters = dialog->nameFilters();
    selectedFilter = dialog->selectedNameFilter();
    Until([&, dialog] { return !Listed(dialog).empty(); },
          [&, dialog] {
            listed = Listed(dialog);
            // value(1) yields an empty string if the second filter is missing, where indexing
            // would be out of range; the expectations on filters then report the failure.
            dialog->selectNameFilter(filters.value(1));
            TypeAndConfirm(dialog, QStringLiteral("comprite.exe"));
          });
  });
  TOpenSaveDialogData data(OFN_PATHMUSTEXIST,
                           "Macro Files (*.PWM)|*.PWM|All Files (*.*)|*.*|", Dir().c_str(),
                           nullptr, 1, 128);
  data.title = "Find Macro";
  // A wildcard in place of a name does two things checked below: it appears in the name edit, and
  // the list is limited to start.pwm beside the folder.
  data.SetFileName("*.PWM");
  ASSERT_TRUE(GetOpenFileName(nullptr, data));
  EXPECT_EQ(preset, QStringLiteral("*.PWM"));
  EXPECT_EQ(filters.join(u'|').toStdString(), "Macro Files (*.PWM)|All Files (*.*)");
  EXPECT_EQ(selectedFilter.toStdString(), "Macro Files (*.PWM)");
  EXPECT_EQ(listed, "start.pwm,sub");
  // filterIndex counts from 1, so entry 1 of the zero-based filter list comes back as 2.
  EXPECT_EQ(data.filterIndex, 2);
  EXPECT_STREQ(data.FileTitle(), "comprite.exe");
}

// The widest text that column of the dialog's list shows, in its font.
int WidestText(QTreeView& view, const QFileDialog& dialog, int column) {
  // The model is used unchecked: callers come here after Listed returned something, which it does
  // only with a model whose rows are loaded.
  auto* model = dialog.findChild<QFileSystemModel*>();
  const QModelIndex root = model->index(dialog.directory().absolutePath());
  int widest = 0;
  for (int row = 0; row < model->rowCount(root); ++row)
    widest = std::max(widest, view.fontMetrics().horizontalAdvance(model->index(row, column, root).data().toString()));
  return widest;
}

TEST_F(OpenSaveDialogForm, TheListsColumnsAreWideEnoughForWhatTheyShow) {
  // The toolkit keeps the columns' widths from one dialog to the next: the
  // user narrowed them in the first.
  for (const bool narrowFirst : {true, false}) {
    std::vector<std::pair<int, int>> columns;  // width, and the widest text
    WhenModal([&](QWidget* modal) {
      auto* dialog = AsDialog(modal);
      if (!dialog) return;
      Until([dialog] { return !Listed(dialog).empty(); },
            [&, dialog] {
              auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
              // Column 0, the name, is left out, so three pairs are expected. Without a view the
              // loop adds none, and the size check below fails rather than the step crashing.
              for (int column = 1; view && column < view->header()->count(); ++column) {
                if (narrowFirst) {
                  // Interactive mode lets the width set next stand; a section that sizes itself to
                  // its contents would not keep it.
                  view->header()->setSectionResizeMode(column, QHeaderView::Interactive);
                  view->header()->resizeSection(column, 12);
                }
                columns.emplace_back(view->header()->sectionSize(column), WidestText(*view, *dialog, column));
              }
              if (!narrowFirst) modal_test::SaveScreenshot(dialog, "file_dialog_columns.png");
              dialog->reject();
            });
    });
    TOpenSaveDialogData data(0, "All Files (*.*)|*.*|", Dir().c_str());
    EXPECT_FALSE(narrowFirst ? GetSaveFileName(nullptr, data) : GetOpenFileName(nullptr, data));
    ASSERT_EQ(columns.size(), 3u) << "size, type, date";
    if (narrowFirst) continue;
    // Strictly greater, because a cell also needs some margin around its text.
    for (const auto& [width, widest] : columns) EXPECT_GT(width, widest);
  }
}

TEST_F(OpenSaveDialogForm, CancelLeavesEverythingAsItWas) {
  WhenModal([](QWidget* modal) {
    if (auto* dialog = AsDialog(modal)) dialog->reject();
  });
  // No directory is passed, so this also covers the constructor's defaults, among them a
  // filterIndex of 1.
  TOpenSaveDialogData data(OFN_FILEMUSTEXIST, "Program Files (*.EXE)|*.EXE|");
  data.SetFileName("previous.exe");
  EXPECT_FALSE(GetOpenFileName(nullptr, data));
  EXPECT_STREQ(data.FileName(), "previous.exe");
  EXPECT_EQ(data.filterIndex, 1);
}

}  // namespace
