#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace scenes {

/// What grows on or sits on a figure's head.
enum class HeadTop {
    bald,       ///< nothing: the skin shows
    shortHair,  ///< a cap of hair over the crown
    longHair,   ///< hair over the crown and down the back of the neck
    cap,        ///< a baseball cap with a peak to the front
    policeHat,  ///< a peaked police cap with a band
    beanie,     ///< a knitted hat pulled over the ears
};

/// Whether a figure is a man or a woman: it shapes the figure and chooses the voice of its
/// cry when it is hit.
enum class Gender {
    man,
    woman,
};

/// How a character looks: colours, proportions, head and clothing. Every figure is built from
/// the same primitives, so these values alone tell the characters apart at game distance.
struct CharacterLook {
    std::string name = "Character";  ///< object name of the built body
    Gender gender = Gender::man;
    platform::Color skin{0.85f, 0.66f, 0.52f, 1.0f};
    platform::Color hair{0.20f, 0.13f, 0.08f, 1.0f};    ///< hair, or the hat's colour
    platform::Color shirt{0.25f, 0.45f, 0.75f, 1.0f};   ///< torso and upper arms
    platform::Color sleeve{0.25f, 0.45f, 0.75f, 1.0f};  ///< forearms (skin for short sleeves)
    platform::Color trousers{0.20f, 0.22f, 0.30f, 1.0f};
    platform::Color shoes{0.10f, 0.10f, 0.10f, 1.0f};
    platform::Color accent{0.90f, 0.90f, 0.90f, 1.0f};  ///< belt, hat band, badge
    float height = 1.80f;  ///< metres from the soles to the top of the head
    float build = 1.0f;    ///< shoulder, hip and limb width factor (0.8 slim to 1.3 heavy)
    HeadTop headTop = HeadTop::shortHair;
    bool jacket = false;  ///< a longer, open coat over the shirt (accent-coloured front)
    bool badge = false;   ///< a small badge on the chest (police)
};

/// Keeps on a figure the look it was built with, for whoever builds the same person again (a
/// seated driver who is thrown out and goes on foot).
class WornLook : public platform::Component {
  public:
    explicit WornLook(CharacterLook worn) : look(std::move(worn)) {}
    CharacterLook look;  ///< as built
};

/// The four playable characters, in the order of the character selection.
const std::array<CharacterLook, 4>& playerLooks();
/// A pedestrian's look, varied by `seed`; the same seed and gender always give the same look.
/// Women are a little shorter and slighter and mostly wear their hair long.
CharacterLook pedestrianLook(std::uint32_t seed, Gender gender = Gender::man);
/// The police uniform, varied a little by `seed` (skin, height, build).
CharacterLook policeLook(std::uint32_t seed = 0, Gender gender = Gender::man);
/// The gender of the character drawn with `seed` when `womanShare` percent are women; the
/// same seed always gives the same answer.
Gender genderFor(std::uint32_t seed, float womanShare);

}  // namespace scenes
