// SPDX-License-Identifier: MIT
#include "printing/SheetContents.h"

#include "tables/Headings.h"

#include <Collation.h>
#include <Quiz.h>
#include <Sheets.h>

namespace window {
namespace {

// Sheet names for the PDF's subtitle and file name; %1 is the variant number.
constexpr const char* kWorksheetName = "Работен лист, вариант %1";
constexpr const char* kKeyName = "Отговори, вариант %1";
constexpr const char* kMapName = "Празна карта";
constexpr const char* kReviewName = "За повторение, вариант %1";
constexpr const char* kMapKeyHeading = "Отговори";
constexpr const char* kWorksheetInstruction =
    "Напишете в квадратчето пред всяко число буквата на това, което му съответства.";
constexpr const char* kMapInstruction =
    "Напишете в квадратчето пред всеки обект номера на областта, в която е.";
constexpr const char* kNumber = "%1.";
// The left texts (settlements) are the shorter ones.
constexpr double kWorksheetLeftShare = 0.36;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Texts in two columns, the first half down the left, the rest down the right.
void AddInColumns(std::vector<SheetRow>& rows, const std::vector<SheetCell>& cells) {
    // half rounds up, so the left column takes the odd cell. For example, 5 cells give the rows
    // (0,3), (1,4) and (2, empty), the last row's right cell left default.
    const std::size_t half = (cells.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        SheetRow row;
        row.left = cells[i];
        if (half + i < cells.size()) {
            row.right = cells[half + i];
        }
        rows.push_back(row);
    }
}

std::vector<SheetCell> LinesOf(const std::vector<std::string>& lines) {
    std::vector<SheetCell> cells;
    cells.reserve(lines.size());
    for (const std::string& line : lines) {
        // Each line becomes a plain cell: first field false, an empty label, and the line as its
        // text.
        cells.push_back({false, {}, Text(line)});
    }
    return cells;
}

void AddWorksheet(SheetContent& content, const paper::Worksheet& sheet, const QStringList& headings,
                  bool key) {
    // An answer key holds only the key lines, in two columns, with no heading row and no numbered
    // rows.
    if (key) {
        AddInColumns(content.rows, LinesOf(paper::KeyLines(sheet)));
        return;
    }
    SheetRow heading;
    heading.kind = SheetRow::Kind::Heading;
    // value() gives empty text where the table has fewer headings, so the column heading is then
    // blank.
    heading.left.text = headings.value(1);
    heading.right.text = headings.value(2);
    heading.leftShare = kWorksheetLeftShare;
    content.rows.push_back(heading);
    // Each row pairs the i-th numbered text, labelled "1.", "2.", …, with the i-th lettered text
    // under its letter. lettered is indexed by the same i, so it must hold at least as many texts
    // as numbered.
    for (std::size_t i = 0; i < sheet.numbered.size(); ++i) {
        SheetRow row;
        row.left = {true, QString::fromUtf8(kNumber).arg(i + 1), Text(sheet.numbered[i])};
        row.right = {false, Text(paper::LetterOf(i)) + QLatin1Char('.'), Text(sheet.lettered[i])};
        row.leftShare = kWorksheetLeftShare;
        content.rows.push_back(row);
    }
}

// content keeps a pointer to provinces, which must outlive it. The map spans both columns, then
// the numbered sites follow in two columns, then a forced page break puts the answer key on its
// own page.
void AddMap(SheetContent& content, const map::ProvinceMap& provinces,
            const paper::MapSheet& sheet) {
    content.provinces = &provinces;
    SheetRow picture;
    picture.kind = SheetRow::Kind::Map;
    picture.twoColumns = false;
    content.rows.push_back(picture);
    std::vector<SheetCell> sites;
    sites.reserve(sheet.sites.size());
    for (std::size_t i = 0; i < sheet.sites.size(); ++i) {
        sites.push_back({true, QString::fromUtf8(kNumber).arg(i + 1), Text(sheet.sites[i].site)});
    }
    AddInColumns(content.rows, sites);
    SheetRow newPage;
    newPage.kind = SheetRow::Kind::NewPage;
    content.rows.push_back(newPage);
    SheetRow heading;
    heading.kind = SheetRow::Kind::Heading;
    heading.twoColumns = false;
    heading.left.text = QString::fromUtf8(kMapKeyHeading);
    content.rows.push_back(heading);
    AddInColumns(content.rows, LinesOf(paper::MapKeyLines(provinces, sheet)));
}

} // namespace

// Review leaves the switch and falls to the last line, so every kind returns a name, and a review
// sheet's name also carries the variant number.
QString SheetName(const SheetChoice& choice) {
    switch (choice.kind) {
    case SheetKind::Worksheet:
        return QString::fromUtf8(kWorksheetName).arg(choice.variant);
    case SheetKind::Key:
        return QString::fromUtf8(kKeyName).arg(choice.variant);
    case SheetKind::BlankMap:
        return QString::fromUtf8(kMapName);
    case SheetKind::Review:
        break;
    }
    return QString::fromUtf8(kReviewName).arg(choice.variant);
}

// Every sheet but the key gets fields, and a review sheet also carries the learner's name. A blank
// map ignores rows; without provinces it is only a title and an instruction.
SheetContent ContentOf(const SheetChoice& choice, const quiz::Quiz& quiz,
                       const std::vector<std::size_t>& rows, const map::ProvinceMap* provinces) {
    const QStringList headings = Headings(quiz);
    SheetContent content;
    content.title = headings.value(0);
    content.subtitle = SheetName(choice);
    content.fields = choice.kind != SheetKind::Key;
    // A single collation order is handed to both the worksheet and the map builders.
    const quiz::Collation order;
    if (choice.kind == SheetKind::BlankMap) {
        content.instruction = QString::fromUtf8(kMapInstruction);
        if (provinces != nullptr) {
            AddMap(content, *provinces, paper::MapSheetOf(*provinces, quiz.Table(), order));
        }
        return content;
    }
    if (choice.kind == SheetKind::Review) {
        content.name = choice.learner;
    }
    if (choice.kind != SheetKind::Key) {
        content.instruction = QString::fromUtf8(kWorksheetInstruction);
    }
    AddWorksheet(content, paper::WorksheetOf(quiz.Table(), rows, choice.variant, order), headings,
                 choice.kind == SheetKind::Key);
    return content;
}

} // namespace window
