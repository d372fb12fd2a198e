/*
 * Expands two pattern tables, one of saved keys and one of label fields, into a RecordNames for
 * each level and one for the totals. Both tables must keep the member order of RecordNames,
 * because build() fills it by position. Each result is built on the first call and then stays, so
 * the returned references remain valid.
 */
#include "game/progress/record_names.h"

#include <string_view>

#include "game/state/key_catalogue.h"

namespace zh::game {

namespace {

// A level's pattern ("{}" stands for the level number) and the totals' name.
struct Family {
    std::string_view level, total;
};
using Families = std::array<Family, recordKeyFamilies.size()>;  // in the order of RecordNames

// The saved keys' families, as the catalogue lists them.
constexpr Families keyFamilies = [] {
    Families f{};
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = {recordKeyFamilies[i].level, recordKeyFamilies[i].total};
    return f;
}();

// The fourth row stands for isSet, which has no label; it holds the place so that most coins stays
// column 4.
constexpr Families labelFamilies = {{
    {"Level{}BestTimeMinuteDisplay", "TotalBestTimeMinuteDisplay"},
    {"Level{}BestTimeSecondDisplay", "TotalBestTimeSecondDisplay"},
    {"Level{}BestTimeMilliDisplay", "TotalBestTimeMilliDisplay"},
    {"", ""},
    {"Level{}MostCoins", "TotalMostCoins"},
    {"Level{}deaths", "Totaldeaths"},
    {"Level{}Tries", "TotalTries"},
    {"Level{}Finishes", "TotalFinishes"},
}};

std::array<RecordNames, levelCount + 1> build(const Families& families) {
    std::array<RecordNames, levelCount + 1> names;
    for (int i = 0; i <= totalIndex; ++i) {
        // With the label table, index 2 and column 0 give "Level3BestTimeMinuteDisplay"; index 10
        // takes the total's name unexpanded.
        auto name = [&](int column) {
            const Family& f = families[static_cast<std::size_t>(column)];
            return i == totalIndex ? std::string(f.total) : expandKey(f.level, i + 1);
        };
        RecordNames& n = names[static_cast<std::size_t>(i)];
        n = {name(0), name(1), name(2), name(3), name(4), name(5), name(6), name(7)};
    }
    return names;
}

}  // namespace

const std::array<RecordNames, levelCount + 1>& recordKeys() {
    static const auto keys = build(keyFamilies);
    return keys;
}

const std::array<RecordNames, levelCount + 1>& recordLabelFields() {
    static const auto fields = build(labelFamilies);
    return fields;
}

}  // namespace zh::game
