#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace game {

/// A container that maps keys to values and enumerates (key, value) pairs in its own order.
template <class M>
concept DictionaryLike = std::ranges::range<M> && requires(M& m, const typename M::key_type& k) {
    typename M::key_type;
    typename M::mapped_type;
    { m.find(k) != std::ranges::end(m) } -> std::convertible_to<bool>;
};

/// Small stateless helpers on strings, durations, object names, dictionaries, arrays and
/// delayed actions. An absent string is an empty `std::optional<std::string>`.
struct Extends {
    Extends() = delete;

    // Strings -------------------------------------------------------------------------
    /// The value of the last character when it is a decimal digit; 0 otherwise, and for an
    /// empty or absent string.
    static int LastCharToInt(const std::optional<std::string>& s);
    /// `length` characters drawn uniformly from the positions of the alphabet `custom`
    /// followed by the enabled sets (digits, lower case, upper case, ASCII punctuation);
    /// absent when `length` ≤ 0. Throws std::invalid_argument when a positive length meets
    /// an empty alphabet.
    static std::optional<std::string> GetRandomString(int length, bool useNum, bool useLow,
                                                      bool useUpp, bool useSpe,
                                                      const std::optional<std::string>& custom);
    /// `s` unchanged when `length` ≤ 0; otherwise `s` (absent counts as empty) followed by
    /// `length` random digits and lower-case letters.
    static std::optional<std::string> AddString(const std::optional<std::string>& s, int length);

    // Durations and names -------------------------------------------------------------
    /// Seconds as "HH:MM:SS", whole days dropped; a negative duration is logged and shown as
    /// "00:00:00".
    static std::string Sec_to_HHMMSS(int duration);
    /// The names of the object and its ancestors up to the root, joined with "-", with every
    /// "-" stripped from both ends of the result.
    static std::string GetParentsName(const platform::Transform& tr);

    // Delayed actions -----------------------------------------------------------------
    /// Runs `task` once after `delay` seconds of game time as a routine of `behaviour`, so it
    /// never runs if the behaviour's object is destroyed or deactivated first. Does nothing
    /// for an empty task.
    static void DelayDo(platform::Behaviour& behaviour, std::function<void()> task, float delay);
    /// The routine behind `DelayDo`: waits `delay` seconds of scaled game time, then invokes
    /// `task`.
    static platform::Routine DoTask(std::function<void()> task, float delay);

    // Dictionaries --------------------------------------------------------------------
    /// The first key, in enumeration order, whose value equals `v`; the key type's default
    /// value when none does.
    template <DictionaryLike Map>
    static typename Map::key_type GetKeyByValue(const Map& dictionary,
                                                const typename Map::mapped_type& v);
    /// Same; an absent dictionary throws std::invalid_argument.
    template <DictionaryLike Map>
    static typename Map::key_type GetKeyByValue(const Map* dictionary,
                                                const typename Map::mapped_type& v);
    /// Replaces the value of an existing entry and returns true; false (and no entry added)
    /// when the dictionary is empty or has no entry for `key`.
    template <DictionaryLike Map>
    static bool UpdateDicValue(Map& dictionary, const typename Map::key_type& key,
                               const typename Map::mapped_type& value);
    /// Same; false for an absent dictionary.
    template <DictionaryLike Map>
    static bool UpdateDicValue(Map* dictionary, const typename Map::key_type& key,
                               const typename Map::mapped_type& value);

    // Arrays and equality -------------------------------------------------------------
    /// Whether the array holds an element equal to `value` (false for an empty array).
    template <std::ranges::input_range Array, class T>
    static bool IsContains(const Array& array, const T& value);
    /// Same; an absent array throws std::invalid_argument.
    template <std::ranges::input_range Array, class T>
    static bool IsContains(const Array* array, const T& value);
    /// Whether `a` equals `b` under the type's own equality.
    template <class T>
    static bool Comparer(const T& a, const T& b);
};

template <DictionaryLike Map>
typename Map::key_type Extends::GetKeyByValue(const Map& dictionary,
                                              const typename Map::mapped_type& v) {
    for (const auto& [key, value] : dictionary) {
        if (Comparer(value, v)) {
            return key;
        }
    }
    return typename Map::key_type{};
}

template <DictionaryLike Map>
typename Map::key_type Extends::GetKeyByValue(const Map* dictionary,
                                              const typename Map::mapped_type& v) {
    if (dictionary == nullptr) {
        throw std::invalid_argument("GetKeyByValue needs a dictionary, got none");
    }
    return GetKeyByValue(*dictionary, v);
}

template <DictionaryLike Map>
bool Extends::UpdateDicValue(Map& dictionary, const typename Map::key_type& key,
                             const typename Map::mapped_type& value) {
    const auto entry = dictionary.find(key);
    if (entry == std::ranges::end(dictionary)) {
        return false;
    }
    entry->second = value;
    return true;
}

template <DictionaryLike Map>
bool Extends::UpdateDicValue(Map* dictionary, const typename Map::key_type& key,
                             const typename Map::mapped_type& value) {
    return dictionary != nullptr && UpdateDicValue(*dictionary, key, value);
}

template <std::ranges::input_range Array, class T>
bool Extends::IsContains(const Array& array, const T& value) {
    for (const auto& element : array) {
        if (element == value) {
            return true;
        }
    }
    return false;
}

template <std::ranges::input_range Array, class T>
bool Extends::IsContains(const Array* array, const T& value) {
    if (array == nullptr) {
        throw std::invalid_argument("IsContains needs an array, got none");
    }
    return IsContains(*array, value);
}

template <class T>
bool Extends::Comparer(const T& a, const T& b) {
    return std::equal_to<T>{}(a, b);
}

}  // namespace game
