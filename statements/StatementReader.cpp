// SPDX-License-Identifier: MIT
#include "StatementReader.h"

#include "Statements.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

namespace statements {
namespace {

// The fault texts a ReadBack carries; kTooDeep and kTooMany are joined with a number when used,
// and kLevels follows kTooDeep's number.
constexpr const char* kNotJson = "не е JSON";
constexpr const char* kTooDeep = "стойностите са вложени по-дълбоко от ";
constexpr const char* kLevels = " нива";
constexpr const char* kTooMany = "изявленията са повече от ";
constexpr const char* kNotStatements = "не е списък от изявления xAPI";
constexpr const char* kUnread = "не се чете";
constexpr const char* kTooLong = "по-дълъг е от 64 MB";

using Json = nlohmann::json;

// Walks the text a byte at a time for the JSON library, and leaves where it is in a place the
// reader sees: the library's callbacks do not tell where they are.
class Cursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // seen points at the Reader's m_seen, which every cursor of one parse shares, so the reader
    // always knows how far the library has read.
    Cursor(const char* at, const char** seen) : m_at(at), m_seen(seen) {}
    reference operator*() const { return *m_at; }
    // Each step forward writes the new position to seen before the library sees the next byte, so
    // a fault raised in a callback can find its line from m_seen.
    Cursor& operator++() {
        *m_seen = ++m_at;
        return *this;
    }
    Cursor operator++(int) {
        Cursor before = *this;
        ++*this;
        return before;
    }
    // Only positions are compared, which is how the library's loop meets the end cursor.
    bool operator==(const Cursor& other) const { return m_at == other.m_at; }

private:
    const char* m_at;
    const char** m_seen;
};

// The places in a statement that the figures read; "0" is a list's first value.
enum class Field {
    // kCount must stay last: it sizes both kPlaces and Reader's m_fields, which are indexed by
    // these values.
    kId,
    kVerb,
    kName,
    kHomePage,
    kRegistration,
    kParent,
    kSuccess,
    kObject,
    kPairName,
    kTimestamp,
    kCount
};
// A path has at most five steps; the unused ones are empty string_views, which Keep takes as the
// path's end.
struct Place {
    Field field;
    std::array<std::string_view, 5> path;
};
// Each Field has one Place, and Keep stops at the first whose path matches. For example, the value
// at actor, account, name fills kName.
constexpr std::array<Place, static_cast<std::size_t>(Field::kCount)> kPlaces = {{
    {Field::kId, {"id"}},
    {Field::kVerb, {"verb", "id"}},
    {Field::kName, {"actor", "account", "name"}},
    {Field::kHomePage, {"actor", "account", "homePage"}},
    {Field::kRegistration, {"context", "registration"}},
    {Field::kParent, {"context", "contextActivities", "parent", "0", "id"}},
    {Field::kSuccess, {"result", "success"}},
    {Field::kObject, {"object", "id"}},
    {Field::kPairName, {"object", "definition", "name", kLanguage}},
    {Field::kTimestamp, {"timestamp"}},
}};

// Only ASCII A to Z change; every other byte, UTF-8 included, is left as it is, so hex ids and
// registrations compare whatever their case.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Builds the path of keys and list indexes from the library's events, keeps the fields of each
// statement, and stops the parse by returning false from any callback once a fault is set.
class Reader final : public nlohmann::json_sax<Json> {
public:
    // room is how many more list values may be taken; most is only the number the fault names.
    Reader(const char* begin, std::size_t room, std::size_t most)
        : m_begin(begin), m_seen(begin), m_room(room), m_most(most) {}

    const char** Seen() { return &m_seen; }
    // A page that parsed but had no "statements" list is still a fault. On any fault, records and
    // more are emptied, so the caller gets everything read or nothing and the fault.
    ReadBack Finish(bool parsed) {
        if (parsed && m_form == Form::kPage && !m_hadStatements) {
            Fail(0, kNotStatements);
        }
        if (!m_read.fault.empty()) {
            m_read.records.clear();
            m_read.more.clear();
        }
        return std::move(m_read);
    }

    // Numbers, nulls and binaries keep no text, but they still count in the statement list and
    // move the list's index on. Booleans become "true" or "false" so result.success can be
    // compared.
    bool null() override { return Scalar({}); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false"); }
    bool number_integer(number_integer_t /*value*/) override { return Scalar({}); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return Scalar({}); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override {
        return Scalar({});
    }
    bool string(string_t& value) override { return Scalar(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return Scalar({}); }

    bool start_object(std::size_t /*elements*/) override { return Open(false); }
    // The key belongs to the innermost object, and the value's callback that follows reads it
    // there.
    bool key(string_t& name) override {
        m_path.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(true); }
    bool end_array() override { return Close(); }

    // position is a count of bytes read, so it is turned back into a pointer to the last byte read
    // (the first byte when it is 0). A fault already set, such as a limit, is kept.
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*fault*/) override {
        if (m_read.fault.empty()) {
            Fail(LineAt(m_begin + std::max<std::size_t>(position, 1) - 1), kNotJson);
        }
        return false;
    }

private:
    // The top value decides the form: an array is an exported file, an object an LRS's page, and a
    // scalar neither.
    enum class Form { kUnknown, kFile, kPage };
    struct Level {
        bool list = false;
        std::size_t index = 0; // in a list: the value's
        std::string key;       // in an object: the value's
    };

    // A value is about to be read at the current place: what it is, where.
    [[nodiscard]] bool AtStatement() const {
        // True while the current level is the statement's own object, which is the moment Close
        // must turn the fields into a record.
        return m_statementDepth != 0 && m_path.size() == m_statementDepth;
    }
    // In a file the list is the top array (path size 1); in a page it is the array under the top
    // key "statements" (path size 2).
    [[nodiscard]] bool InStatementsList() const {
        if (m_form == Form::kFile) {
            return m_path.size() == 1;
        }
        return m_form == Form::kPage && m_path.size() == 2 && m_path[0].key == "statements" &&
               m_path[1].list;
    }

    // The first container sets the form. If "statements" is given more than once, the last value
    // decides m_hadStatements.
    bool Open(bool list) {
        if (m_path.empty()) {
            m_form = list ? Form::kFile : Form::kPage;
        } else if (m_form == Form::kPage && m_path.size() == 1 && m_path[0].key == "statements") {
            m_hadStatements = list;
        }
        // Every value directly in the list counts against room. Only an object starts a statement,
        // at the level it is about to push, with its fields cleared.
        if (InStatementsList()) {
            if (!Counted()) {
                return false;
            }
            if (!list) {
                m_statementDepth = m_path.size() + 1;
                m_fields = {};
            }
        }
        // The depth is checked before the push, so with kDeepest 64 the 65th level fails.
        if (m_path.size() >= kDeepest) {
            return Fail(LineAt(m_seen), kTooDeep + std::to_string(kDeepest) + kLevels);
        }
        m_path.push_back({list, 0, {}});
        return true;
    }

    bool Close() {
        // The check must come before the pop, because AtStatement compares the path's size with
        // the statement's depth.
        const bool statement = AtStatement();
        m_path.pop_back();
        if (statement) {
            Take();
            m_statementDepth = 0;
        }
        Next();
        return true;
    }

    // One more value in the list of statements: within the room, or the fault.
    bool Counted() {
        // With room 2, the third statement makes m_count 3, and the fault names most at the line
        // where that value begins.
        if (++m_count > m_room) {
            return Fail(LineAt(m_seen), kTooMany + std::to_string(m_most));
        }
        return true;
    }

    // A scalar at the top is neither form. A scalar in the list is counted, but it is never a
    // record.
    bool Scalar(std::optional<std::string> value) {
        if (m_path.empty()) {
            m_form = Form::kUnknown;
            return Fail(0, kNotStatements);
        }
        if (InStatementsList() && !Counted()) {
            return false;
        }
        // more is taken only at a page's top level and only when the value has text.
        if (m_form == Form::kPage && m_path.size() == 1 && m_path[0].key == "more" && value) {
            m_read.more = *value;
        }
        if (m_statementDepth != 0 && value) {
            Keep(std::move(*value));
        }
        Next();
        return true;
    }

    // length is the number of keys from the statement's own level to the value. For
    // actor.account.name the path ends with the statement's level and two more, so length is 3,
    // and those levels' keys are actor, account and name.
    void Keep(std::string value) {
        const std::size_t length = m_path.size() - m_statementDepth + 1;
        for (const Place& place : kPlaces) {
            // used counts the Place's non-empty steps, so only paths of the same length are
            // compared.
            const auto used = static_cast<std::size_t>(
                std::find(place.path.begin(), place.path.end(), std::string_view()) -
                place.path.begin());
            if (used != length) {
                continue;
            }
            bool same = true;
            for (std::size_t i = 0; i < length && same; ++i) {
                const Level& level = m_path[m_statementDepth - 1 + i];
                // A list level matches only "0" at index 0, so only a list's first value is kept.
                same = level.list ? place.path[i] == "0" && level.index == 0
                                  : place.path[i] == level.key;
            }
            if (same) {
                m_fields[static_cast<std::size_t>(place.field)] = std::move(value);
                return;
            }
        }
    }

    // Called after every value, whether a scalar or a closed container, so a list level's index
    // always names the value about to be read.
    void Next() {
        if (!m_path.empty() && m_path.back().list) {
            ++m_path.back().index;
        }
    }

    // The statement as the figures need it, if it is of this program's form.
    void Take() {
        // A statement lacking an id, a learner's name or a valid timestamp, or with another verb,
        // is passed over without a fault. An answered one also needs a parent and an object, and a
        // completed one needs an object.
        const auto field = [this](Field which) -> std::string& {
            return m_fields[static_cast<std::size_t>(which)];
        };
        const auto time = ParseTimestamp(field(Field::kTimestamp));
        if (field(Field::kId).empty() || field(Field::kName).empty() || !time) {
            return;
        }
        Record record;
        record.id = Lower(field(Field::kId));
        record.learner = field(Field::kName);
        record.school = field(Field::kHomePage);
        record.round = Lower(field(Field::kRegistration));
        record.success = field(Field::kSuccess) == "true";
        record.time = *time;
        if (field(Field::kVerb) == kAnswered) {
            record.verb = Record::Verb::kAnswered;
            record.table = field(Field::kParent);
            record.pair = field(Field::kObject);
            record.pairName = field(Field::kPairName);
            if (record.table.empty() || record.pair.empty()) {
                return;
            }
        } else if (field(Field::kVerb) == kCompleted) {
            record.verb = Record::Verb::kCompleted;
            record.table = field(Field::kObject);
            if (record.table.empty()) {
                return;
            }
        } else {
            return;
        }
        m_read.records.push_back(std::move(record));
    }

    // The line of the place, counted on from the last one asked for.
    std::size_t LineAt(const char* at) {
        // Newlines are counted only from where the last count stopped. A place before that gives
        // the last line found, so counting never goes back and costs one pass over the text in
        // all.
        m_line += static_cast<std::size_t>(std::count(m_counted, std::max(at, m_counted), '\n'));
        m_counted = std::max(at, m_counted);
        return m_line;
    }

    // Always returns false, so that a callback can return it to stop the parse.
    bool Fail(std::size_t line, std::string fault) {
        m_read.fault = std::move(fault);
        m_read.line = line;
        return false;
    }

    const char* m_begin;
    const char* m_seen;
    // m_begin is declared above, so it is set before this initializer uses it; lines count from 1.
    const char* m_counted = m_begin;
    std::size_t m_line = 1;
    std::size_t m_room;
    std::size_t m_most;
    std::size_t m_count = 0;
    Form m_form = Form::kUnknown;
    bool m_hadStatements = false;
    std::vector<Level> m_path;
    // How deep the statement being read begins (its object's level, from 1), or 0.
    std::size_t m_statementDepth = 0;
    std::array<std::string, static_cast<std::size_t>(Field::kCount)> m_fields;
    ReadBack m_read;
};

} // namespace

// Both cursors write to the same m_seen. sax_parse returns false when a callback stops it or the
// text is not JSON.
ReadBack ReadStatements(std::string_view json, std::size_t room, std::size_t most) {
    // Positions in the text, not strings: nothing here reads up to a terminating zero.
    const char* const first = json.data();
    Reader reader(first, room, most);
    const Cursor begin(first, reader.Seen());
    const Cursor end(first + json.size(), reader.Seen());
    const bool parsed = Json::sax_parse(begin, end, &reader);
    return reader.Finish(parsed);
}

// A size that cannot be found or a file that will not open gives kUnread; a size over
// kLongestStatements gives kTooLong before any byte is read.
ReadBack ReadStatementsFile(const std::filesystem::path& path, std::size_t room, std::size_t most) {
    ReadBack read;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        read.fault = kUnread;
        return read;
    }
    if (size > kLongestStatements) {
        read.fault = kTooLong;
        return read;
    }
    // Never more than the limit, whatever the file grew to since its size was asked.
    std::string json;
    json.reserve(static_cast<std::size_t>(size));
    std::array<char, 1 << 16> chunk{};
    // The last chunk is short, so read fails on it, but gcount still holds its bytes; the loop
    // ends when nothing more comes.
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
        json.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
        if (json.size() > kLongestStatements) {
            read.fault = kTooLong;
            return read;
        }
    }
    // bad, unlike end of file, means the read itself failed.
    if (file.bad()) {
        read.fault = kUnread;
        return read;
    }
    return ReadStatements(json, room, most);
}

} // namespace statements
