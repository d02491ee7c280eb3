// SPDX-License-Identifier: MIT
// Sheets for paper: the lettering, a variant's shuffle, the worksheet and its key against the
// engine's own verdicts, the blank map's sites, pages, and the PDF's language.
#include "TestData.h"

#include <MapRound.h>
#include <Pages.h>
#include <PairTable.h>
#include <ProvinceMap.h>
#include <Quiz.h>
#include <Sheets.h>
#include <SiteTable.h>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using testdata::Provinces;

// A table whose texts repeat: a settlement with two sites, a site of two settlements.
quiz::PairTable RepeatingTable() {
    // Five pairs: Шипка is on the left three times and Тракийска гробница on the right twice; the
    // third field of every pair is empty.
    return {"Повторения",
            {"селище", "забележителност"},
            {{"Шипка", "Паметник на свободата", ""},
             {"Шипка", "Храм-паметник „Рождество Христово“", ""},
             {"Казанлък", "Тракийска гробница", ""},
             {"Шипка", "Тракийска гробница", ""},
             {"Габрово", "Етъра", ""}}};
}

// Whether the engine judges the two texts a right pair, as a learner would pick them.
bool EngineSaysRight(const quiz::PairTable& table, const std::string& left,
                     const std::string& right) {
    // A new Quiz for each call, so no earlier check can change the verdict. An item is found by
    // its trimmed list text; a text that is not there adds a failure and leaves that list
    // unpicked.
    quiz::Quiz quiz;
    quiz.UseTable(std::make_shared<quiz::PairTable>(table));
    const auto pick = [](quiz::PickList& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (quiz::Trimmed(list.List(i)) == text) {
                list.SetListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no item " << text;
    };
    pick(quiz.Settlements(), left);
    pick(quiz.Sites(), right);
    quiz.CheckPair();
    // The verdict is read from the start of the quiz's message.
    return quiz.Text().starts_with("Вярно");
}

TEST(Paper, LettersFollowTheAlphabetThenPairsOfIt) {
    // With a 30-letter alphabet, 0 to 29 get one letter and the next 900 indexes get two: 30 is
    // АА, 59 is АЯ, 60 is БА, and 30 + 900 − 1 = 929 is ЯЯ, so 930 begins three letters.
    const std::pair<std::size_t, const char*> rows[] = {
        {0, "А"},   {1, "Б"},   {9, "Й"},   {26, "Ъ"},  {27, "Ь"},   {29, "Я"},
        {30, "АА"}, {31, "АБ"}, {59, "АЯ"}, {60, "БА"}, {929, "ЯЯ"}, {930, "ААА"}};
    for (const auto& [index, letters] : rows) {
        EXPECT_EQ(paper::LetterOf(index), letters) << index;
    }
}

TEST(Paper, AVariantIsAFixedPermutationAndEachVariantItsOwn) {
    // The sheets of a variant must not change between versions or systems.
    EXPECT_EQ(paper::ShuffleOf(8, 1), (std::vector<std::size_t>{7, 1, 5, 2, 6, 3, 0, 4}));
    // For every count from 0 to 70, each variant must give the same order on a second call, and
    // sorting that order must give back 0 to count − 1, so it is a permutation.
    for (std::size_t count = 0; count <= 70; ++count) {
        std::set<std::vector<std::size_t>> seen;
        for (int variant = paper::kFirstVariant; variant <= paper::kLastVariant; ++variant) {
            std::vector<std::size_t> order = paper::ShuffleOf(count, variant);
            EXPECT_EQ(order, paper::ShuffleOf(count, variant));
            seen.insert(order);
            std::sort(order.begin(), order.end());
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(order[i], i) << count << " items, variant " << variant;
            }
        }
        // From 10 items on, every variant must have an order of its own; with fewer items that is
        // not required, as 2 items have only 2 orders.
        if (count >= 10) {
            EXPECT_EQ(seen.size(), 99U) << count << " items";
        }
    }
    // Variants 0 and 100 lie outside the accepted range and throw.
    EXPECT_THROW((void)paper::ShuffleOf(5, 0), std::out_of_range);
    EXPECT_THROW((void)paper::ShuffleOf(5, 100), std::out_of_range);
}

// The numbers follow the quiz's left list; the key holds exactly the letters that the engine
// judges right with each number's text.
TEST(Paper, TheKeyIsWhatTheEngineJudgesRight) {
    // Checked for both the built-in table and the repeating one, and for variants 1, 2 and 99.
    const quiz::Collation order;
    for (const quiz::PairTable& table : {*quiz::BuiltInTable(), RepeatingTable()}) {
        SCOPED_TRACE(table.title);
        quiz::Quiz quiz;
        quiz.UseTable(std::make_shared<quiz::PairTable>(table));
        for (const int variant : {1, 2, 99}) {
            const paper::Worksheet sheet =
                paper::WorksheetOf(table, paper::AllRows(table), variant, order);
            ASSERT_EQ(sheet.numbered.size(), table.pairs.size());
            // Whatever the variant, the numbered side follows the quiz's settlement list, item by
            // item.
            for (int i = 0; i < quiz.Settlements().ListCount(); ++i) {
                EXPECT_EQ(sheet.numbered[static_cast<std::size_t>(i)],
                          quiz::Trimmed(quiz.Settlements().List(i)));
            }
            std::multiset<std::string> rights;
            for (const quiz::Pair& pair : table.pairs) {
                rights.insert(std::string(quiz::Trimmed(pair.right)));
            }
            // Compared as multisets: one lettered entry per pair, so a right text shared by two
            // pairs is lettered twice.
            EXPECT_EQ(std::multiset<std::string>(sheet.lettered.begin(), sheet.lettered.end()),
                      rights);
        }
        const paper::Worksheet sheet = paper::WorksheetOf(table, paper::AllRows(table), 5, order);
        // Only variant 5 is checked against the engine, on at most 12 numbers, because every
        // number-and-letter pair builds a new Quiz.
        const std::size_t checked = table.pairs.size() > 10 ? 12 : table.pairs.size();
        for (std::size_t number = 0; number < checked; ++number) {
            for (std::size_t letter = 0; letter < sheet.lettered.size(); ++letter) {
                // A letter must appear in a number's key exactly once if the engine judges that
                // pair right, and not at all otherwise.
                const bool inKey =
                    std::count(sheet.key[number].begin(), sheet.key[number].end(), letter) == 1;
                EXPECT_EQ(inKey,
                          EngineSaysRight(table, sheet.numbered[number], sheet.lettered[letter]))
                    << sheet.numbered[number] << " – " << sheet.lettered[letter];
            }
        }
    }
}

TEST(Paper, KeyLinesNameEveryLetterThatFits) {
    const quiz::Collation order;
    const paper::Worksheet sheet =
        paper::WorksheetOf(RepeatingTable(), paper::AllRows(RepeatingTable()), 3, order);
    // Each expected line is the number counted from 1, an en dash, and that number's letters
    // joined by или.
    const std::vector<std::string> lines = paper::KeyLines(sheet);
    ASSERT_EQ(lines.size(), 5U);
    for (std::size_t number = 0; number < lines.size(); ++number) {
        std::string expected = std::to_string(number + 1) + " – ";
        for (std::size_t i = 0; i < sheet.key[number].size(); ++i) {
            expected.append(i > 0 ? " или " : "").append(paper::LetterOf(sheet.key[number][i]));
        }
        EXPECT_EQ(lines[number], expected);
    }
    // "Шипка" is numbered 3 to 5 and fits three sites, one of them lettered twice.
    EXPECT_EQ(sheet.numbered[2], "Шипка");
    EXPECT_EQ(sheet.key[2].size(), 4U);
    // Row 5 lies past the five pairs, rows 0 to 4, so WorksheetOf throws.
    EXPECT_THROW((void)paper::WorksheetOf(RepeatingTable(), {5}, 1, order), std::out_of_range);
}

TEST(Paper, TheBlankMapPlacesEverySiteWhereTheMapRoundDoes) {
    const quiz::Collation order;
    // Sites and provinces are compared as sets against the built-in map round's questions, so each
    // site sits in the province the round asks for.
    const paper::MapSheet sheet = paper::MapSheetOf(Provinces(), *quiz::BuiltInTable(), order);
    std::set<std::pair<std::string, int>> placed;
    for (const paper::MapSite& site : sheet.sites) {
        placed.insert({site.site, site.province});
    }
    std::set<std::pair<std::string, int>> asked;
    for (const map::MapQuestion& question : map::BuiltInQuestions(Provinces())) {
        asked.insert({std::string(quiz::Trimmed(question.site)), question.province});
    }
    EXPECT_EQ(sheet.sites.size(), quiz::kSiteTable.size());
    EXPECT_EQ(placed, asked);
    // In the order of the quiz's list of sites.
    quiz::Quiz quiz;
    for (int i = 0; i < quiz.Sites().ListCount(); ++i) {
        EXPECT_EQ(sheet.sites.at(static_cast<std::size_t>(i)).site,
                  quiz::Trimmed(quiz.Sites().List(i)));
    }
    // rfind from position 0 checks only a prefix: the first key line begins with number 1.
    EXPECT_EQ(paper::MapKeyLines(Provinces(), sheet).front().rfind("1 – ", 0), 0U);
    // The repeating table gives a blank map with no sites placed.
    EXPECT_TRUE(paper::MapSheetOf(Provinces(), RepeatingTable(), order).sites.empty());
}

TEST(Paper, RowsFallWholeOntoPages) {
    struct Row {
        const char* name;
        std::vector<double> heights;
        double first;
        double rest;
        std::vector<std::size_t> starts;
    };
    // Example: heights 4, 4, 4 with room 10 fit 4 + 4 = 8, and the third would make 12, so page
    // two starts at row 2. With 5 room on the first page, row 0 stands alone, rows 1 and 2 fill 8
    // of page two, and row 3 starts page three.
    const Row rows[] = {
        {"no rows, one page", {}, 10, 10, {0}},
        {"all on one page", {3, 3, 3}, 10, 10, {0}},
        {"a row that does not fit begins the next page", {4, 4, 4}, 10, 10, {0, 2}},
        {"the first page has less room", {4, 4, 4, 4}, 5, 10, {0, 1, 3}},
        {"a row taller than a page stands alone", {2, 30, 2}, 10, 10, {0, 1, 2}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(paper::PageStarts(row.heights, row.first, row.rest), row.starts) << row.name;
    }
    EXPECT_EQ(paper::PageText(1, 2), "стр. 1 от 2");
}

// A PDF as Qt writes one: objects, a plain cross-reference table, the trailer.
std::string SmallPdf(const std::string& catalog) {
    // Three objects: an info dictionary, the catalog passed in, and an empty page tree; each one's
    // offset is taken before it is written, for the cross-reference table.
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    const std::vector<std::string> objects = {"<<\n/Title (x)\n>>", catalog,
                                              "<<\n/Type /Pages\n/Kids []\n/Count 0\n>>"};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table covers objects 0 to 3, object 0 being the free head; every entry is exactly 20
    // bytes: 10 digits, a space, 5 digits, a space, n, a space and a newline.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // 21 bytes hold the 20-byte entry and snprintf's terminating null.
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // Size 4 counts object 0 as well; the number after startxref is the byte where xref begins.
    pdf += "trailer\n<<\n/Size 4\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Each offset of the cross-reference table, and the one after "startxref", lands where it must.
void ExpectOffsetsHold(const std::string& pdf) {
    // Adding 10 skips startxref and its newline; stoul reads the digits up to the next newline.
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref") + 10));
    ASSERT_EQ(pdf.compare(xref, 4, "xref"), 0);
    for (std::size_t object = 1; object <= 3; ++object) {
        // Adding 9 skips the lines xref and 0 4 (5 + 4 bytes); at 20 bytes an entry, object 0
        // included, object n's offset starts at xref + 9 + n × 20.
        const std::size_t offset = std::stoul(pdf.substr(xref + 9 + object * 20, 10));
        EXPECT_EQ(pdf.substr(offset, 7), std::to_string(object) + " 0 obj") << object;
    }
}

TEST(Paper, APdfNamesItsLanguageAndStaysWhole) {
    const std::string pdf = SmallPdf("<<\n/Type /Catalog\n/Pages 3 0 R\n>>");
    ExpectOffsetsHold(pdf);
    // The inserted entry moves every byte after the catalog, and ExpectOffsetsHold then checks
    // that the table and startxref were moved to match.
    const std::string named = paper::WithLanguage(pdf, "bg");
    EXPECT_NE(named.find("/Type /Catalog\n/Lang (bg)\n/Pages 3 0 R"), std::string::npos);
    ExpectOffsetsHold(named);
    // What it cannot follow it leaves as it is.
    const std::string named2 = SmallPdf("<<\n/Type /Catalog\n/Lang (en)\n/Pages 3 0 R\n>>");
    EXPECT_EQ(paper::WithLanguage(named2, "bg"), named2);
    std::string streamed = pdf;
    // Changing the xref keyword leaves a table WithLanguage cannot read, so it returns the bytes
    // as they were, as it also does for text that is no PDF at all.
    streamed.replace(streamed.rfind("xref\n0 4"), 4, "XREF");
    EXPECT_EQ(paper::WithLanguage(streamed, "bg"), streamed);
    EXPECT_EQ(paper::WithLanguage("not a pdf", "bg"), "not a pdf");
}

} // namespace
