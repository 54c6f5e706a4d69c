/*
 * Translates key codes in both directions, by offset for letters, digits and function keys and by
 * a linear table search for the rest, and interprets the "&" marks in label texts. The functions
 * share only the constant table and keep no state.
 */
#include "platform/window/key_map_impl.h"

#include <array>
#include <utility>

#include "platform/base/window_constants.h"

namespace {

// Order matters where a virtual key appears twice, since QtKeyOf returns the first match: VK_TAB
// gives Key_Tab, not Key_Backtab, and VK_RETURN gives Key_Return, not Key_Enter.
constexpr std::array<std::pair<int, int>, 30> kKeys{{
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},        {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, 0x21},        {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Pause, 0x13},
    {Qt::Key_Print, 0x2C},          {Qt::Key_Clear, 0x0C},         {Qt::Key_Menu, 0x5D},
    {Qt::Key_Help, 0x2F},           {Qt::Key_Select, 0x29},        {Qt::Key_Execute, 0x2B},
}};

}  // namespace

int VirtualKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  for (const auto& [qt, vk] : kKeys)
    if (qt == qtKey) return vk;
  return 0;
}

int QtKeyOf(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + (virtualKey - '0');
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) return Qt::Key_F1 + (virtualKey - VK_F1);
  for (const auto& [qt, vk] : kKeys)
    if (vk == virtualKey) return qt;
  return 0;
}

QChar MnemonicLetter(const QString& text) {
  // Stopping one short of the end keeps text[i + 1] in range, so a trailing "&" marks nothing. In
  // "A&&B&c" the pair is skipped whole and the result is C.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

QString WithoutMnemonic(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Steps past the "&" and copies the next character unexamined, so "S&&P &All" becomes "S&P
    // All".
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    plain += text[i];
  }
  return plain;
}
