#pragma once
// Keeps the program's settings and side names as they were around one picture that needs the
// game's own title row (the editor's pictures do): applies the row on construction and puts the
// settings and names back when it goes out of scope, on every return path.
#include <cstdint>

#include "common/ProgramSettings.h"
#include "common/String.h"

class TitleRowScope {
public:
    explicit TitleRowScope(std::int32_t row);
    ~TitleRowScope();
    TitleRowScope(const TitleRowScope&) = delete;
    TitleRowScope& operator=(const TitleRowScope&) = delete;

private:
    ProgramSettings previous_;
    String side0_, side1_;
};
