// SPDX-License-Identifier: MIT
// The statements' own texts (JSON strings, activity ids, times), how sending answers a store's
// replies, played against a simulated store with faults, and the class's figures, which must
// agree with what each learner's own progress store worked out from the same play.
#include "PickListHelpers.h"
#include "StoreHelpers.h"

#include <ClassFigures.h>
#include <Learning.h>
#include <Quiz.h>
#include <Sending.h>
#include <StatementReader.h>
#include <Statements.h>
#include <Store.h>
#include <clocale>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <tuple>

namespace {

using std::chrono::milliseconds;

// A text put into a statement and the JSON string literal that the learner's name must equal once
// parsed; name labels the case.
struct TextRow {
    const char* name;
    std::string text;
    const char* json;
};

void PrintTo(const TextRow& row, std::ostream* out) {
    *out << row.name;
}

class JsonText : public testing::TestWithParam<TextRow> {};

// A learner's name and a table's texts, whatever bytes they hold, come back from a statement
// as one valid JSON string each, the bytes that are not UTF-8 as U+FFFD.
TEST_P(JsonText, IsOneValidString) {
    // The id is a fixed valid UUID so that only the text varies between cases.
    statements::Answer answer;
    answer.id = "b892836c-de29-42e1-9ddd-35f6d161706b";
    answer.learner.name = GetParam().text;
    // The same text also goes in as the table's name under key "t", so a text in either place must
    // not break the JSON; the parent activity id is built from the key alone.
    answer.table = {"t", GetParam().text};
    const auto statement = nlohmann::json::parse(statements::AnsweredStatement(answer));
    // The expectation is parsed from a JSON literal as well, so escapes and U+FFFD are compared as
    // decoded text rather than as one spelling of them.
    const std::string expected = nlohmann::json::parse(GetParam().json).get<std::string>();
    EXPECT_EQ(statement["actor"]["account"]["name"], expected);
    EXPECT_EQ(statement["context"]["contextActivities"]["parent"][0]["id"], "urn:trevika:table:t");
}

// The overlong slash gives one replacement per byte, two, and the encoded surrogate three, since
// neither starts a valid sequence; four valid bytes pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, JsonText,
    testing::Values(
        TextRow{"cyrillic", "Ямбол", "\"Ямбол\""},
        TextRow{"quote_and_backslash", "\"Кабиле\" \\", R"("\"Кабиле\" \\")"},
        TextRow{"controls", std::string("a\nb\tc\rd\x01\x7f", 9), R"("a\nb\tc\rd\u0001\u007f")"},
        TextRow{"nul", std::string("a\0b", 3), R"("a\u0000b")"},
        TextRow{"lone_byte",
                "a\xff"
                "b",
                "\"a\xEF\xBF\xBD"
                "b\""},
        TextRow{"overlong_slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextRow{"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        // A sequence cut short is one fault, as Unicode's "maximal subpart" counts it.
        TextRow{"cut_short", "\xE2\x82", "\"\xEF\xBF\xBD\""},
        TextRow{"four_bytes", "\xF0\x9F\x97\xBA", "\"\xF0\x9F\x97\xBA\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Statements, ActivityIdsNameTheStoresKeysAndHoldOnlyUnreservedCharacters) {
    EXPECT_EQ(statements::TableActivity("built-in"), "urn:trevika:table:built-in");
    // Each part is percent-encoded on its own, UTF-8 bytes as %XX and ':', '/', '?' and space too,
    // then joined by ':' and ':pair:'; so "a:b","c" gives a%3Ab:c and "a","b:c" gives a:b%3Ac.
    EXPECT_EQ(statements::PairActivity("table:Реки 1", "Искър", "a:b/c?"),
              "urn:trevika:table:table%3A%D0%A0%D0%B5%D0%BA%D0%B8%201:pair:"
              "%D0%98%D1%81%D0%BA%D1%8A%D1%80:a%3Ab%2Fc%3F");
    // Two pairs whose texts differ only where one holds the separator stay apart.
    EXPECT_NE(statements::PairActivity("t", "a:b", "c"), statements::PairActivity("t", "a", "b:c"));
}

TEST(Statements, IdsAreVersionFourUuidsAndNeverRepeat) {
    std::set<std::string> made;
    for (int i = 0; i < 10'000; ++i) {
        const std::string id = statements::NewUuid();
        ASSERT_TRUE(statements::IsUuid(id)) << id;
        // Position 14 holds the version digit and position 19 the variant digit, which must be one
        // of 8, 9, a or b.
        ASSERT_EQ(id[14], '4');
        ASSERT_NE(std::string("89ab").find(id[19]), std::string::npos);
        made.insert(id);
    }
    // The set reaches 10,000 only if no id came twice.
    EXPECT_EQ(made.size(), 10'000U);
    // One id is a digit short and the other has '_' in place of a hyphen; both are refused.
    EXPECT_FALSE(statements::IsUuid("b892836c-de29-42e1-9ddd-35f6d161706"));
    EXPECT_FALSE(statements::IsUuid("b892836c-de29-42e1-9ddd_35f6d161706b"));
}

TEST(Statements, TimestampsAreUtcToTheMillisecond) {
    // kNow is 2026-12-09T10:15:00Z, and the milliseconds always take three digits, zeros included.
    EXPECT_EQ(statements::Timestamp(storetest::kNow + 7), "2026-12-09T10:15:00.007Z");
    EXPECT_EQ(statements::Timestamp(0), "1970-01-01T00:00:00.000Z");
    // The last millisecond of a leap year.
    EXPECT_EQ(statements::Timestamp(1'798'761'599'999), "2026-12-31T23:59:59.999Z");
}

TEST(Statements, TimestampsAreReadBackInEveryFormAStoreMayGiveThem) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 10'000; ++i) {
        const progress::TimeMs time =
            std::uniform_int_distribution<progress::TimeMs>(0, 4'102'444'800'000)(random);
        // Every drawn time must come back exactly through Timestamp and ParseTimestamp; the fixed
        // seed makes a failure repeat.
        ASSERT_EQ(statements::ParseTimestamp(statements::Timestamp(time)), time);
    }
    const progress::TimeMs now = storetest::kNow;
    EXPECT_EQ(statements::ParseTimestamp("2026-12-09T10:15:00Z"), now);
    // 12:15 at +02:00 is 10:15 UTC, and the fraction ".5" is read as 500 ms.
    EXPECT_EQ(statements::ParseTimestamp("2026-12-09T12:15:00.5+02:00"), now + 500);
    // 07:45 at -02:30 is 10:15 UTC; fraction digits past the third are dropped, so .123456 gives
    // 123 ms.
    EXPECT_EQ(statements::ParseTimestamp("2026-12-09T07:45:00.123456-02:30"), now + 123);
    // Refused: no time, no zone, 30 February, hour 24, text after the zone, a one-digit offset
    // hour and a full-width first digit.
    for (const char* wrong :
         {"", "2026-12-09", "2026-12-09T10:15:00", "2026-02-30T10:15:00Z", "2026-12-09T24:15:00Z",
          "2026-12-09T10:15:00Zjunk", "2026-12-09T10:15:00+2:00", "２026-12-09T10:15:00Z"}) {
        EXPECT_FALSE(statements::ParseTimestamp(wrong)) << wrong;
    }
}

// A Retry-After header and the wait in milliseconds it must give, or nullopt where the header is
// not to be used.
struct RetryRow {
    const char* name;
    const char* header;
    std::optional<long long> wait;
};

void PrintTo(const RetryRow& row, std::ostream* out) {
    *out << row.name;
}

class RetryAfter : public testing::TestWithParam<RetryRow> {};

TEST_P(RetryAfter, IsReadAsTheServerMeantItWithinAnHour) {
    // Wed, 09 Dec 2026 10:15:00 GMT is kNow.
    const auto wait = statements::RetryAfter(GetParam().header, storetest::kNow);
    // Presence is compared first, so the value below is read only when both sides have one.
    ASSERT_EQ(wait.has_value(), GetParam().wait.has_value());
    if (wait) {
        EXPECT_EQ(wait->count(), *GetParam().wait);
    }
}

// Waits are capped at one hour, 3,600,000 ms, so a day or an overflowing count of seconds gives
// the cap. A date 30 s after kNow gives 30,000 ms and a date already past gives 0. Negative
// seconds, words, a day that does not exist and the other date form give nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, RetryAfter,
    testing::Values(RetryRow{"seconds", "2", 2000}, RetryRow{"spaced", " 120 ", 120'000},
                    RetryRow{"zero", "0", 0}, RetryRow{"negative", "-1", std::nullopt},
                    RetryRow{"words", "soon", std::nullopt}, RetryRow{"empty", "", std::nullopt},
                    RetryRow{"huge", "99999999999999999999", 3'600'000},
                    RetryRow{"a_day", "86400", 3'600'000},
                    RetryRow{"date_ahead", "Wed, 09 Dec 2026 10:15:30 GMT", 30'000},
                    RetryRow{"date_past", "Wed, 09 Dec 2026 10:00:00 GMT", 0},
                    RetryRow{"date_no_such_day", "Wed, 31 Feb 2026 10:15:30 GMT", std::nullopt},
                    RetryRow{"date_other_form", "Wednesday, 09-Dec-26 10:15:30 GMT", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Each wait lies between half and all of the current ceiling, which starts at kFirst and doubles
// per failure up to kLast; seed 7 fixes the jitter.
TEST(Backoff, GrowsByDoublingToItsLastWithJitterAndStartsAgainOnReset) {
    statements::Backoff backoff(7);
    long long full = statements::Backoff::kFirst.count();
    for (int failure = 0; failure < 30; ++failure) {
        const long long wait = backoff.Next().count();
        ASSERT_GE(wait, full / 2) << failure;
        ASSERT_LE(wait, full) << failure;
        full = std::min<long long>(full * 2, statements::Backoff::kLast.count());
    }
    backoff.Reset();
    // After Reset the ceiling is back at kFirst.
    EXPECT_LE(backoff.Next(), statements::Backoff::kFirst);
}

// A store as a school's may behave, and the network before it: it refuses a batch holding a
// malformed statement (400) and a batch larger than it takes (413), answers 409 for a batch
// holding an id it has, fails now and then (no answer, 500, 503, 429), sometimes stores a
// batch but loses the answer on the way back; and the network now and then answers for it
// without reaching it: a redirect, a portal's page with 200, a 200 of other ids.
struct SimulatedStore {
    // Rows whose statement the store refuses as malformed with 400.
    std::set<long long> malformed;
    // How many times each row has been stored; the test requires each count to end at 0 or 1.
    std::map<long long, int> stored;
    std::mt19937 random;
    // The largest batch taken before answering 413; each seed sets its own.
    std::size_t largest = 1000;

    // Draws 0 to 6 of 0 to 13, half of them, fail before the store looks at the batch. The rest
    // are judged in order: too large, then malformed, then already held, and only then stored.
    std::pair<int, std::string> Answer(const std::vector<statements::Waiting>& batch) {
        std::uniform_int_distribution<int> fault(0, 13);
        switch (fault(random)) {
        case 0:
            return {0, ""};
        case 1:
            return {500, ""};
        case 2:
            return {429, ""};
        case 3:
            return {503, ""};
        case 4:
            return {301, ""};
        case 5:
            return {200, "<html><body>Влезте в мрежата на училището</body></html>"};
        case 6:
            // A 200 whose ids are not the batch's, as the network answering for the store might
            // give.
            return {200, nlohmann::json::array({"other"}).dump()};
        default:
            break;
        }
        if (batch.size() > largest) {
            return {413, ""};
        }
        // One statement already held makes the whole batch a 409, and nothing in it is stored
        // again.
        bool known = false;
        for (const statements::Waiting& waiting : batch) {
            if (malformed.contains(waiting.row)) {
                return {400, ""};
            }
            known = known || stored.contains(waiting.row);
        }
        if (known) {
            return {409, ""};
        }
        nlohmann::json ids = nlohmann::json::array();
        for (const statements::Waiting& waiting : batch) {
            ++stored[waiting.row];
            ids.push_back(waiting.id);
        }
        // A second draw of 7, one in 14, stores the batch yet loses the answer, so sending it
        // again meets 409.
        return {fault(random) == 7 ? 0 : 200, ids.dump()};
    }
};

TEST(Sending, EveryStatementIsStoredOnceAndEveryMalformedOneKeptAsideOnce) {
    // Each of 200 seeds gives 1 to 700 statements, a batch limit of 1 to 150 and about one
    // statement in 61 malformed.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const int count = std::uniform_int_distribution<int>(1, 700)(random);
        std::vector<statements::Waiting> waiting;
        // The store is seeded from the same seed, so each seed's run repeats exactly.
        SimulatedStore store{{}, {}, std::mt19937(seed)};
        store.largest = std::uniform_int_distribution<std::size_t>(1, 150)(random);
        for (int row = 1; row <= count; ++row) {
            waiting.push_back({row, "id" + std::to_string(row), "{}"});
            if (std::uniform_int_distribution<int>(0, 60)(random) == 0) {
                store.malformed.insert(row);
            }
        }
        statements::Sending sending(statements::Sending::kBatch, seed);
        sending.Load(waiting);
        std::map<long long, int> sent;
        std::map<long long, int> refused;
        int tries = 0;
        while (!sending.Idle()) {
            // A bound on rounds so that a loop that never ends fails rather than hangs.
            ASSERT_LT(++tries, 40 * count + 200) << "seed " << seed << ": sending never ends";
            const auto [status, body] = store.Answer(sending.Batch());
            const auto step = sending.Answered(status, body, milliseconds(0));
            ASSERT_FALSE(step.stop);
            // Only a 409 or a 200 carrying the store's own "id..." list proves storage; the
            // network's 200s of a page or of other ids do not.
            const bool proof = status == 409 || (status == 200 && body.starts_with("[\"id"));
            // A wait is asked for each time nothing was proven, except after 400 and 413, which
            // lead to a smaller batch without waiting.
            ASSERT_EQ(step.wait.has_value(), !proof && status != 400 && status != 413)
                << status << " " << body;
            if (step.wait) {
                EXPECT_GE(*step.wait, statements::Sending::kShortestWait);
            }
            for (const long long row : step.sent) {
                ++sent[row];
                // A row counts as sent only if the store really holds it, exactly once.
                ASSERT_EQ(store.stored[row], 1) << "seed " << seed << ": marked sent unstored";
            }
            if (step.rejected != 0) {
                ++refused[step.rejected];
                EXPECT_TRUE(store.malformed.contains(step.rejected) || store.largest == 0);
            }
        }
        // In the end each good row was sent and stored once and each malformed row refused once
        // and never stored, even with lost answers and 409s in between.
        for (int row = 1; row <= count; ++row) {
            const bool bad = store.malformed.contains(row);
            ASSERT_EQ(sent[row], bad ? 0 : 1) << "seed " << seed << ", row " << row;
            ASSERT_EQ(refused[row], bad ? 1 : 0) << "seed " << seed << ", row " << row;
            ASSERT_EQ(store.stored[row], bad ? 0 : 1) << "seed " << seed << ", row " << row;
        }
    }
}

TEST(Sending, RefusedCredentialsStopWithTheBatchKept) {
    // Batches of two, drawn from three waiting statements.
    statements::Sending sending(2, 1);
    sending.Load({{1, "a", "{}"}, {2, "b", "{}"}, {3, "c", "{}"}});
    // Both 401 and 403 stop sending, mark nothing sent and leave the same two-statement batch
    // waiting.
    for (const int status : {401, 403}) {
        const auto step = sending.Answered(status, "", std::nullopt);
        EXPECT_TRUE(step.stop);
        EXPECT_TRUE(step.sent.empty());
        ASSERT_FALSE(sending.Idle());
        EXPECT_EQ(sending.Batch().size(), 2U);
    }
    // More is not loaded over what waits.
    sending.Load({{4, "d", "{}"}});
    // Row 1 still leads the batch, so the loaded row 4 did not replace what waited.
    EXPECT_EQ(sending.Batch().front().row, 1);
}

// One store answer to the batch of "a" and "b", and what Sending has to make of it.
struct AnswerRow {
    const char* name;
    int status;
    std::string body;
    std::size_t sent;                 // of the batch of two, "a" and "b"
    bool stop;                        // sending stops
    statements::Sending::Fault fault; // why it waits or stops
    std::size_t next;                 // the next batch's size, 0 for none
};

void PrintTo(const AnswerRow& row, std::ostream* out) {
    *out << row.name;
}

class StoreAnswer : public testing::TestWithParam<AnswerRow> {};

TEST_P(StoreAnswer, CountsAsSentOnlyWhenItProvesIt) {
    const AnswerRow& row = GetParam();
    statements::Sending sending(2, 1);
    sending.Load({{1, "a", "{}"}, {2, "b", "{}"}});
    const auto step = sending.Answered(row.status, row.body, milliseconds(0));
    EXPECT_EQ(step.sent.size(), row.sent);
    EXPECT_EQ(step.stop, row.stop);
    EXPECT_EQ(step.fault, row.fault);
    EXPECT_EQ(step.rejected, 0);
    if (step.wait) {
        EXPECT_GE(*step.wait, statements::Sending::kShortestWait);
    }
    // A wait follows only an answer that proved nothing, did not stop sending and left the same
    // two waiting.
    EXPECT_EQ(step.wait.has_value(), row.sent == 0 && !row.stop && row.next == 2);
    // Idle means nothing waits and is counted as a next batch of 0.
    EXPECT_EQ(sending.Idle() ? 0 : sending.Batch().size(), row.next);
}

using Fault = statements::Sending::Fault;
// Ids count as proof only with status 200, all of them and in the batch's order, case apart; 201
// and redirects prove nothing. Statuses 404, 405 and 407 stop sending as an address fault.
// Statuses 400, 413 and 409 leave a next batch of one statement.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoreAnswer,
    testing::Values(
        AnswerRow{"ids", 200, R"(["a","b"])", 2, false, Fault::kNone, 0},
        AnswerRow{"ids_in_capitals", 200, R"(["A","B"])", 2, false, Fault::kNone, 0},
        AnswerRow{"no_content", 204, "", 2, false, Fault::kNone, 0},
        AnswerRow{"ids_in_another_order", 200, R"(["b","a"])", 0, false, Fault::kUnproven, 2},
        AnswerRow{"some_ids", 200, R"(["a"])", 0, false, Fault::kUnproven, 2},
        AnswerRow{"a_portals_page", 200, "<html>Wi-Fi</html>", 0, false, Fault::kUnproven, 2},
        AnswerRow{"created", 201, R"(["a","b"])", 0, false, Fault::kUnproven, 2},
        AnswerRow{"moved", 301, "", 0, false, Fault::kUnproven, 2},
        AnswerRow{"redirected", 307, "", 0, false, Fault::kUnproven, 2},
        AnswerRow{"not_found", 404, "", 0, true, Fault::kAddress, 2},
        AnswerRow{"method", 405, "", 0, true, Fault::kAddress, 2},
        AnswerRow{"proxy", 407, "", 0, true, Fault::kAddress, 2},
        AnswerRow{"unauthorised", 401, "", 0, true, Fault::kCredentials, 2},
        AnswerRow{"forbidden", 403, "", 0, true, Fault::kCredentials, 2},
        AnswerRow{"malformed", 400, "", 0, false, Fault::kNone, 1},
        AnswerRow{"too_large", 413, "", 0, false, Fault::kNone, 1},
        AnswerRow{"conflict", 409, "", 0, false, Fault::kNone, 1},
        AnswerRow{"teapot", 418, "", 0, false, Fault::kUnanswered, 2},
        AnswerRow{"retry_after_zero", 429, "", 0, false, Fault::kUnanswered, 2},
        AnswerRow{"no_answer", 0, "", 0, false, Fault::kUnanswered, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Rounds of a small table by three learners over some weeks, recorded in one progress store
// as the window records them, and as statements: the class's figures from the statements
// agree with the store, learner by learner.
TEST(ClassFigures, AgreeWithEachLearnersStore) {
    // Six pairs; Рила is the right text of two of them, so a right text alone does not pick out a
    // pair.
    const auto table =
        std::make_shared<const quiz::PairTable>(quiz::PairTable{"Реки",
                                                                {"река", "планина"},
                                                                {{"Искър", "Рила", ""},
                                                                 {"Марица", "Рила", ""},
                                                                 {"Струма", "Витоша", ""},
                                                                 {"Янтра", "Стара планина", ""},
                                                                 {"Арда", "Родопи", ""},
                                                                 {"Места", "Пирин", ""}}});
    const std::string key = "table:Реки";
    const std::string activity = statements::TableActivity(key);
    storetest::Folder folder;
    progress::Store store(folder.File(), storetest::kNow);
    std::vector<statements::Record> records;
    std::mt19937 random(11);
    progress::TimeMs now = storetest::kNow;
    for (int round = 0; round < 90; ++round) {
        // Rounds go to the three learners in turn, 30 each.
        const std::string learner = std::vector<std::string>{"Ана", "Борис", "Вяра"}[round % 3];
        quiz::Quiz quiz;
        quiz.UseTable(table);
        const std::string registration = statements::NewUuid();
        while (!quiz.RoundOver()) {
            // A left text is picked at random, and its right text is then looked up in the table
            // to find the right site.
            const int left =
                std::uniform_int_distribution<int>(0, quiz.Settlements().ListCount() - 1)(random);
            quiz.Settlements().SetListIndex(left);
            quiz.ListClick();
            std::string right;
            for (const quiz::Pair& pair : table->pairs) {
                right = pair.left == quiz.Settlements().List(left) ? pair.right : right;
            }
            int site = quiztest::IndexOf(quiz.Sites(), right);
            // The right site is taken seven times in ten, or a random one when it is not offered,
            // so there are misses to count.
            if (site < 0 || std::bernoulli_distribution(0.3)(random)) {
                site = std::uniform_int_distribution<int>(0, quiz.Sites().ListCount() - 1)(random);
            }
            quiz.Sites().SetListIndex(site);
            quiz.ListClick();
            const quiz::CheckedPair& check = quiz.LastCheck();
            // Checks fall 1 ms to 4 hours apart and rounds up to three days apart, so the figures
            // span several days.
            now += std::uniform_int_distribution<progress::TimeMs>(
                1, 4 * progress::TimeMs{3'600'000})(random);
            ASSERT_TRUE(
                store.RecordCheck(learner, key, {check.left, check.right}, check.belong, now));
            statements::Record answer;
            answer.id = statements::NewUuid();
            answer.learner = learner;
            answer.table = activity;
            // The pair's id is built from the left text and its right text in the table, not from
            // the site clicked, so every answer about one pair lands on one activity.
            answer.pair = statements::PairActivity(key, check.left, right);
            answer.pairName = check.left + " – " + right;
            answer.round = registration;
            answer.success = check.belong;
            answer.time = now;
            records.push_back(answer);
            // A USB stick copied twice: the same statement met again.
            if (std::bernoulli_distribution(0.1)(random)) {
                // The copy keeps the same id, so figures that counted it twice would disagree with
                // the store.
                records.push_back(answer);
            }
        }
        // The store gets the round too, and a completed statement carrying the round's
        // registration closes it.
        const progress::EndedRound ended = progress::RoundOf(quiz);
        ASSERT_TRUE(store.RecordRound(learner, key, ended.offered, ended.matched, false, now));
        statements::Record completed;
        completed.id = statements::NewUuid();
        completed.learner = learner;
        completed.verb = statements::Record::Verb::kCompleted;
        completed.table = activity;
        completed.round = registration;
        completed.time = now;
        records.push_back(completed);
        now += std::uniform_int_distribution<progress::TimeMs>(0, 3 * progress::kDayMs)(random);
    }
    // A round left unfinished counts its answers, and rates nothing.
    records.push_back({statements::NewUuid(), "Ана", statements::Record::Verb::kAnswered, activity,
                       statements::PairActivity(key, "Арда", "Родопи"), "Арда – Родопи",
                       statements::NewUuid(), true, now, ""});
    // Shuffled so that the figures cannot rely on the order the statements were written in.
    std::shuffle(records.begin(), records.end(), random);

    const statements::ClassFigures figures = statements::FiguresOf(records, activity, 3);
    ASSERT_EQ(figures.learners.size(), 3U);
    std::map<std::string, int> misses;
    for (const statements::LearnerFigures& learner : figures.learners) {
        const auto pairs = store.Pairs(learner.learner, key);
        EXPECT_EQ(learner.learned, progress::LearnedPairs(*table, pairs)) << learner.learner;
        int again = 0;
        for (const auto& [texts, record] : pairs) {
            again += record.again;
            misses[texts.first + " – " + texts.second] += record.again;
        }
        const auto days = store.Days(learner.learner, key, 0);
        // The unfinished round's one right answer for Ана is not in the store's days, so her
        // counts start at 1.
        int answers = learner.learner == "Ана" ? 1 : 0;
        int right = answers;
        for (const progress::DayRecord& day : days) {
            answers += day.right + day.wrong;
            right += day.right;
        }
        EXPECT_EQ(learner.answers, answers) << learner.learner;
        EXPECT_EQ(learner.right, right) << learner.learner;
        // Every learner missed at least once over 30 rounds with these odds and this seed.
        EXPECT_GT(again, 0);
    }
    ASSERT_EQ(figures.hardest.size(), 3U);
    for (const statements::ClassPair& pair : figures.hardest) {
        // Each hardest pair's misses must equal the store's again counts summed over all learners
        // for that pair's name.
        EXPECT_EQ(pair.misses, misses[pair.name]) << pair.name;
    }
    // The hardest list begins with the pair missed most.
    EXPECT_GE(figures.hardest[0].misses, figures.hardest[1].misses);
    // Another table's statements are not this one's.
    EXPECT_TRUE(
        statements::FiguresOf(records, statements::TableActivity("built-in"), 3).learners.empty());
}

// The outbox is written with the check: a statement that cannot be kept (an id already there)
// takes the check with it.
TEST(Outbox, IsWrittenWithTheCheck) {
    storetest::Folder folder;
    progress::Store store(folder.File(), storetest::kNow);
    ASSERT_TRUE(store.RecordCheck("Ана", "built-in", {"Ямбол", "Кабиле"}, true, storetest::kNow,
                                  {"id-1", "{\"n\":1}"}));
    // The second check reuses id-1; its statement cannot be kept, so RecordCheck returns false and
    // writes no check either.
    EXPECT_FALSE(store.RecordCheck("Ана", "built-in", {"Ямбол", "Кабиле"}, true, storetest::kNow,
                                   {"id-1", "{\"n\":2}"}));
    // Only the first check is in the checks table.
    EXPECT_EQ(storetest::Query(folder.File(), "SELECT count(*) FROM checks"), 1);
}

TEST(Outbox, TellsWhatWaitsWhatWasSentAndWhatWasRefused) {
    storetest::Folder folder;
    progress::Store store(folder.File(), storetest::kNow);
    ASSERT_TRUE(store.RecordCheck("Ана", "built-in", {"Ямбол", "Кабиле"}, true, storetest::kNow,
                                  {"id-1", "{\"n\":1}"}));
    ASSERT_TRUE(store.RecordRound("Борис", "built-in", {{"Ямбол", "Кабиле"}}, {true}, false,
                                  storetest::kNow + 1, {"id-2", "{\"n\":3}"}));
    ASSERT_TRUE(store.RecordCheck("Ана", "built-in", {"Мелник", "Къща"}, false, storetest::kNow + 2,
                                  {"id-3", "{\"n\":4}"}));
    // WaitingStatements(2) gives the two oldest in the order written; a round's statement waits in
    // the same outbox as a check's.
    const auto waiting = store.WaitingStatements(2);
    ASSERT_EQ(waiting.size(), 2U);
    EXPECT_EQ(waiting[0].id, "id-1");
    EXPECT_EQ(waiting[1].statement, "{\"n\":3}");
    ASSERT_TRUE(store.MarkSent({waiting[0].row}, storetest::kNow + 10));
    ASSERT_TRUE(store.MarkRefused(waiting[1].row, "HTTP 400: no", storetest::kNow + 11));
    const progress::OutboxState state = store.Outbox();
    // After one was marked sent and one refused with the store's answer, one is left waiting.
    EXPECT_EQ(state.waiting, 1);
    EXPECT_EQ(state.sent, 1);
    EXPECT_EQ(state.lastSent, storetest::kNow + 10);
    ASSERT_EQ(state.refused.size(), 1U);
    EXPECT_EQ(state.refused[0].id, "id-2");
    EXPECT_EQ(state.refused[0].answer, "HTTP 400: no");
    // Sent and refused statements leave the waiting list, so id-3 is now first.
    EXPECT_EQ(store.WaitingStatements(10).at(0).id, "id-3");
    // A file holds everything of a learner, sent or not.
    EXPECT_EQ(store.Statements("Ана"), (std::vector<std::string>{"{\"n\":1}", "{\"n\":4}"}));
    // An empty learner name gives every statement in the file.
    EXPECT_EQ(store.Statements("").size(), 3U);
}

// A Bulgarian desktop's locale writes 0,9 where C writes 0.9: every kind of statement, and a
// batch of them, stays JSON under it, its numbers as numbers.
TEST(Statements, AreJsonUnderACommaLocale) {
    // The locale name is copied into a string, since the text setlocale returns may be overwritten
    // by later calls.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Linux's name of it, then Windows'.
    const char* set = std::setlocale(LC_ALL, "bg_BG.UTF-8");
    set = set != nullptr ? set : std::setlocale(LC_ALL, "Bulgarian_Bulgaria.1251");
    // Without a Bulgarian locale the test cannot show anything, so it fails here.
    ASSERT_NE(set, nullptr) << "no Bulgarian locale: bg_BG.UTF-8 is not generated";
    // Confirms that the locale set writes decimals with a comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    statements::Completion completion;
    completion.id = statements::NewUuid();
    completion.learner = {"https://school.example.bg/", "Ана"};
    completion.table = {"built-in", "Туристически обекти"};
    completion.time = storetest::kNow;
    std::vector<std::string> made;
    for (const auto& [right, offered, scaled] :
         std::vector<std::tuple<int, int, double>>{{54, 60, 0.9}, {1, 3, 0.3333}, {0, 0, 0.0}}) {
        completion.right = right;
        completion.offered = offered;
        made.push_back(statements::CompletedStatement(completion));
        const auto statement = nlohmann::json::parse(made.back());
        // A comma decimal would make the text invalid JSON or a different value; the value must
        // parse as a real number.
        EXPECT_TRUE(statement["result"]["score"]["scaled"].is_number_float()) << made.back();
        EXPECT_DOUBLE_EQ(statement["result"]["score"]["scaled"].get<double>(), scaled);
        EXPECT_EQ(statement["result"]["score"]["raw"], right);
    }
    statements::Answer answer;
    answer.id = statements::NewUuid();
    answer.left = "Ямбол";
    answer.right = "Кабиле";
    answer.chosen = "Кабиле";
    answer.success = true;
    made.push_back(statements::AnsweredStatement(answer));
    // JsonArray joins all four into one array, which is parsed while the comma locale is still
    // set.
    const auto array = nlohmann::json::parse(statements::JsonArray(made));
    // The locale is restored before the remaining checks.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(array.size(), 4U);
    EXPECT_EQ(array[3]["result"]["success"], true);
    EXPECT_EQ(array[0]["result"]["score"]["scaled"].get<double>(), 0.9);
}

// What the program writes, the reader gives back: random answers and rounds of random texts,
// in a file as an export writes it and as a store's page, agree field by field.
TEST(StatementReader, ReadsBackWhatWasWritten) {
    std::mt19937 random(11);
    // The texts hold a quote, ':' and '/' separators, an empty string, a newline, accented Greek
    // and a percent escape, to try the escaping both in JSON and in activity ids.
    const std::vector<std::string> texts = {"Ямбол", "a\"b", "x:y/z", "", "\n", "Ἀθῆναι", "%20"};
    const auto text = [&] {
        return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
    };
    std::vector<std::string> written;
    std::vector<statements::Record> expected;
    for (int i = 0; i < 300; ++i) {
        statements::Record record;
        record.id = statements::NewUuid();
        record.round = statements::NewUuid();
        // The suffix keeps every learner name non-empty.
        record.learner = text() + "ученик";
        record.school = text();
        record.time = storetest::kNow + i;
        const statements::TableInPlay table{text(), text()};
        record.table = statements::TableActivity(table.key);
        const statements::Learner learner{record.school, record.learner};
        // About a quarter are completions: a success is written as 5 of 5, otherwise 3 of 5.
        if (random() % 4 == 0) {
            record.verb = statements::Record::Verb::kCompleted;
            record.success = random() % 2 == 0;
            const int offered = 5;
            written.push_back(
                statements::CompletedStatement({record.id, record.round, learner, table,
                                                record.success ? 5 : 3, offered, record.time}));
        } else {
            statements::Answer answer{record.id,  record.round, learner, table,
                                      text(),     text(),       text(),  random() % 2 == 0,
                                      record.time};
            record.success = answer.success;
            record.pair = statements::PairActivity(table.key, answer.left, answer.right);
            record.pairName = answer.left + " – " + answer.right;
            written.push_back(statements::AnsweredStatement(answer));
        }
        // A statement written with no school is read back with kNoSchool in its place.
        if (record.school.empty()) {
            record.school = statements::kNoSchool;
        }
        expected.push_back(record);
    }
    const std::string file = statements::JsonArray(written);
    // The same statements wrapped as a store's page that links to more.
    const std::string page = R"({"more": "/xAPI/statements?page=2", "statements": )" + file + "}";
    for (const std::string& json : {file, page}) {
        // Room for exactly the 300 statements written.
        const statements::ReadBack read = statements::ReadStatements(json, 300, 300);
        ASSERT_EQ(read.fault, "");
        ASSERT_EQ(read.records.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const statements::Record& got = read.records[i];
            const statements::Record& want = expected[i];
            EXPECT_EQ(std::tie(got.id, got.learner, got.school, got.verb, got.table, got.pair,
                               got.pairName, got.round, got.success, got.time),
                      std::tie(want.id, want.learner, want.school, want.verb, want.table, want.pair,
                               want.pairName, want.round, want.success, want.time))
                << i;
        }
        // The more link is given only for the page.
        EXPECT_EQ(read.more, json == page ? "/xAPI/statements?page=2" : "");
    }
}

// Text handed to the reader, and the line and fault text it must report.
struct HostileRow {
    const char* name;
    std::string json;
    std::size_t line;
    const char* fault;
};

void PrintTo(const HostileRow& row, std::ostream* out) {
    *out << row.name;
}

class HostileStatements : public testing::TestWithParam<HostileRow> {};

TEST_P(HostileStatements, AreToldWithTheirLineAndGiveNothing) {
    // Room for three statements; whatever the fault, nothing is read and no more link is given.
    const statements::ReadBack read = statements::ReadStatements(GetParam().json, 3, 1000);
    EXPECT_EQ(read.fault, GetParam().fault);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_TRUE(read.records.empty());
    EXPECT_EQ(read.more, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostileStatements,
    testing::Values(
        HostileRow{"not_json", "[\n {\"id\": \"a\",\n  \"verb\": }\n]", 3, "не е JSON"},
        HostileRow{"cut_short", "[{\"id\":", 1, "не е JSON"},
        HostileRow{"nested_past_the_limit",
                   "[{\"a\":\n" + std::string(70, '[') + std::string(70, ']') + "}]", 2,
                   "стойностите са вложени по-дълбоко от 64 нива"},
        HostileRow{"more_than_room", "[{},\n{},\n{},\n{}]", 4, "изявленията са повече от 1000"},
        HostileRow{"more_values_than_room", "[1, 2, 3, 4]", 1, "изявленията са повече от 1000"},
        HostileRow{"an_object_of_something_else", R"({"a": [1]})", 0,
                   "не е списък от изявления xAPI"},
        HostileRow{"statements_not_a_list", R"({"statements": {}, "more": "x"})", 0,
                   "не е списък от изявления xAPI"},
        HostileRow{"a_number", "5", 0, "не е списък от изявления xAPI"},
        HostileRow{"empty", "", 1, "не е JSON"}, HostileRow{"bytes_after", "[] x", 1, "не е JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
