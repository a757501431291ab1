/*
 * Copies settings and side names before the new row is applied, so that the destructor can put
 * them back.
 */
#include "tools/screenshots/TitleRowScope.h"

#include "common/GameTables.h"
#include "scened/FindMainProgram.h"

TitleRowScope::TitleRowScope(std::int32_t row) : previous_(ProgramSettings::Current()) {
    SideName(side0_, 0);
    SideName(side1_, 1);
    ApplyTitleRow(row);
}

TitleRowScope::~TitleRowScope() {
    ProgramSettings::Current() = previous_;
    SetSideNames(side0_.c_str(), side1_.c_str());
}
