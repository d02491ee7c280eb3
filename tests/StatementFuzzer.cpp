// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a file of exported results, or an LRS's answer. The reader
// must read them or say why, naming the line, never crash, never take more statements than it
// has room for, and give the same from the file as from the bytes; the class's figures of
// what it read must add up.
#include <ClassFigures.h>
#include <StatementReader.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "statement fuzzer: %s\n", what);
    std::abort();
}

const std::filesystem::path& File() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("trevika-statement-fuzzer-" + std::to_string(getpid()) + ".json");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kRoom = 50;
    const statements::ReadBack read = statements::ReadStatements(bytes, kRoom, kRoom);
    if (!read.fault.empty() && (!read.records.empty() || !read.more.empty())) {
        Fail("a fault with statements");
    }
    if (read.line > static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1) {
        Fail("a fault past the last line");
    }
    if (read.records.size() > kRoom) {
        Fail("more statements than there was room for");
    }
    { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }
    const statements::ReadBack fromFile = statements::ReadStatementsFile(File(), kRoom, kRoom);
    if (fromFile.fault != read.fault || fromFile.records.size() != read.records.size()) {
        Fail("the file read otherwise than its bytes");
    }
    for (const statements::Record& record : read.records) {
        const statements::ClassFigures figures =
            statements::FiguresOf(read.records, record.table, 10);
        const int answers = std::accumulate(figures.learners.begin(), figures.learners.end(), 0,
                                            [](int sum, const statements::LearnerFigures& learner) {
                                                return sum + learner.answers;
                                            });
        if (static_cast<std::size_t>(answers) > figures.statements || figures.learners.empty()) {
            Fail("figures that do not add up");
        }
        for (const statements::LearnerFigures& learner : figures.learners) {
            if (learner.right > learner.answers || learner.learned < 0) {
                Fail("more right than answered");
            }
        }
    }
    return 0;
}
