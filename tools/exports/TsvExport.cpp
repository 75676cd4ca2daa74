#include "TsvExport.h"

#include "text/Cp1252.h"
#include "wordlist/WordStore.h"

#include <string_view>

namespace {

void appendField(std::string& text, std::string_view term)
{
    const std::string utf8 = Cp1252::toUtf8(term);
    if (utf8.find_first_of("\t\r\n\"") == std::string::npos) {
        text += utf8;
        return;
    }
    text += '"';
    for (const char c : utf8) {
        if (c == '"')
            text += '"';
        text += c;
    }
    text += '"';
}

}

std::string TsvExport::write(const WordStore& store)
{
    std::string text = "English\tSesotho\n";
    for (std::size_t row = WordStore::firstEntryRow; row < store.rowCount(); ++row) {
        appendField(text, store.cell(Column::English, row));
        text += '\t';
        appendField(text, store.cell(Column::Sesotho, row));
        text += '\n';
    }
    return text;
}
