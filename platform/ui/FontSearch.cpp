/*
 * Builds the ordered list of font files for the interface to try. The environment yields a list of
 * candidate directories, a search probes each one and its usual sub-folders for a file name, and
 * the last step puts the shipped font ahead of the installed one. Nothing here opens a font: a
 * listed path was a regular file when checked, and whether it loads is for the caller to find out.
 */
#include "platform/ui/FontSearch.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::ui {

namespace {

// An unset variable and an empty one both come back as an empty string, so either leads the
// callers to their fallback.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

constexpr const char* kInstalledFontName = "DejaVuSans.ttf";

// Sub-folders in which distributions place TrueType fonts.
constexpr const char* kSubFolders[] = {
    "", "truetype/dejavu", "truetype", "TTF", "dejavu", "dejavu-sans-fonts", "truetype/ttf-dejavu",
};

}  // namespace

// The directories are not checked for existence; the search simply finds nothing in a missing one.
std::vector<std::string> defaultFontDirectories() {
    std::vector<std::string> directories;
    const std::string home = environment("HOME");
    const std::string dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        directories.push_back(dataHome + "/fonts");
    } else if (!home.empty()) {
        directories.push_back(home + "/.local/share/fonts");
    }
    if (!home.empty()) {
        directories.push_back(home + "/.fonts");
    }
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    std::size_t start = 0;
    while (start <= dataDirs.size()) {
        const std::size_t colon = dataDirs.find(':', start);
        const std::size_t end = colon == std::string::npos ? dataDirs.size() : colon;
        // Skips empty entries: "/a::/b" gives "/a/fonts" and "/b/fonts", and a trailing colon adds
        // nothing.
        if (end > start) {
            directories.push_back(dataDirs.substr(start, end - start) + "/fonts");
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return directories;
}

std::optional<std::string> findFontFile(std::string_view fileName,
                                        const std::vector<std::string>& directories) {
    namespace fs = std::filesystem;
    // Directory order outranks sub-folder order, so a match deep in an earlier directory beats a
    // direct match in a later one.
    for (const std::string& directory : directories) {
        for (const char* sub : kSubFolders) {
            const fs::path candidate = fs::path(directory) / sub / fs::path(fileName);
            std::error_code ec;
            // The error-code overload turns an unreadable or missing path into a plain miss
            // instead of an exception.
            if (fs::is_regular_file(candidate, ec)) {
                return candidate.lexically_normal().string();
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> interfaceFontFiles(const std::string& shippedFont,
                                            const std::vector<std::string>& directories) {
    std::vector<std::string> files;
    if (!shippedFont.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(shippedFont, ec)) {
            files.push_back(shippedFont);
        } else {
            Log::Warning("UI font: the game's font " + shippedFont + " is missing");
        }
    }
    // Looked up even when the shipped font exists, so that the loader has a second file if the
    // first fails to build. Its absence is logged only when the list would otherwise be empty.
    if (auto installed = findFontFile(kInstalledFontName, directories)) {
        files.push_back(std::move(*installed));
    } else if (files.empty()) {
        std::string searched;
        for (const std::string& d : directories) {
            searched += (searched.empty() ? "" : ", ") + d;
        }
        Log::Warning(std::string("UI font: ") + kInstalledFontName + " was not found (searched " +
                     (searched.empty() ? "no directories" : searched) + ")");
    }
    return files;
}

}  // namespace platform::ui
