#pragma once
// Writing the art set: every sheet as an uncompressed 24-bit bitmap file under the run
// folder, and the contact sheet that shows them all on one labelled picture.

#include <string>

#include "tools/artgen/ArtSet.h"

namespace artgen {

// Writes every sheet below root, making folders as needed; false (with the message) on the
// first file that cannot be written.
bool WriteArtSet(const ArtSet& set, const std::string& root, std::string& error);

// One PNG of every sheet, keyed pixels shown over a chequer, each with its path and size.
bool WriteContactSheet(const ArtSet& set, const std::string& pngPath, std::string& error);

// One surface as a PNG file.
bool WritePng(const Surface& surface, const std::string& pngPath, std::string& error);

} // namespace artgen
