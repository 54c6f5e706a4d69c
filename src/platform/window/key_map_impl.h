#pragma once
// Virtual keys of the classic system and the toolkit's keys.
#include <QChar>
#include <QString>
#include <Qt>

// The virtual key of a toolkit key; 0 when it has none.
int VirtualKeyOf(int qtKey);
// The toolkit key of a virtual key; 0 when it has none.
int QtKeyOf(int virtualKey);

// The mnemonic of a control's or a menu's text: the letter after its first
// single "&" ("&&" shows a plain "&"), upper-cased; null when it has none.
QChar MnemonicLetter(const QString& text);
// The text as it reads aloud: each single "&" dropped, "&&" a plain "&".
QString WithoutMnemonic(const QString& text);
