/*
 * Resolves a name by trying it exactly as written, then component by component without regard to
 * letter case. Find runs this search from the current folder and, if that fails, again below the
 * fallback folder. The returned path carries the spelling found on disk.
 */
#include "platform/FileLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace FileLookup {

std::string Normalise(const std::string& name) {
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The unsigned char parameters matter: tolower is undefined for negative values
               // other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

// A local static is built on first use, so it is ready even for calls made during static
// initialisation.
std::string& FallbackFolderName() {
    static std::string folder;
    return folder;
}

std::optional<std::string> FindHere(const std::string& name);

} // namespace

void SetFallbackFolder(const std::string& folder) {
    FallbackFolderName() = folder;
}

const std::string& FallbackFolder() {
    return FallbackFolderName();
}

std::optional<std::string> Find(const std::string& name) {
    if (auto found = FindHere(name))
        return found;
    const std::string& fallback = FallbackFolderName();
    // An absolute name does not depend on a starting folder, so a second search would gain
    // nothing.
    if (fallback.empty() || name.empty() || fs::path(Normalise(name)).is_absolute())
        return std::nullopt;
    return FindHere((fs::path(fallback) / Normalise(name)).string());
}

namespace {

std::optional<std::string> FindHere(const std::string& name) {
    const std::string path = Normalise(name);
    if (path.empty())
        return std::nullopt;
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    // Walk the components from the start, matching each one without regard to case.
    fs::path p(path);
    fs::path found = p.is_absolute() ? p.root_path() : fs::path();
    for (const fs::path& part : p.relative_path()) {
        const std::string want = part.string();
        if (want.empty() || want == ".") {
            continue;
        }
        if (want == "..") {
            // The parent step is kept as written, since a directory listing does not return "..".
            found /= part;
            continue;
        }
        const fs::path exact = found / part;
        // An exact component wins and saves a directory scan. The choice is final: later
        // components are sought only below it.
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        // An empty path cannot be listed, so "." stands in for the current folder while found
        // itself stays free of it.
        const fs::path dir = found.empty() ? fs::path(".") : found;
        std::optional<fs::path> match;
        // With the error code, a missing or unreadable folder ends the loop instead of throwing,
        // and without a match the result is nothing.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // Of several names that differ only in case, the first in byte order.
            const fs::path candidate = it->path().filename();
            if (SameIgnoringCase(candidate.string(), want) && (!match || candidate < *match))
                match = candidate;
        }
        if (!match)
            return std::nullopt;
        found /= *match;
    }
    return found.string();
}

} // namespace

} // namespace FileLookup
