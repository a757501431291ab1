#pragma once
// The map book of a map: a help book of the programs' help system that shows the whole map
// as one picture, drawn by the map view's miniature (the jump map) with the locations
// marked and numbered, and lists the locations with their hexes. Its files, in the help
// folder: <book>.hhp (the project), .hhc (contents), .hhk (index: the book and every
// location), .htm (the page) and .bmp (the picture).

#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/Surface.h"

class ScenarioState;

class MapBook {
public:
    // The picture's size for a map of w x h hexes: the jump dialog's, doubled.
    static Size PictureSize(int mapWidth, int mapHeight);
    // The map's miniature with the locations' numbered marks; its art is found as the map
    // view finds it (the working folder, then the data folder).
    static Surface Picture(const ScenarioState& battle);
    // The page: the map's name, its size, the picture and the numbered locations.
    static std::string Page(const ScenarioState& battle, const std::string& mapName,
                            const std::string& book);
    // Writes the five files of the book into the folder (made when missing).
    static bool Write(const ScenarioState& battle, const std::string& mapName,
                      const std::string& folder, const std::string& book, std::string& error);
};
