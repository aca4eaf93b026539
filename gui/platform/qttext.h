#pragma once

#include <QString>
#include <string>
#include <string_view>

// Texts cross between the model (narrow bytes, kept verbatim) and Qt here.

// Bytes to a QString: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
QString ToQString(std::string_view text);
// A QString to UTF-8 bytes.
std::string FromQString(const QString& text);
// For showing a text in a widget: like ToQString, with line ends made "\n": a
// run of "\r" before "\n" ("\r\n", "\r\r\n") is one line end, and so is each
// other "\r". Stored texts keep their bytes.
QString ToDisplayText(std::string_view text);
