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

std::string toUtf8(const QString& text)
{
    QString checked = text;
    for (qsizetype i = 0; i < checked.size(); ++i) {
        if (checked[i].isHighSurrogate() && i + 1 < checked.size() && checked[i + 1].isLowSurrogate())
            ++i;
        else if (checked[i].isSurrogate())
            checked[i] = QChar::ReplacementCharacter;
    }
    return checked.toUtf8().toStdString();
}

}
