/*
 * Keeps step costs for up to two movers, so that repeated searches need not compute them again.
 * Select has to return true before Get is asked: the first search under a new key merely claims a
 * slot, and the second turns its records on. Changing a table's stamp empties it without touching
 * the records.
 */
#include "rules/StepCostTable.h"

#include <algorithm>
#include <new>

bool StepCostTable::Select(const Mover& mover, const HexMap& map, std::int32_t conditions,
                           const ParameterData& params) {
    ++uses_;
    auto same = [&](const Table& t) {
        return t.used && t.mover == mover && t.mapRevision == map.Revision() &&
               t.conditions == conditions && t.width == map.Width() && t.height == map.Height() &&
               t.params == params.Values();
    };
    for (std::size_t i = 0; i < kTables; ++i) {
        Table& t = tables_[i];
        if (!same(t))
            continue;
        t.lastUsed = uses_;
        if (!t.filled) {
            // Records kept from an earlier mover serve again, emptied by the new stamp.
            if (!t.records) {
                t.records.reset(static_cast<HexRecord*>(std::calloc(kRecords, sizeof(HexRecord))));
                if (!t.records)
                    throw std::bad_alloc();
            }
            t.filled = true;
            t.stamp = NextStamp();
        }
        current_ = i;
        return true;
    }
    // Slots that are unused or cleared have lastUsed 0, below any value uses_ gives, so they are
    // taken before a live table is replaced.
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < kTables; ++i)
        if (tables_[i].lastUsed < tables_[oldest].lastUsed)
            oldest = i;
    Table& t = tables_[oldest];
    t.used = true;
    t.filled = false;
    t.mover = mover;
    t.mapRevision = map.Revision();
    t.conditions = conditions;
    t.params = params.Values();
    t.lastUsed = uses_;
    t.refusals.assign(1, nullptr);
    t.width = map.Width();
    t.height = map.Height();
    return false;
}

void StepCostTable::Clear() {
    for (Table& t : tables_)
        t = Table{};
    current_ = 0;
}

int StepCostTable::RefusalIndex(Table& t, const char* refusal) {
    // Texts are matched by pointer, so equal wording at two addresses takes two entries.
    const auto found = std::find(t.refusals.begin(), t.refusals.end(), refusal);
    if (found != t.refusals.end())
        return static_cast<int>(found - t.refusals.begin());
    // The index must fit the record's single byte: with 256 entries the last index is 255, and a
    // further text gets -1, which makes Get answer without keeping.
    if (t.refusals.size() > 255)
        return -1;
    t.refusals.push_back(refusal);
    return static_cast<int>(t.refusals.size() - 1);
}

std::uint32_t StepCostTable::NextStamp() {
    if (++lastStamp_ == 0) {
        // After four billion tables: every record is emptied once, and stamps start again.
        for (Table& t : tables_) {
            if (t.records)
                std::fill_n(t.records.get(), kRecords, HexRecord{});
            t.stamp = 0;
        }
        lastStamp_ = 1;
    }
    return lastStamp_;
}
