/*
 * General helpers for text, names and delayed calls. GetRandomString joins the requested character
 * sets into one alphabet, seeds a new generator from the kernel and picks by position; AddString
 * builds on it with a fixed alphabet. DelayDo filters out empty tasks and hands the others to the
 * DoTask coroutine. The functions keep no state between calls.
 */
#include "game/util/Extends.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"

namespace game {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The 32 printable ASCII characters from '!' to '~' that are neither digits nor letters, in
// code order.
std::string punctuation() {
    std::string out;
    for (char c = '!'; c <= '~'; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter) {
            out.push_back(c);
        }
    }
    return out;
}

// Four bytes from the kernel's cryptographic source, read as a little-endian signed 32-bit
// integer. Retries interrupted or short reads; any other failure is an error rather than a
// silently weak seed.
std::int32_t cryptoSeed() {
    // getrandom may deliver fewer bytes than asked, so `filled` marks where the next read
    // continues.
    unsigned char bytes[4];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(),
                                    "GetRandomString could not read the system random source");
        }
        filled += static_cast<std::size_t>(got);
    }
    // Each byte is widened to unsigned before its shift, because a byte of 128 or more shifted by
    // 24 would not fit a signed int. Bytes 1, 2, 0, 0 give 1 + 512 = 513.
    const std::uint32_t raw =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(raw);
}

std::string twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// Looks at the final character alone: "Lane7" gives 7, "Lane12" gives 2 and "7a" gives 0.
int Extends::LastCharToInt(const std::optional<std::string>& s) {
    if (!s || s->empty()) {
        return 0;
    }
    const char last = s->back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::optional<std::string> Extends::GetRandomString(int length, bool useNum, bool useLow,
                                                    bool useUpp, bool useSpe,
                                                    const std::optional<std::string>& custom) {
    // Tested before the alphabet is built, so a length of 0 with no sets enabled returns absent
    // instead of throwing.
    if (length <= 0) {
        return std::nullopt;
    }
    std::string alphabet = custom.value_or("");
    if (useNum) {
        alphabet += kDigits;
    }
    if (useLow) {
        alphabet += kLower;
    }
    if (useUpp) {
        alphabet += kUpper;
    }
    if (useSpe) {
        alphabet += punctuation();
    }
    if (alphabet.empty()) {
        throw std::invalid_argument("GetRandomString needs a non-empty alphabet for length " +
                                    std::to_string(length));
    }

    // A fresh generator per call, so no sequence is shared between callers.
    platform::Random random(static_cast<std::uint64_t>(static_cast<std::int64_t>(cryptoSeed())));
    const int size = static_cast<int>(alphabet.size());
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // The draw is by position, so a repeated character weighs more: custom "00" plus the
        // digits has 12 positions, and '0' holds 3 of them.
        out.push_back(alphabet[static_cast<std::size_t>(random.Range(0, size))]);
    }
    return out;
}

std::optional<std::string> Extends::AddString(const std::optional<std::string>& s, int length) {
    if (length <= 0) {
        return s;
    }
    // The dereference has a value to read: length is positive here and the alphabet holds 36
    // characters, so GetRandomString returns a string or throws.
    return s.value_or("") + *GetRandomString(length, true, true, false, false, std::nullopt);
}

std::string Extends::Sec_to_HHMMSS(int duration) {
    if (duration < 0) {
        platform::Log::Warning("Sec_to_HHMMSS got a negative duration (" +
                               std::to_string(duration) + " s); showing 00:00:00");
        duration = 0;
    }
    // 90061 seconds is 25 h 1 min 1 s; the remainder by 24 drops the day and the result is
    // "01:01:01".
    const int hours = duration / 3600 % 24;
    const int minutes = duration / 60 % 60;
    const int seconds = duration % 60;
    if (hours > 0) {
        return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    }
    if (minutes > 0) {
        return "00:" + twoDigits(minutes) + ":" + twoDigits(seconds);
    }
    return "00:00:" + twoDigits(seconds);
}

std::string Extends::GetParentsName(const platform::Transform& tr) {
    std::string joined;
    // Walks from the object up to the root, so the child's name comes first: a Wheel under Car
    // gives "Wheel-Car-" before trimming.
    for (const platform::Transform* t = &tr; t != nullptr; t = t->parent()) {
        joined += t->gameObject().name();
        joined += '-';
    }
    // Trimming removes the separator left by the loop, along with dashes that belong to the outer
    // names. Nothing is left when the names are empty or consist of dashes, hence the empty
    // result.
    const std::size_t first = joined.find_first_not_of('-');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = joined.find_last_not_of('-');
    return joined.substr(first, last - first + 1);
}

void Extends::DelayDo(platform::Behaviour& behaviour, std::function<void()> task, float delay) {
    if (!task) {
        return;
    }
    behaviour.StartCoroutine(DoTask(std::move(task), delay));
}

// The task is taken by value so that the coroutine frame owns it during the wait; a reference
// could outlive the caller's object.
platform::Routine Extends::DoTask(std::function<void()> task, float delay) {
    co_await platform::WaitForSeconds(delay);
    // DelayDo has already refused empty tasks, so this test serves direct callers of DoTask.
    if (task) {
        task();
    } else {
        platform::Log::Warning("DoTask has no task to run");
    }
}

}  // namespace game
