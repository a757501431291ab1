/*
 * Builds the menu changes as plain data, without touching a menu.
 */
#include "shell/MenuTexts.h"

MenuTexts MenuTexts::For(const std::string& side0, const std::string& side1) {
    MenuTexts m;
    const char* const kinds[] = {" (Manual)", " (Automatic)", " (Automatic with Fog-of-War)"};
    for (int i = 0; i < 3; ++i) {
        // Side 0 has ids 1000 to 1002 and side 1 has 1003 to 1005; i = 1 gives 1001 and 1004 the "
        // (Automatic)" texts.
        m.texts.emplace_back(1000 + i, side0 + kinds[i]);
        m.texts.emplace_back(1003 + i, side1 + kinds[i]);
    }
    m.removed = {712, 713, 1304, 1305, 403, 906};
    return m;
}
