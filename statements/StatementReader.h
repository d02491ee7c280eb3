// SPDX-License-Identifier: MIT
// Statements read back, from an exported file or a learning record store's answer, as a
// stream: what the class's figures need is taken as it comes, and every limit holds before
// anything past it is made.
#pragma once

#include "ClassFigures.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace statements {

// What one file or answer may hold.
inline constexpr std::size_t kLongestStatements = 64U << 20;
// How deep a statement's objects and lists may nest: an xAPI statement of ours is six deep,
// another program's a few more.
inline constexpr std::size_t kDeepest = 64;

struct ReadBack {
    std::vector<Record> records;
    std::string more;     // an LRS's answer: where the next page is, or empty
    std::string fault;    // in Bulgarian, without the source's name; empty when read
    std::size_t line = 0; // where the fault is, from 1; 0 for the whole text
};

// An array of statements, as a file holds them, or an LRS's {"statements": [...], "more": ...};
// a statement of another verb or another program's form is passed over. At most room
// statements are taken; past them, a fault at the line where the next one begins, naming most:
// the limit of all statements read together, of which room is what is left.
[[nodiscard]] ReadBack ReadStatements(std::string_view json, std::size_t room, std::size_t most);

// A file of exported results, its size checked before anything is read: the same reading, or
// why the file cannot be read.
[[nodiscard]] ReadBack ReadStatementsFile(const std::filesystem::path& path, std::size_t room,
                                          std::size_t most);

} // namespace statements
