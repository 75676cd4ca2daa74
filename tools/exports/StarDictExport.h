#pragma once

#include "ExportFile.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class ExportFolder;
class Glossary;
struct ArticleLine;

// A StarDict dictionary in a folder of its own: "<stem>.ifo" (the description), "<stem>.idx" (every
// look-up form in StarDict's order, each with the offset and size of its article) and "<stem>.dict.dz"
// (the articles, one line each for the form's own translations and "headword  translation" for those of
// the longer headwords it is short for, dictzipped). Every form is a headword of its own, so programs
// that ignore synonym files find it too, and one look-up shows one article with everything.
namespace StarDictExport {

// StarDict keeps a headword shorter than 256 bytes.
inline constexpr std::size_t maxHeadwordBytes = 255;

// The names the dictionary's folder may hold: what this export writes, and what earlier ones did.
[[nodiscard]] std::vector<std::string> fileNames(const std::string& stem);

// Throws std::length_error for a dictionary past the 4 GiB its 32-bit offsets can address.
void write(const Glossary& glossary, const DictionaryInfo& info, ExportFolder& folder);

// An article's text as the .dict file holds it, UTF-8.
void appendArticle(std::string& text, std::span<const ArticleLine> lines);

}
