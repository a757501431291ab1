#pragma once
// File names between the file system's bytes and the toolkit's strings. They go through the
// toolkit's file-name conversion (wxConvFileName: the encoding that G_FILENAME_ENCODING
// names, UTF-8 by default, which carries bytes that are not valid in it there and back),
// never through UTF-8 alone or the locale, which drop or change such a name: under the C
// locale "été" would come back as six other characters.

#include <wx/string.h>

#include <string>

class wxFileDialog;

// The name as the toolkit's string, to hand to a toolkit call that opens or shows files.
wxString FileNameToWx(const std::string& bytes);
// The bytes of a name the toolkit gives (a file dialog's path).
std::string FileNameFromWx(const wxString& name);

// The path chosen in a file dialog that ended with OK, as the file system's bytes. GTK
// gives them, but the toolkit's string of them is empty for a name that is not UTF-8;
// where the dialog is not GTK's, the toolkit's string through the file-name conversion.
std::string ChosenFileName(const wxFileDialog& dialog);

// Makes the filters of a file dialog match each file's name as the file system gives it.
// GTK matches a filter's patterns against the name it shows, and shows a name that is not
// UTF-8 with its bad bytes replaced and " (invalid encoding)" after it, so that "*.scn"
// would not list such a file; each filter is replaced by one of the same caption that
// matches the patterns of `wildcard` (the toolkit's "Caption|*.a;*.b|..." the dialog was
// made with) against the bytes of the file's name. Does nothing where the dialog is not
// GTK's or the filters do not match the wildcard.
void MatchFiltersOnFileNameBytes(wxFileDialog& dialog, const wxString& wildcard);
