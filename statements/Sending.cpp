// SPDX-License-Identifier: MIT
#include "Sending.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

namespace statements {
namespace {

// An IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT", as milliseconds since 1970.
std::optional<std::int64_t> HttpDate(const std::string& text) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The format is fixed: 29 characters, a comma after the day name, and the day, month, year,
    // hour, minute and second at set places; the day name itself is not checked.
    if (text.size() != 29 || text[3] != ',' || text.compare(25, 4, " GMT") != 0) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        // A number must fill its whole field, so " 6" or "6x" in the day field fails.
        return error == std::errc() && end == first + length ? std::optional(value) : std::nullopt;
    };
    const auto day = number(5, 2);
    const auto year = number(12, 4);
    const auto hours = number(17, 2);
    const auto minutes = number(20, 2);
    const auto seconds = number(23, 2);
    const auto* month = std::find_if(kMonths.begin(), kMonths.end(), [&](const char* name) {
        return text.compare(8, 3, name) == 0;
    });
    if (!day || !year || !hours || !minutes || !seconds || month == kMonths.end()) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{
        std::chrono::year(*year),
        std::chrono::month(static_cast<unsigned>(month - kMonths.begin() + 1)),
        std::chrono::day(static_cast<unsigned>(*day))};
    // date.ok refuses days such as 31 Feb; seconds may reach 60 for a leap second.
    if (!date.ok() || *hours > 23 || *minutes > 59 || *seconds > 60) {
        return std::nullopt;
    }
    const auto at = sys_days(date) + std::chrono::hours(*hours) + std::chrono::minutes(*minutes) +
                    std::chrono::seconds(*seconds);
    return duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

} // namespace

Backoff::Backoff(std::uint64_t seed) : m_random(seed) {}

milliseconds Backoff::Next() {
    // The delay doubles with each failure since Reset, at most 20 times, and never passes kLast;
    // the wait is drawn between half and all of it, so after three failures it lies between 4 and
    // 8 times kFirst.
    const int doublings = std::min(m_failures, 20);
    ++m_failures;
    const auto full = std::min<long long>(kFirst.count() << doublings, kLast.count());
    std::uniform_int_distribution<long long> share(full / 2, full);
    return milliseconds(share(m_random));
}

std::optional<milliseconds> RetryAfter(const std::string& header, std::int64_t nowMs) {
    const auto first = header.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // Spaces and tabs around the value are trimmed, and the value is read as delta-seconds or,
    // failing that, as an HTTP date.
    const std::string text = header.substr(first, header.find_last_not_of(" \t") - first + 1);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error == std::errc() && end == text.data() + text.size()) {
        if (seconds < 0) {
            return std::nullopt;
        }
        // Seconds are capped at 2^40 before multiplying by 1000, so the product stays in range,
        // and the result is then capped at kLongestRetryAfter; a negative count gives no delay.
        return std::min(milliseconds(std::min(seconds, 1LL << 40) * 1000), kLongestRetryAfter);
    }
    // Digits too many to fit a long long are taken as the longest wait.
    if (error == std::errc::result_out_of_range) {
        return kLongestRetryAfter;
    }
    const auto at = HttpDate(text);
    if (!at) {
        return std::nullopt;
    }
    // A date already past gives a wait of 0, and a far one at most kLongestRetryAfter.
    return std::clamp(milliseconds(*at - nowMs), milliseconds(0), kLongestRetryAfter);
}

Sending::Sending(std::size_t batch, std::uint64_t seed)
    : m_batch(std::max<std::size_t>(batch, 1)), m_backoff(seed) {}

void Sending::Load(const std::vector<Waiting>& waiting) {
    // Loading does nothing while batches remain, so statements still being sent are not queued
    // twice.
    if (!m_batches.empty()) {
        return;
    }
    // Waiting statements are cut in order into batches of m_batch: 5 with a batch of 2 give 2, 2
    // and 1.
    for (std::size_t at = 0; at < waiting.size(); at += m_batch) {
        const auto end =
            waiting.begin() + static_cast<std::ptrdiff_t>(std::min(at + m_batch, waiting.size()));
        m_batches.emplace_back(waiting.begin() + static_cast<std::ptrdiff_t>(at), end);
    }
}

// The front batch is replaced by its two halves, the first half in front; 3 statements become 1
// then 2.
void Sending::Split() {
    std::vector<Waiting> whole = std::move(m_batches.front());
    m_batches.pop_front();
    const auto half = whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2);
    m_batches.emplace_front(half, whole.end());
    m_batches.emplace_front(whole.begin(), half);
}

bool ProvesStored(const std::string& answer, const std::vector<Waiting>& batch) {
    const auto ids = nlohmann::json::parse(answer, nullptr, false);
    // An answer that is not JSON parses, without throwing, to a discarded value and fails here;
    // the ids must match the batch one for one and in order.
    if (!ids.is_array() || ids.size() != batch.size()) {
        return false;
    }
    const auto same = [](const std::string& a, const std::string& b) {
        // Ids are compared without regard to ASCII letter case.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!ids[i].is_string() || !same(ids[i].get_ref<const std::string&>(), batch[i].id)) {
            return false;
        }
    }
    return true;
}

Sending::Step Sending::Answered(int status, const std::string& answer,
                                std::optional<milliseconds> retryAfter) {
    Step step;
    // With nothing queued the step is empty.
    if (m_batches.empty()) {
        return step;
    }
    const bool single = m_batches.front().size() == 1;
    // The wait is the server's delay when given, otherwise the next backoff, and never less than
    // kShortestWait; the batch stays in front to be sent again.
    const auto wait = [&](Fault fault, std::optional<milliseconds> asked) {
        step.fault = fault;
        step.wait = std::max(asked ? *asked : m_backoff.Next(), kShortestWait);
    };
    const auto reject = [&] {
        step.rejected = m_batches.front().front().row;
        step.answer = answer;
        m_batches.pop_front();
    };
    // A 409 for a batch of one statement is counted as sent, as are a 204 and a 200 whose answer
    // lists the batch's ids.
    const bool stored = (status == 200 && ProvesStored(answer, m_batches.front())) ||
                        status == 204 || (status == 409 && single);
    if (stored) {
        for (const Waiting& waiting : m_batches.front()) {
            step.sent.push_back(waiting.row);
        }
        m_batches.pop_front();
        m_backoff.Reset();
    } else if (status == 401 || status == 403) {
        // Credential and address faults stop sending and keep the batch queued.
        step.stop = true;
        step.fault = Fault::kCredentials;
    } else if (status == 404 || status == 405 || status == 407) {
        step.stop = true;
        step.fault = Fault::kAddress;
    } else if (status == 400 || status == 409 || status == 413) {
        // A statement the store will not take, or a batch too large: halves until it is found.
        single ? reject() : Split();
    } else if (status == 429 || status == 503) {
        wait(Fault::kUnanswered, retryAfter);
    } else if (status >= 200 && status < 400) {
        // Any other 2xx or 3xx, a 200 without proof included, is retried after a backoff.
        wait(Fault::kUnproven, std::nullopt);
    } else {
        wait(Fault::kUnanswered, std::nullopt);
    }
    return step;
}

} // namespace statements
