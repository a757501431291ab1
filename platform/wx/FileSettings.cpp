#include "platform/wx/FileSettings.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

#include <cstdlib>

namespace {

wxString KeyPath(const std::string& section, const std::string& key) {
    return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(key);
}

} // namespace

std::string FileSettings::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/kv/settings.ini";
}

FileSettings::FileSettings(const std::string& path) : path_(path) {
    const wxString file = wxString::FromUTF8(path);
    wxFileName::Mkdir(wxFileName(file).GetPath(), 0700, wxPATH_MKDIR_FULL);
    config_ = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, file, wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE);
    // Values are kept exactly as written: no environment variables are expanded.
    config_->SetExpandEnvVars(false);
}

FileSettings::~FileSettings() {
    Flush();
}

int FileSettings::GetInt(const std::string& section, const std::string& key, int fallback) {
    long v = fallback;
    if (!config_->Read(KeyPath(section, key), &v, fallback))
        return fallback;
    return static_cast<int>(v);
}

void FileSettings::SetInt(const std::string& section, const std::string& key, int value) {
    config_->Write(KeyPath(section, key), static_cast<long>(value));
}

std::string FileSettings::GetText(const std::string& section, const std::string& key,
                                  const std::string& fallback) {
    wxString v;
    if (!config_->Read(KeyPath(section, key), &v))
        return fallback;
    return std::string(v.utf8_str());
}

void FileSettings::SetText(const std::string& section, const std::string& key,
                           const std::string& value) {
    config_->Write(KeyPath(section, key), wxString::FromUTF8(value));
}

bool FileSettings::Flush() {
    return config_->Flush();
}
