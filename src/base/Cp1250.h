#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace quorda {

// The Windows Central European code page in which the module stores its texts and the
// profile files hold the client data. Built in as a table so that the bytes never depend on
// which converters the Qt build happens to carry.
//
// The five byte values the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to
// the C1 control characters of the same value, so that any byte read from a module survives
// a decode/encode round trip unchanged.
class Cp1250 {
public:
    static constexpr char kReplacement = '?';

    static QChar toUnicode(std::uint8_t byte);
    // The byte of a character; characters outside the code page give kReplacement.
    static std::uint8_t fromUnicode(QChar character);
    static bool canEncode(QChar character);

    static QString decode(const QByteArray& bytes);
    static QByteArray encode(const QString& text);
};

} // namespace quorda
