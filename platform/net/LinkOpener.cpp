/*
 * Turns a link into an address the desktop can open and hands that address over. OpenURL looks up
 * the world's opener, open has desktopAddressFor check and rewrite the link, and an accepted
 * address is recorded, then either logged or passed to a child process. Children are remembered by
 * process id; finished ones are collected at the next launch and on destruction.
 */
#include "platform/net/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace platform::net {
namespace {

constexpr std::string_view kStoreDetails = "market://details?";
constexpr std::string_view kStoreWebDetails = "https://play.google.com/store/apps/details?";

// Only the text is lowered before comparing, so the prefix must be given in lower case; a link
// starting with HTTPS then matches too.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

bool hasUnsafeCharacter(const std::string& link) {
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars they would count
    // as below 0x20.
    for (const unsigned char c : link) {
        if (c <= 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> desktopAddressFor(const std::string& link, std::string* why) {
    auto refuse = [why](const char* reason) -> std::optional<std::string> {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    if (link.empty()) {
        return refuse("the link is empty");
    }
    if (hasUnsafeCharacter(link)) {
        return refuse("the link holds white space or control characters");
    }
    if (startsWith(link, "http://") || startsWith(link, "https://")) {
        return link;
    }
    if (startsWith(link, kStoreDetails)) {
        // Both prefixes end at the question mark, so the query, such as id=abc, carries over
        // unchanged.
        return std::string(kStoreWebDetails) + link.substr(kStoreDetails.size());
    }
    return refuse("only http, https and store details links are opened");
}

LinkOpener::~LinkOpener() {
    reapFinished();
}

LinkOpener& LinkOpener::install(World& world, Mode mode) {
    return world.services().emplace<LinkOpener>(mode);
}

bool LinkOpener::open(const std::string& link) {
    std::string why;
    const auto address = desktopAddressFor(link, &why);
    if (!address) {
        Log::Warning("Link not opened (" + why + "): " + link);
        return false;
    }
    opened_.push_back(*address);
    if (mode_ == Mode::LogOnly) {
        Log::Info("Link: would open " + *address);
        return true;
    }
    reapFinished();
    std::string program = "xdg-open";
    std::string argument = *address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        Log::Warning("Link: cannot start the desktop opener for " + *address);
        return false;
    }
    children_.push_back(child);
    Log::Info("Link: opened " + *address);
    // True means only that the opener process started; its exit status is not looked at.
    return true;
}

void LinkOpener::reapFinished() {
    std::erase_if(children_, [](int child) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 for a child still running, which stays listed; a
        // collected child or an error (-1) drops the entry.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

bool OpenURL(World& world, const std::string& link) {
    if (auto* opener = world.services().find<LinkOpener>()) {
        return opener->open(link);
    }
    Log::Warning("Link not opened (this run has no link opener): " + link);
    return false;
}

}  // namespace platform::net
