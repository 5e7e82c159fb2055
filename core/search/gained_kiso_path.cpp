#include "core/search/gained_kiso_path.h"

#include "core/search/candidate_rows.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace korvale {

namespace {

// GainedKisoSlip::stat is a position in this array, so its order must stay the same as that of
// Totals below; otherwise a slip would be reported under another stat's name.
constexpr std::array<StatCode, 5> GainedStats = {StatCode::HP, StatCode::AT, StatCode::DF, StatCode::SP,
                                                 StatCode::AG};

std::array<std::uint16_t, 5> Totals(const GainedKiso& g) {
    return {g.HP, g.AT, g.DF, g.SP, g.AG};
}

// Row indices by level; rows of one level keep their order.
std::vector<std::size_t> ByLevel(const std::vector<Observation>& observations) {
    std::vector<std::size_t> order(observations.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return observations[a].level < observations[b].level;
    });
    return order;
}

// Rows of one level are looks at the same point of the path: their totals
// are taken together, the largest per stat.
struct LevelTotals {
    std::uint16_t level = 0;
    std::array<std::uint16_t, 5> totals{};
};
std::vector<LevelTotals> TotalsByLevel(const std::vector<Observation>& observations) {
    std::vector<LevelTotals> levels;
    for (std::size_t row : ByLevel(observations)) {
        const Observation& e = observations[row];
        if (levels.empty() || levels.back().level != e.level)
            levels.push_back({e.level, {}});
        const std::array<std::uint16_t, 5> t = Totals(e.gained);
        for (std::size_t s = 0; s < t.size(); ++s)
            levels.back().totals[s] = std::max(levels.back().totals[s], t[s]);
    }
    return levels;
}

bool AnyGained(const std::vector<Observation>& observations) {
    return std::any_of(observations.begin(), observations.end(),
                       [](const Observation& e) { return e.gained.any(); });
}

} // namespace

std::vector<UncountedStretch> UncountedStretches(const std::vector<Observation>& observations) {
    const std::vector<LevelTotals> levels = TotalsByLevel(observations);
    std::vector<UncountedStretch> stretches;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        bool grew = false;
        for (std::size_t s = 0; s < 5; ++s)
            grew = grew || levels[i].totals[s] > levels[i - 1].totals[s];
        if (!grew)
            stretches.push_back({levels[i - 1].level, levels[i].level});
    }
    return stretches;
}

std::vector<GainedKisoSlip> GainedKisoSlips(const std::vector<Observation>& observations) {
    std::vector<GainedKisoSlip> slips;
    const std::vector<std::size_t> order = ByLevel(observations);
    // Per stat, the row that carries the most among the levels below the
    // current one, and among those and the current one.
    std::array<std::optional<std::size_t>, 5> most{};
    std::array<std::optional<std::size_t>, 5> mostSoFar{};
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t row = order[k];
        const Observation& e = observations[row];
        if (k > 0 && observations[order[k - 1]].level != e.level)
            most = mostSoFar;
        const std::array<std::uint16_t, 5> t = Totals(e.gained);
        for (std::size_t s = 0; s < 5; ++s) {
            if (most[s]) {
                const std::uint16_t lower = Totals(observations[*most[s]].gained)[s];
                if (t[s] < lower)
                    slips.push_back({row, *most[s], static_cast<int>(s), t[s], lower});
            }
            if (!mostSoFar[s] || t[s] > Totals(observations[*mostSoFar[s]].gained)[s])
                mostSoFar[s] = row;
        }
    }
    std::sort(slips.begin(), slips.end(), [](const GainedKisoSlip& a, const GainedKisoSlip& b) {
        return a.row != b.row ? a.row < b.row : a.stat < b.stat;
    });
    return slips;
}

std::string UncountedDefeatsCautionText(const std::vector<Observation>& observations) {
    const std::vector<UncountedStretch> stretches = UncountedStretches(observations);
    if (stretches.empty())
        return "";
    // With no row counting any defeat, every stretch is one: no need to name them.
    std::string where = "観察と観察";
    if (AnyGained(observations)) {
        where.clear();
        for (const UncountedStretch& s : stretches)
            where += (where.empty() ? "" : "、") + std::string("Lv ") + std::to_string(s.from) + " と Lv " +
                     std::to_string(s.to);
        where += " の観察";
    }
    return where + "のあいだにドーピングのほかにケルナドを倒していると、この結果は正しくありません"
                   "（倒したケルナドの基礎ポイントは、観察の行の右クリックから入れられます）";
}

std::string GainedKisoSlipText(const std::vector<Observation>& observations) {
    const std::vector<GainedKisoSlip> slips = GainedKisoSlips(observations);
    if (slips.empty())
        return "";
    // Enough to find the rows; a list full of slips is one slip repeated.
    constexpr std::size_t Shown = 8;
    auto rowName = [&](std::size_t row) {
        return std::to_string(row + 1) + " 行目（Lv " + std::to_string(observations[row].level) + "）";
    };
    std::string text = "倒したケルナドの基礎ポイントは捕まえてからの合計なので、レベルが上がって減ることは"
                       "ありません。次の行は、それより低いレベルの行より少なくなっています:";
    for (std::size_t i = 0; i < slips.size() && i < Shown; ++i) {
        const GainedKisoSlip& s = slips[i];
        text += "\n・" + rowName(s.row) + "の " + StatName(GainedStats[static_cast<std::size_t>(s.stat)]) +
                " " + std::to_string(s.value) + "（" + rowName(s.lowerRow) + "では " +
                std::to_string(s.lowerValue) + "）";
    }
    if (slips.size() > Shown)
        text += "\n・ほか " + std::to_string(slips.size() - Shown) + " か所";
    return text + "\n打ちまちがいでなければ、このままチェックします。";
}

} // namespace korvale
