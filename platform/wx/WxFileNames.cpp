/*
 * Converts file names between bytes and toolkit strings, and goes directly to GTK where the
 * toolkit's string would lose bytes. The GTK functions are looked up at run time, once, and are
 * used only if every one is found. GtkChooser joins that table with the dialog's native handle;
 * when it gives null, the chosen name comes from the toolkit and the filters stay as they were.
 */
#include "platform/wx/WxFileNames.h"

#include <dlfcn.h>
#include <fnmatch.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <cstring>
#include <vector>

wxString FileNameToWx(const std::string& bytes) {
    return wxString(bytes.c_str(), *wxConvFileName);
}

std::string FileNameFromWx(const wxString& name) {
    const wxCharBuffer bytes = name.mb_str(*wxConvFileName);
    // A failed conversion can leave no data, which becomes an empty string.
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

namespace {

// The few GTK 3 calls this needs, looked up in the toolkit's GTK library that the program
// has loaded already; their types as GTK 3's interface fixes them.
extern "C" {
// Mirrors the start of GLib's GSList node, so the order of the two fields must stay.
struct GListLink {
    void* data;
    GListLink* next;
};
// GtkFileFilterInfo.
struct FilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* displayName;
    const char* mimeType;
};
using FilterFunc = int (*)(const FilterInfo*, void*);
using DestroyFunc = void (*)(void*);
}
constexpr int kFilterOnFileName = 1; // GTK_FILE_FILTER_FILENAME

struct Gtk {
    GListLink* (*listFilters)(void* chooser) = nullptr;
    void (*removeFilter)(void* chooser, void* filter) = nullptr;
    void (*addFilter)(void* chooser, void* filter) = nullptr;
    void (*setFilter)(void* chooser, void* filter) = nullptr;
    void* (*newFilter)() = nullptr;
    const char* (*filterName)(void* filter) = nullptr;
    void (*setFilterName)(void* filter, const char* name) = nullptr;
    void (*addCustom)(void* filter, int needed, FilterFunc, void* data, DestroyFunc) = nullptr;
    void (*freeList)(GListLink* list) = nullptr;
    char* (*chosenFile)(void* chooser) = nullptr;
    void (*freeText)(void* text) = nullptr;
    std::size_t (*chooserType)() = nullptr; // a GType
    int (*isInstanceOf)(void* instance, std::size_t type) = nullptr;

    template <class F>
    static bool Find(F& f, const char* name) {
        // RTLD_DEFAULT searches the libraries already loaded into the process, so no library is
        // opened here.
        f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        return f != nullptr;
    }
    bool Load() {
        return Find(listFilters, "gtk_file_chooser_list_filters") &&
               Find(removeFilter, "gtk_file_chooser_remove_filter") &&
               Find(addFilter, "gtk_file_chooser_add_filter") &&
               Find(setFilter, "gtk_file_chooser_set_filter") &&
               Find(newFilter, "gtk_file_filter_new") &&
               Find(filterName, "gtk_file_filter_get_name") &&
               Find(setFilterName, "gtk_file_filter_set_name") &&
               Find(addCustom, "gtk_file_filter_add_custom") && Find(freeList, "g_slist_free") &&
               Find(chosenFile, "gtk_file_chooser_get_filename") && Find(freeText, "g_free") &&
               Find(chooserType, "gtk_file_chooser_get_type") &&
               Find(isInstanceOf, "g_type_check_instance_is_a");
    }
};

const Gtk* LoadedGtk() {
    static const Gtk gtk = [] {
        Gtk g;
        // A null listFilters marks the whole table as unusable, even if other lookups succeeded.
        if (!g.Load())
            g.listFilters = nullptr;
        return g;
    }();
    return gtk.listFilters ? &gtk : nullptr;
}

// Whether the last part of the file's path matches one of the patterns, byte by byte.
int MatchesPatterns(const FilterInfo* info, void* data) {
    if (!info || !info->filename)
        return 0;
    const char* slash = std::strrchr(info->filename, '/');
    // For "/data/x.scn" the patterns see "x.scn". With no fnmatch flags, matching is
    // case-sensitive and "*" also matches a leading dot.
    const char* name = slash ? slash + 1 : info->filename;
    for (const std::string& pattern : *static_cast<std::vector<std::string>*>(data))
        if (fnmatch(pattern.c_str(), name, 0) == 0)
            return 1;
    return 0;
}

// GTK calls this when it destroys the filter that owns the patterns.
void DeletePatterns(void* data) {
    delete static_cast<std::vector<std::string>*>(data);
}

// The dialog's GTK file chooser, with the calls to it; null where there is none.
void* GtkChooser(const wxFileDialog& dialog, const Gtk*& gtk) {
    gtk = LoadedGtk();
    void* chooser = const_cast<wxFileDialog&>(dialog).GetHandle();
    // The handle is checked against the chooser type because a dialog's native widget need not be
    // a file chooser.
    return gtk && chooser && gtk->isInstanceOf(chooser, gtk->chooserType()) ? chooser : nullptr;
}

} // namespace

std::string ChosenFileName(const wxFileDialog& dialog) {
    const Gtk* gtk = nullptr;
    if (void* chooser = GtkChooser(dialog, gtk)) {
        if (char* name = gtk->chosenFile(chooser)) {
            const std::string bytes = name;
            // The returned text belongs to the caller and came from GLib's allocator, so it goes
            // back through g_free after the copy.
            gtk->freeText(name);
            return bytes;
        }
    }
    return FileNameFromWx(dialog.GetPath());
}

void MatchFiltersOnFileNameBytes(wxFileDialog& dialog, const wxString& wildcard) {
    const Gtk* gtk = nullptr;
    void* chooser = GtkChooser(dialog, gtk);
    if (!chooser)
        return;
    wxArrayString captions, filters;
    if (wxParseCommonDialogsFilter(wildcard, captions, filters) <= 0)
        return;
    std::vector<void*> old;
    GListLink* list = gtk->listFilters(chooser);
    for (GListLink* link = list; link; link = link->next)
        old.push_back(link->data);
    // Only the list's nodes belong to the caller; the filters in it still belong to the chooser.
    gtk->freeList(list);
    // Captions are carried over by position, so differing counts stop the work before anything is
    // removed.
    if (old.size() != filters.size())
        return;
    // The captions are copied before the removal, since removing a filter can drop its last
    // reference and free its name with it.
    std::vector<std::string> names;
    for (void* filter : old) {
        const char* name = gtk->filterName(filter);
        names.emplace_back(name ? name : "");
    }
    for (void* filter : old)
        gtk->removeFilter(chooser, filter);
    void* first = nullptr;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // Ownership passes to the GTK filter through addCustom, with DeletePatterns as its
        // release. A filter of "*.a;*.b" gives two patterns.
        auto* patterns = new std::vector<std::string>;
        wxStringTokenizer tokens(filters[i], ";");
        while (tokens.HasMoreTokens())
            patterns->push_back(FileNameFromWx(tokens.GetNextToken()));
        void* filter = gtk->newFilter();
        gtk->setFilterName(filter, names[i].c_str());
        // The flag asks GTK to fill in the filename field, which MatchesPatterns reads.
        gtk->addCustom(filter, kFilterOnFileName, &MatchesPatterns, patterns, &DeletePatterns);
        gtk->addFilter(chooser, filter);
        if (!first)
            first = filter;
    }
    // Removing the old filters also took away the selected one, so the first new filter is
    // selected.
    if (first)
        gtk->setFilter(chooser, first);
}
