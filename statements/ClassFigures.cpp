// SPDX-License-Identifier: MIT
#include "ClassFigures.h"

#include <Store.h>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace statements {

ClassFigures FiguresOf(const std::vector<Record>& records, const std::string& tableActivity,
                       std::size_t hardest) {
    std::set<std::string> seen;
    std::vector<const Record*> table;
    for (const Record& record : records) {
        // Only statements of this table count, and the set keeps the first statement with each id,
        // so a statement read twice is counted once.
        if (record.table == tableActivity && seen.insert(record.id).second) {
            table.push_back(&record);
        }
    }
    // A round's completion has the time of its last answer, and comes after it.
    std::stable_sort(table.begin(), table.end(), [](const Record* a, const Record* b) {
        // In this key kAnswered sorts before kCompleted, so at equal times a round's answers are
        // all taken in before its completion.
        return std::tie(a->time, a->verb, a->id) < std::tie(b->time, b->verb, b->id);
    });

    struct Learner {
        LearnerFigures figures;
        // A round's answers, by pair: right or not.
        std::map<std::string, std::map<std::string, bool>> rounds;
        std::map<std::string, progress::MemoryState> memory;
    };
    std::map<std::pair<std::string, std::string>, Learner> learners;
    std::map<std::string, std::string> names;
    std::map<std::string, int> misses;
    for (const Record* record : table) {
        // The key is name and school, so the map and the learners list come out by name, then
        // school.
        Learner& learner = learners[{record->learner, record->school}];
        learner.figures.learner = record->learner;
        learner.figures.school = record->school;
        learner.figures.lastSeen = std::max(learner.figures.lastSeen, record->time);
        if (record->verb == Record::Verb::kAnswered) {
            ++learner.figures.answers;
            learner.figures.right += record->success ? 1 : 0;
            // A later answer to the same pair in the same round replaces the earlier one, so a
            // round rates each pair once.
            learner.rounds[record->round][record->pair] = record->success;
            names[record->pair] = record->pairName;
            continue;
        }
        const auto round = learner.rounds.find(record->round);
        // A completion with no open round for this learner changes nothing; a round that is never
        // completed never reaches memory or misses.
        if (round == learner.rounds.end()) {
            continue;
        }
        for (const auto& [pair, right] : round->second) {
            progress::MemoryState& memory = learner.memory[pair];
            // The max keeps each pair's review times from going backwards when statements carry
            // earlier times.
            const progress::TimeMs at = std::max(record->time, memory.lastReview);
            memory = progress::Review(memory, at,
                                      right ? progress::Rating::kGood : progress::Rating::kAgain);
            misses[pair] += right ? 0 : 1;
        }
        // Erasing the round makes a second completion of it find nothing, so it is not rated
        // twice.
        learner.rounds.erase(round);
    }

    ClassFigures figures;
    figures.statements = table.size();
    for (auto& [name, learner] : learners) {
        learner.figures.learned = static_cast<int>(
            std::count_if(learner.memory.begin(), learner.memory.end(),
                          [](const auto& pair) { return progress::Learned(pair.second); }));
        figures.learners.push_back(learner.figures);
    }
    for (const auto& [pair, count] : misses) {
        if (count > 0) {
            // The name is the last pairName seen for the pair; pairs never missed are left out.
            figures.hardest.push_back({names[pair], count});
        }
    }
    // The stable sort leaves pairs with equal misses in the misses map's order, by pair activity;
    // a limit of 0 leaves the list empty.
    std::stable_sort(figures.hardest.begin(), figures.hardest.end(),
                     [](const ClassPair& a, const ClassPair& b) { return a.misses > b.misses; });
    if (figures.hardest.size() > hardest) {
        figures.hardest.resize(hardest);
    }
    return figures;
}

} // namespace statements
