#include "core/catalogue/species_sort.h"

#include <cstddef>
#include <utility>

namespace korvale {

namespace {

// The species name follows the three digits and the blank of the display name.
constexpr std::size_t NameStart = 4;

// Byte order of the Shift-JIS names, unsigned, a prefix before the longer text.
bool NameGreater(const SpeciesRecord& a, const SpeciesRecord& b) {
    for (std::size_t k = NameStart; k < a.NameBuffer.size(); ++k) {
        const auto ca = static_cast<unsigned char>(a.NameBuffer[k]);
        const auto cb = static_cast<unsigned char>(b.NameBuffer[k]);
        if (ca != cb)
            return ca > cb;
        if (ca == 0)
            return false;
    }
    return false;
}

// Stat orders: larger value first, then the smaller old catalogue number.
bool StatOutOfOrder(std::uint16_t ka, std::uint16_t kb, const SpeciesRecord& a, const SpeciesRecord& b) {
    return ka < kb || (ka == kb && a.OldNo > b.OldNo);
}

} // namespace

bool SpeciesOutOfOrder(const SpeciesRecord& a, const SpeciesRecord& b, SortOrder order) {
    switch (order) {
    case SortOrder::OldNumber:
        return a.OldNo > b.OldNo;
    case SortOrder::NewNumber:
        return a.NewNo > b.NewNo;
    case SortOrder::Name:
        return NameGreater(a, b);
    case SortOrder::HP:
        return StatOutOfOrder(a.HP, b.HP, a, b);
    case SortOrder::AT:
        return StatOutOfOrder(a.AT, b.AT, a, b);
    case SortOrder::DF:
        return StatOutOfOrder(a.DF, b.DF, a, b);
    case SortOrder::SA:
        return StatOutOfOrder(a.SA, b.SA, a, b);
    case SortOrder::SD:
        return StatOutOfOrder(a.SD, b.SD, a, b);
    case SortOrder::AG:
        // "すばやさ" is AG, which the record keeps before SA and SD.
        return StatOutOfOrder(a.AG, b.AG, a, b);
    case SortOrder::Total:
        return StatOutOfOrder(a.SUM, b.SUM, a, b);
    }
    return false;
}

void ShellSortSpecies(std::span<SpeciesRecord> records, SortOrder order,
                      const std::function<void(int gap)>& onPass) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(records.size());
    std::ptrdiff_t h = 1;
    while (h < n / 9)
        h = 3 * h + 1;
    for (; h > 0; h /= 3) {
        if (onPass)
            onPass(static_cast<int>(h));
        for (std::ptrdiff_t i = h; i < n; ++i) {
            for (std::ptrdiff_t j = i; j >= h && SpeciesOutOfOrder(records[j - h], records[j], order); j -= h)
                std::swap(records[j - h], records[j]);
        }
    }
}

void SortSpeciesTable(SpeciesTable& table, SortOrder order) {
    ShellSortSpecies(table.records, order);
}

} // namespace korvale
