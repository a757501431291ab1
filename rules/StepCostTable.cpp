#include "rules/StepCostTable.h"

#include <algorithm>

void StepCostTable::Select(const Mover& mover, const HexMap& map, std::int32_t conditions,
                           const ParameterData& params) {
    ++uses_;
    auto same = [&](const Table& t) {
        return t.used && t.mover == mover && t.mapRevision == map.Revision() &&
               t.conditions == conditions && t.width == map.Width() && t.height == map.Height() &&
               t.params == params.Values();
    };
    for (std::size_t i = 0; i < kTables; ++i)
        if (same(tables_[i])) {
            current_ = i;
            tables_[i].lastUsed = uses_;
            return;
        }
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < kTables; ++i)
        if (tables_[i].lastUsed < tables_[oldest].lastUsed)
            oldest = i;
    Table& t = tables_[oldest];
    t.used = true;
    t.mover = mover;
    t.mapRevision = map.Revision();
    t.conditions = conditions;
    t.params = params.Values();
    t.lastUsed = uses_;
    t.refusals.assign(1, nullptr);
    const auto size =
        static_cast<std::size_t>(map.Width()) * static_cast<std::size_t>(map.Height());
    if (t.width != map.Width() || t.height != map.Height() || t.records.size() != size) {
        t.width = map.Width();
        t.height = map.Height();
        t.records.assign(size, HexRecord{});
    }
    current_ = oldest;
    t.stamp = NextStamp();
}

void StepCostTable::Clear() {
    for (Table& t : tables_)
        t = Table{};
    current_ = 0;
}

int StepCostTable::RefusalIndex(Table& t, const char* refusal) {
    const auto found = std::find(t.refusals.begin(), t.refusals.end(), refusal);
    if (found != t.refusals.end())
        return static_cast<int>(found - t.refusals.begin());
    if (t.refusals.size() > 255)
        return -1;
    t.refusals.push_back(refusal);
    return static_cast<int>(t.refusals.size() - 1);
}

std::uint32_t StepCostTable::NextStamp() {
    if (++lastStamp_ == 0) {
        // After four billion tables: every record is emptied once, and stamps start again.
        for (Table& t : tables_) {
            std::fill(t.records.begin(), t.records.end(), HexRecord{});
            t.stamp = 0;
        }
        lastStamp_ = 1;
    }
    return lastStamp_;
}
