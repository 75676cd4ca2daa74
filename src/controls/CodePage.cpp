#include "CodePage.h"

#include "text/Cp1252.h"

namespace CodePage {

QString toQString(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Every code point of the code page lies in the Basic Multilingual Plane: one UTF-16 unit each.
        *out++ = QChar(value < 0x80 ? char16_t(value) : char16_t(Cp1252::toUnicode(value)));
    }
    return text;
}

QString toShownQString(std::string_view bytes)
{
    if (bytes.size() <= longestShownText)
        return toQString(bytes);
    return toQString(bytes.substr(0, longestShownText)) + QChar(0x2026);
}

std::optional<std::string> fromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Cp1252::fromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}
