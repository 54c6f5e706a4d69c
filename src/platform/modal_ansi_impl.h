#pragma once
// Private to the platform layer: Windows-1252 texts to and from Qt strings for
// the modal services. Bytes the code page leaves undefined map to the control
// characters of the same value, so every 8-bit text survives a round trip.
#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace modal_ansi {

QString ToQString(std::string_view text);

// nullopt when the text holds a character that Windows-1252 cannot hold.
std::optional<std::string> FromQString(const QString& text);

}  // namespace modal_ansi
