#pragma once
// What the open and save dialogs offer for a document: the file-dialog flags (the values of
// the common file dialog's flags: 0x1000 the file must exist, 0x2 ask before replacing a
// file, 0x4 no read-only box, 0x8 the dialog does not change the current folder), the
// filter (pairs of description and pattern separated by '|' and ended by "||"), the default
// extension without its dot, the default file name and whether the file is binary.

#include <cstdint>
#include <string>

struct FileTypeInfo {
    static constexpr std::uint32_t kFileMustExist = 0x1000;
    static constexpr std::uint32_t kOverwritePrompt = 0x2;

    FileTypeInfo() = default;
    FileTypeInfo(std::uint32_t flags_, std::string filter_, std::string initialFolder_,
                 std::string title_, std::string defaultExtension_, bool binary_)
        : flags(flags_), filter(std::move(filter_)), initialFolder(std::move(initialFolder_)),
          title(std::move(title_)), defaultExtension(std::move(defaultExtension_)),
          binary(binary_) {}

    void SetFilter(const std::string& f) { filter = f; }
    void SetDefaultExtension(const std::string& e) { defaultExtension = e; }
    void SetDefaultName(const std::string& n) { defaultName = n; }

    std::uint32_t flags = 0;
    std::string filter;
    // Two further texts that every caller leaves empty.
    std::string initialFolder;
    std::string title;
    std::string defaultExtension;
    std::string defaultName;
    bool binary = false;
};
