#pragma once
// The lookups shared by the three tables of the unit database: records are found by their
// exact name, and a weapon or vehicle record holds copies of the records it names.

#include <cstdint>
#include <istream>

#include "common/IntrusiveList.h"
#include "common/String.h"
#include "common/TextInput.h"

// The first record of the table whose name equals `name` bytewise, or null.
template <class Record>
const Record* FindNamedRecord(const String& name, const IntrusiveList<Record>& table) {
    for (const Record& r : table)
        if (r.name == name)
            return &r;
    return nullptr;
}

// Reads `count` names, one a line with its leading blanks skipped, and appends to `out` a
// copy of the record of each name found in `table`. False at the first stream failure or
// the first name the table does not hold.
template <class Record>
bool ReadNamedCopies(std::istream& in, std::int32_t count, const IntrusiveList<Record>& table,
                     IntrusiveList<Record>& out) {
    for (std::int32_t k = 0; k < count; ++k) {
        SkipBlanks(in);
        String name;
        if (ReadNameLine(in, name).fail())
            return false;
        const Record* record = FindNamedRecord(name, table);
        if (!record)
            return false;
        out.Append(*record);
    }
    return true;
}
