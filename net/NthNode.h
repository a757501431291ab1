// The n-th node of one of the battle's linked lists as the command messages name it: 1 the
// first, 0 the last; null when there is none.
#pragma once

#include <cstdint>

template <class List>
auto* NthNode(List& list, std::int64_t n) {
    if (n == 0)
        return list.Tail();
    auto* node = list.Head();
    for (std::int64_t i = 1; node && i < n; ++i)
        node = node->next;
    return node;
}
