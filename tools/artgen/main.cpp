// kv_artgen: draws the default art set into a run folder.
//   kv_artgen <run folder> [--preview <contact sheet.png>] [--sample <map.png>] [--only-preview]
//   kv_artgen --icons <folder>: the programs' desktop icons only

#include <cstdio>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/Output.h"
#include "tools/artgen/ProgramIcons.h"
#include "tools/artgen/SampleMap.h"

namespace {
// Main hands this 2 on as the exit status, which sets a wrong command line apart from the 1 of a
// failed write.
int Usage() {
    std::fprintf(stderr, "usage: kv_artgen <run folder> [--preview <file.png>] [--sample <map.png>]"
                         " [--only-preview]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    // Needs exactly two arguments; otherwise --icons as an option falls to the loop below, which
    // has no case for it and answers with the usage text.
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        std::string error;
        if (!artgen::WriteProgramIcons(argv[2], error)) {
            std::fprintf(stderr, "kv_artgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::string root, preview, sample;
    bool onlyPreview = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The bound on i sends a trailing --preview without a file on to the dash test, so it ends
        // in the usage text instead of taking the null pointer that closes argv.
        if (a == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (a == "--sample" && i + 1 < argc)
            sample = argv[++i];
        else if (a == "--only-preview")
            onlyPreview = true;
        else if (a.empty() || a[0] == '-' || !root.empty())
            return Usage();
        else
            root = a;
    }
    if (root.empty() && !onlyPreview)
        return Usage();
    // One set in memory feeds all three outputs, so the preview and the sample need no run folder.
    const artgen::ArtSet set = artgen::MakeArtSet();
    std::string error;
    // A folder named along with --only-preview is accepted but not written to.
    if (!onlyPreview && !artgen::WriteArtSet(set, root, error)) {
        std::fprintf(stderr, "kv_artgen: %s\n", error.c_str());
        return 1;
    }
    if (!preview.empty() && !artgen::WriteContactSheet(set, preview, error)) {
        std::fprintf(stderr, "kv_artgen: %s\n", error.c_str());
        return 1;
    }
    if (!sample.empty() && !artgen::WritePng(artgen::RenderSampleMap(set), sample, error)) {
        std::fprintf(stderr, "kv_artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
