/*
 * Builds a modal dialog from constant tables and turns the button clicked into a number. The kind
 * code picks a table row, whose operations are filtered by the mask and become buttons in table
 * order. Each button ends the dialog with its own bits as the result code, which travels back
 * through exec to the caller.
 */
#include "test_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <span>

#include "host_texts.h"

namespace {

struct Operation {
  // The whole value is also the result, so with mask 5 the Open entry with bits 3 matches on bit 1
  // and returns 3, not 1.
  std::uint16_t bits;  // a button is offered when the mask has any of these
  std::uint16_t textNumber;
};

struct DialogKind {
  std::uint16_t code;
  const char* title;
  std::span<const Operation> operations;
};

constexpr Operation kOpenOperations[] = {
    {3, 3005}, {4, 3006}, {8, 3004}, {16, 3007}, {32, 3008}, {64, 3009}};
constexpr Operation kNewOperations[] = {{4, 3010}, {3, 3011}, {8, 3012}, {32, 3013}, {64, 3042}};
constexpr Operation kSaveAsOperations[] = {{2, 3014}, {32, 3015}, {4, 3016}, {8, 3017}};

constexpr DialogKind kKinds[] = {
    {1, "Open", kOpenOperations},
    {2, "Save As", kSaveAsOperations},
    {3, "New", kNewOperations},
};

const DialogKind* FindKind(std::uint16_t code) {
  for (const DialogKind& kind : kKinds)
    if (kind.code == code) return &kind;
  return nullptr;
}

QString HostString(std::uint16_t number) {
  const char* text = FindHostText(number);
  return QString::fromLatin1(text ? text : "");
}

}  // namespace

std::uint16_t ShowTestDialog(std::uint16_t kindCode, std::uint16_t mask) {
  const DialogKind* kind = FindKind(kindCode);
  // The cast also fails for a null instance or a plain QCoreApplication, under which widgets
  // cannot be created.
  if (!kind || !qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;

  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("VelmoraTestDialog");
  dialog.setWindowTitle(QString::fromLatin1(kind->title));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Velmora %1 dialog").arg(kind->title), &dialog));

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  for (const Operation& operation : kind->operations) {
    if ((mask & operation.bits) == 0) continue;
    auto* button = new QPushButton(HostString(operation.textNumber), &dialog);
    button->setProperty("operationBits", int(operation.bits));
    const int result = operation.bits;
    // Capturing the dialog by reference holds because exec below blocks while the dialog is still
    // on the stack.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    buttons->addWidget(button);
  }
  auto* close = new QPushButton(HostString(3030), &dialog);
  close->setObjectName("close");
  // Reject ends exec with 0, which no operation uses as its bits.
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  buttons->addWidget(close);

  return std::uint16_t(dialog.exec());
}
