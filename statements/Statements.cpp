// SPDX-License-Identifier: MIT
#include "Statements.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

namespace statements {
namespace {

// Keys stay in the order written, so that a statement reads as the xAPI documents show one.
using Json = nlohmann::ordered_json;

// 32 hex digits and 4 dashes, as 8-4-4-4-12.
constexpr std::size_t kUuidLength = 36;

// A text of the learner's or the table's as JSON takes it: bytes that are not UTF-8 become
// U+FFFD when written.
Json Account(const Learner& learner) {
    // An empty school becomes kNoSchool, so homePage is never empty; the name is written as given.
    return {{"objectType", "Agent"},
            {"account",
             {{"homePage", learner.school.empty() ? kNoSchool : learner.school},
              {"name", learner.name}}}};
}

// Every verb carries one en-US display.
Json Verb(const char* id, const char* display) {
    return {{"id", id}, {"display", {{"en-US", display}}}};
}

// Keyed by kLanguage, the key the reader's kPairName path looks for.
Json LanguageMap(const std::string& text) {
    return {{kLanguage, text}};
}

// The id comes from TableActivity, the same as an answered statement's parent, so the reader finds
// the same table under both verbs.
Json TableObject(const TableInPlay& table) {
    return {{"objectType", "Activity"},
            {"id", TableActivity(table.key)},
            {"definition",
             {{"type", "http://adlnet.gov/expapi/activities/assessment"},
              {"name", LanguageMap(table.title)}}}};
}

// Only answered statements name the table as parent. Completed ones have the table as their
// object.
Json Context(const std::string& round, const TableInPlay& table, bool parent) {
    Json context = {{"registration", round}};
    if (parent) {
        context["contextActivities"] = {
            {"parent",
             Json::array({{{"objectType", "Activity"}, {"id", TableActivity(table.key)}}})}};
    }
    context["platform"] = Platform();
    context["language"] = kLanguage;
    return context;
}

// The matching response of one pair, as xAPI writes it: source[.]target.
std::string Matching(const std::string& left, const std::string& right) {
    return left + "[.]" + right;
}

// The text is compact, keeps non-ASCII as UTF-8, and writes invalid UTF-8 as U+FFFD instead of
// throwing.
std::string Written(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

const char* Platform() {
    return TREVIKA_PLATFORM;
}

// Keeps the unreserved characters of RFC 3986 and writes every other byte as % and two uppercase
// hex digits. For example, "a b/ä" becomes "a%20b%2F%C3%A4".
std::string PercentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xf]);
        }
    }
    return encoded;
}

std::string TableActivity(const std::string& tableKey) {
    return "urn:trevika:table:" + PercentEncoded(tableKey);
}

// ':' is encoded too, as %3A, so the ":pair:" and ":" separators cannot occur inside the parts.
std::string PairActivity(const std::string& tableKey, const std::string& left,
                         const std::string& right) {
    return TableActivity(tableKey) + ":pair:" + PercentEncoded(left) + ":" + PercentEncoded(right);
}

// Each thread has its own generator, seeded once from six random_device draws.
std::string NewUuid() {
    static thread_local std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<unsigned char, 16> bytes{};
    // Two 64-bit draws fill the 16 bytes, the low byte of each draw first.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t value = random();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
        }
    }
    // These bits mark version 4: a high nibble of 4 in byte 6, and the top bits 10 in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string uuid;
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, which gives 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            uuid += '-';
        }
        uuid.append(1, kHex[bytes[i] >> 4]).append(1, kHex[bytes[i] & 0xf]);
    }
    return uuid;
}

// Either case of hex digit is accepted, with dashes at 8, 13, 18 and 23; the version bits are not
// checked.
bool IsUuid(const std::string& text) {
    if (text.size() != kUuidLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

// Always UTC with milliseconds; 0 gives "1970-01-01T00:00:00.000Z". Flooring to days keeps the
// time of day positive for a time before 1970.
std::string Timestamp(progress::TimeMs time) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(time)};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss clock{at - day};
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()),
                  static_cast<int>(clock.subseconds().count()));
    return text.data();
}

// Fields are read at fixed places. Any number of fraction digits is taken, but only the first
// three count, because scale falls to 0. Then must come Z or ±hh:mm, and nothing after it.
std::optional<progress::TimeMs> ParseTimestamp(std::string_view text) {
    // Gives nothing if the text is too short or a byte is not a digit.
    const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
        if (at + count > text.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto sign = [&](std::size_t at, char c) {
        return at < text.size() && text[at] == c;
    };
    const auto year = digits(0, 4);
    const auto month = digits(5, 2);
    const auto day = digits(8, 2);
    const auto hours = digits(11, 2);
    const auto minutes = digits(14, 2);
    const auto seconds = digits(17, 2);
    // Ranges are checked here; month and day are checked by date.ok(), which refuses a day such as
    // 30 February. A 60th second is let through.
    if (!year || !month || !day || !hours || !minutes || !seconds || !sign(4, '-') ||
        !sign(7, '-') || !(sign(10, 'T') || sign(10, 't')) || !sign(13, ':') || !sign(16, ':') ||
        *hours > 23 || *minutes > 59 || *seconds > 60) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                              std::chrono::day(*day)};
    if (!date.ok()) {
        return std::nullopt;
    }
    std::size_t at = 19;
    long long millis = 0;
    if (sign(at, '.')) {
        long long scale = 100;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            millis += (text[at] - '0') * scale;
            scale /= 10;
        }
    }
    long long offset = 0;
    if (sign(at, 'Z') || sign(at, 'z')) {
        ++at;
    } else if (sign(at, '+') || sign(at, '-')) {
        const auto offsetHours = digits(at + 1, 2);
        const auto offsetMinutes = digits(at + 4, 2);
        if (!offsetHours || !offsetMinutes || !sign(at + 3, ':') || *offsetHours > 23 ||
            *offsetMinutes > 59) {
            return std::nullopt;
        }
        // An offset of +02:00 is 7,200,000 ms, which is taken away, so ten o'clock at +02:00
        // becomes eight o'clock UTC.
        offset = (*offsetHours * 60LL + *offsetMinutes) * 60'000 * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const auto local = sys_days(date) + std::chrono::hours(*hours) +
                       std::chrono::minutes(*minutes) + std::chrono::seconds(*seconds);
    return duration_cast<milliseconds>(local.time_since_epoch()).count() + millis - offset;
}

// The result's response pairs left with the learner's choice, while the correct pattern pairs left
// with right.
std::string AnsweredStatement(const Answer& answer) {
    const Json statement = {
        {"id", answer.id},
        {"actor", Account(answer.learner)},
        {"verb", Verb(kAnswered, "answered")},
        {"object",
         {{"objectType", "Activity"},
          {"id", PairActivity(answer.table.key, answer.left, answer.right)},
          {"definition",
           {{"type", kInteraction},
            {"name", LanguageMap(answer.left + " – " + answer.right)},
            {"interactionType", "matching"},
            {"correctResponsesPattern", Json::array({Matching(answer.left, answer.right)})}}}}},
        {"result",
         {{"success", answer.success}, {"response", Matching(answer.left, answer.chosen)}}},
        {"context", Context(answer.round, answer.table, true)},
        {"timestamp", Timestamp(answer.time)}};
    return Written(statement);
}

// scaled is rounded to four places, so 2 of 3 gives 0.6667, and it is 0 when nothing was offered.
// success is right == offered, so 0 of 0 counts as success.
std::string CompletedStatement(const Completion& completion) {
    // A share of the whole, as a JSON number whatever the locale: the library writes it.
    const double scaled =
        completion.offered > 0 ? static_cast<double>(completion.right) / completion.offered : 0;
    const Json statement = {{"id", completion.id},
                            {"actor", Account(completion.learner)},
                            {"verb", Verb(kCompleted, "completed")},
                            {"object", TableObject(completion.table)},
                            {"result",
                             {{"score",
                               {{"raw", completion.right},
                                {"min", 0},
                                {"max", completion.offered},
                                {"scaled", std::round(scaled * 10'000) / 10'000}}},
                              {"success", completion.right == completion.offered},
                              {"completion", true}}},
                            {"context", Context(completion.round, completion.table, false)},
                            {"timestamp", Timestamp(completion.time)}};
    return Written(statement);
}

// Each statement is parsed and put in as an object, not as a string, so the array is sent as JSON
// values.
std::string JsonArray(const std::vector<std::string>& statements) {
    Json array = Json::array();
    for (const std::string& statement : statements) {
        // A statement the store holds damaged goes as null, which a learning record store
        // refuses and a reader passes over, so that it is kept aside and told, never lost.
        array.push_back(Json::parse(statement, nullptr, false));
        // With exceptions turned off, a failed parse gives a discarded value instead of throwing.
        if (array.back().is_discarded()) {
            array.back() = nullptr;
        }
    }
    return Written(array);
}

} // namespace statements
