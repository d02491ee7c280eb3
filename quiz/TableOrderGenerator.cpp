// SPDX-License-Identifier: MIT
// Build tool: writes TableOrder.h, the site table's texts with their places in alphabetical
// order, so that the program can sort its lists without opening a collator.
#include "SiteTable.h"
#include "TextCollation.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Wraps the text in double quotes and puts a backslash before each quote or backslash, so a"b
// becomes "a\"b"; every other byte, multibyte UTF-8 included, is copied as it is.
std::string Literal(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
        }
        literal += c;
    }
    return literal + '"';
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: quiz_table_order OUTPUT_HEADER\n";
        return 2;
    }
    std::vector<std::string_view> texts;
    // Each row gives two texts, its settlement and its site, and both are ranked in the same list.
    for (const auto& row : quiz::kSiteTable) {
        texts.push_back(row.settlement);
        texts.push_back(row.site);
    }
    const quiz::TextCollation collation;
    // The texts are first ranked by the collation, so after unique an index is a text's
    // alphabetical place.
    std::sort(texts.begin(), texts.end(), [&collation](std::string_view a, std::string_view b) {
        return collation.Less(a, b);
    });
    // unique compares bytes and drops only adjacent equal texts, so a name shared by several rows
    // keeps one place; texts that differ in bytes keep separate places even where the collation
    // orders them as equals.
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());

    std::vector<std::pair<std::string_view, int>> byBytes;
    byBytes.reserve(texts.size());
    for (std::size_t place = 0; place < texts.size(); ++place) {
        byBytes.emplace_back(texts[place], static_cast<int>(place));
    }
    // Pairs sort by text bytes first, and no two texts are equal after unique, so place never
    // decides the order; a text that is third alphabetically keeps place 2 wherever its bytes put
    // it.
    std::sort(byBytes.begin(), byBytes.end());

    std::ofstream out(argv[1]);
    out << "// Written by quiz_table_order from the site table when the program is built.\n"
           "#pragma once\n\n#include <array>\n#include <string_view>\n\nnamespace quiz {\n\n"
           "struct TablePlaceOf {\n    std::string_view text;\n    int place;\n};\n\n"
           "// Sorted by bytes for lookup; place is the text's place in alphabetical order.\n"
           "inline constexpr std::array<TablePlaceOf, "
        << byBytes.size() << "> kTableOrder{{\n";
    for (const auto& [text, place] : byBytes) {
        out << "    {" << Literal(text) << ", " << place << "},\n";
    }
    out << "}};\n\n} // namespace quiz\n";
    // A failed open or write of the header gives 1, a wrong argument count gives 2.
    return out ? 0 : 1;
}
