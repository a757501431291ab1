/*
 * Builds, from the side names and three feature flags, the menu texts to replace and the command
 * ids to remove; it touches no menu itself.
 */
#include "scened/EditorMenuChanges.h"

EditorMenuChanges EditorMenuChanges::For(const std::string& side0, const std::string& side1,
                                         bool views3D, bool mapHelp, bool unitsAlt) {
    EditorMenuChanges c;
    c.texts = {{402, side0 + " Owner"}, {403, side1 + " Owner"}};
    if (!views3D)
        c.removed.insert(c.removed.end(), {712, 713, 1104, 1105, 305, 306});
    if (!mapHelp)
        c.removed.push_back(1304);
    if (!unitsAlt)
        c.removed.push_back(320);
    return c;
}
