#include "platform/wx/FileSettings.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

wxString KeyPath(const std::string& section, const std::string& key) {
    return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(key);
}

// The file's bytes without NUL bytes. The toolkit ends a line's text at a NUL but keeps
// the line as read: a value changed there would be written back without its line end,
// running into the next line and losing that key. Without them, such a line is only a
// damaged value, which reads as its default and is replaced when set.
std::string FileTextWithoutNuls(const std::string& path) {
    // Only a regular file is read: a device or a pipe in its place could be endless.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

std::unique_ptr<wxFileConfig> OpenConfig(const std::string& path) {
    // A file that cannot be read gives the defaults; the toolkit's log stays quiet.
    wxLogNull quiet;
    const std::string text = FileTextWithoutNuls(path);
    wxMemoryInputStream in(text.data(), text.size());
    auto config = std::make_unique<wxFileConfig>(in);
    // Values are kept exactly as written: no environment variables are expanded.
    config->SetExpandEnvVars(false);
    // Only Flush writes, and only the changed keys: the copy read at start never goes back.
    config->DisableAutoSave();
    return config;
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
    wxFileName::Mkdir(wxFileName(wxString::FromUTF8(path)).GetPath(), 0700, wxPATH_MKDIR_FULL);
    config_ = OpenConfig(path);
}

FileSettings::~FileSettings() {
    Flush();
}

int FileSettings::GetInt(const std::string& section, const std::string& key, int fallback) {
    // Read as text and parsed here: the toolkit's long would wrap a value beyond int.
    wxString v;
    if (!config_->Read(KeyPath(section, key), &v))
        return fallback;
    return ParseInt(std::string(v.utf8_str()), fallback);
}

void FileSettings::SetInt(const std::string& section, const std::string& key, int value) {
    config_->Write(KeyPath(section, key), static_cast<long>(value));
    changed_[{section, key}] = std::to_string(value);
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
    changed_[{section, key}] = value;
}

bool FileSettings::Flush() {
    if (changed_.empty())
        return true;
    // A failure is the caller's to report: no toolkit log box.
    wxLogNull quiet;
    // The file as it is now, with this program's changes on top.
    std::unique_ptr<wxFileConfig> disk = OpenConfig(path_);
    for (const auto& [where, value] : changed_)
        disk->Write(KeyPath(where.first, where.second), wxString::FromUTF8(value));
    const std::string temp = path_ + ".tmp" + std::to_string(::getpid());
    bool ok = false;
    {
        wxFileOutputStream out(wxString::FromUTF8(temp));
        ok = out.IsOk() && disk->Save(out) && out.Close();
    }
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // The merged file is what this program sees from now on.
    config_ = std::move(disk);
    changed_.clear();
    return true;
}
