/*
 * Linear search; with duplicate data the first position is returned.
 */
#include "obed/DialogList.h"

int FindData(const DialogList& list, int data) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].data == data)
            return static_cast<int>(i);
    return -1;
}
