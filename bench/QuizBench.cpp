// SPDX-License-Identifier: MIT
// How long the quiz engine takes to fill its lists, judge one pair, and play a whole game, and
// to read a table of 1000 pairs and fill the lists with it.
#include "PickListHelpers.h"
#include "Quiz.h"
#include "SiteTable.h"
#include "TableFile.h"
#include "TestPaths.h"

#include <Spreadsheet.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

namespace {

void BM_CreateQuiz(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the construction of each throwaway quiz from being removed as
        // unused.
        quiz::Quiz quiz;
        benchmark::DoNotOptimize(quiz);
    }
}
BENCHMARK(BM_CreateQuiz);

void BM_FillLists(benchmark::State& state) {
    // One quiz is refilled over and over, so only FillLists is timed; ClobberMemory keeps its
    // writes from being dropped.
    quiz::Quiz quiz;
    for (auto _ : state) {
        quiz.FillLists();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillLists);

void BM_CheckPair(benchmark::State& state) {
    quiz::Quiz quiz;
    quiz.FillLists();
    for (auto _ : state) {
        // Both lists are set to index 30 before each check, so every iteration judges whichever
        // pair is at that position.
        quiz.Settlements().SetListIndex(30);
        quiz.Sites().SetListIndex(30);
        quiz.CheckPair();
        state.PauseTiming();
        // Once the settlements list has no row 30 left, the lists are refilled with the timer
        // paused, so the refill is not counted and the next check again has a valid index.
        if (quiz.Settlements().ListCount() <= 30) {
            quiz.FillLists();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckPair);

void BM_WholeGame(benchmark::State& state) {
    quiz::Quiz quiz;
    for (auto _ : state) {
        quiz.FillLists();
        // Each built-in row is answered by finding its settlement and site by text, so one
        // iteration plays through every row of kSiteTable.
        for (const auto& row : quiz::kSiteTable) {
            quiz.Settlements().SetListIndex(quiztest::IndexOf(quiz.Settlements(), row.settlement));
            quiz.Sites().SetListIndex(quiztest::IndexOf(quiz.Sites(), row.site));
            quiz.ListClick();
        }
        benchmark::DoNotOptimize(quiz.Text());
    }
}
BENCHMARK(BM_WholeGame);

// The most a table may hold: 1000 pairs of made-up Bulgarian words, with notes.
const std::string& LargestTableFile() {
    static const std::string file = [] {
        // Each of these Cyrillic letters takes two bytes in UTF-8, so letter k is the two bytes at
        // offset 2k; the fixed seed gives the same file on every run, with words of 4 to 11
        // letters.
        const std::u8string letters = u8"абвгдежзийклмнопрстуфхцчшщъьюя";
        std::mt19937 random(1000);
        const auto word = [&] {
            std::string text;
            for (std::size_t length = 4 + random() % 8; length > 0; --length) {
                const std::size_t letter = random() % (letters.size() / 2);
                text.append(reinterpret_cast<const char*>(letters.data()) + 2 * letter, 2);
            }
            return text;
        };
        // A header, then 1000 rows of three semicolon-separated fields ending in CRLF.
        std::string bytes = "селище;забележителност;област\r\n";
        for (int pair = 0; pair < 1000; ++pair) {
            bytes += word() + " " + word() + ";" + word() + " „" + word() + "“;" + word() + "\r\n";
        }
        return bytes;
    }();
    return file;
}

void BM_ReadTable1000(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(quiz::ReadTable(LargestTableFile(), "bench"));
    }
}
BENCHMARK(BM_ReadTable1000);

void BM_UseTable1000(benchmark::State& state) {
    // Parsed once, outside the loop, so only UseTable is timed; std::get throws if ReadTable
    // returned anything but a PairTable.
    const auto table = std::make_shared<const quiz::PairTable>(
        std::get<quiz::PairTable>(quiz::ReadTable(LargestTableFile(), "bench")));
    quiz::Quiz quiz;
    for (auto _ : state) {
        quiz.UseTable(table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UseTable1000);

// The built-in table's 60 rows as LibreOffice saves them, unpacked and read whole.
void BM_ReadSpreadsheet(benchmark::State& state, const char* name) {
    // Read whole before the loop, so only parsing is timed; BENCHMARK_CAPTURE below runs this once
    // per format.
    std::ifstream file(std::string(TREVIKA_TEST_DATA) + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(sheets::ReadTableFile(bytes, "bench"));
    }
}
BENCHMARK_CAPTURE(BM_ReadSpreadsheet, xlsx, "libreoffice-built-in.xlsx");
BENCHMARK_CAPTURE(BM_ReadSpreadsheet, ods, "libreoffice-built-in.ods");

} // namespace
