/*
 * Makes the colours, sizes and clothing that figures are built from: four fixed player looks,
 * pedestrians and police varied by a seed, and a gender drawn from a seed. Each seeded function
 * starts a generator of its own from its arguments, so calls share no random state and can come in
 * any order. Inside a function the draws follow one another from that generator, so adding,
 * removing or reordering one changes the looks that existing seeds give.
 */
#include "scenes/prefabs/CharacterLook.h"

#include "platform/math/Random.h"

namespace scenes {
namespace {

using platform::Color;

constexpr Color kSkins[] = {
    {0.96f, 0.80f, 0.69f, 1.0f}, {0.87f, 0.67f, 0.52f, 1.0f}, {0.72f, 0.52f, 0.37f, 1.0f},
    {0.55f, 0.38f, 0.26f, 1.0f}, {0.38f, 0.26f, 0.18f, 1.0f},
};
constexpr Color kHair[] = {
    {0.08f, 0.06f, 0.05f, 1.0f}, {0.30f, 0.19f, 0.10f, 1.0f}, {0.62f, 0.45f, 0.22f, 1.0f},
    {0.85f, 0.74f, 0.45f, 1.0f}, {0.55f, 0.55f, 0.55f, 1.0f}, {0.55f, 0.20f, 0.08f, 1.0f},
};
constexpr Color kShirts[] = {
    {0.80f, 0.20f, 0.20f, 1.0f}, {0.20f, 0.50f, 0.80f, 1.0f}, {0.25f, 0.60f, 0.30f, 1.0f},
    {0.90f, 0.75f, 0.20f, 1.0f}, {0.55f, 0.30f, 0.65f, 1.0f}, {0.92f, 0.92f, 0.90f, 1.0f},
    {0.95f, 0.50f, 0.20f, 1.0f}, {0.15f, 0.15f, 0.17f, 1.0f}, {0.40f, 0.75f, 0.75f, 1.0f},
};
constexpr Color kTrousers[] = {
    {0.16f, 0.22f, 0.40f, 1.0f}, {0.12f, 0.12f, 0.13f, 1.0f}, {0.45f, 0.38f, 0.28f, 1.0f},
    {0.35f, 0.35f, 0.38f, 1.0f}, {0.30f, 0.40f, 0.55f, 1.0f},
};
constexpr Color kShoes[] = {
    {0.08f, 0.08f, 0.08f, 1.0f},
    {0.40f, 0.25f, 0.12f, 1.0f},
    {0.90f, 0.90f, 0.90f, 1.0f},
};

// Needs the integer Range to leave out its upper bound: with the five skins the index must stay
// within 0 to 4, and a draw of 5 would read past the array.
template <class T, std::size_t N>
const T& pick(platform::Random& random, const T (&items)[N]) {
    return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(N)))];
}

// Fields not assigned here keep the defaults of CharacterLook; the first player, for example,
// keeps the default shoes and a build of 1.0.
std::array<CharacterLook, 4> makePlayerLooks() {
    std::array<CharacterLook, 4> looks;

    // A tall man in a red jacket over a white shirt.
    CharacterLook& a = looks[0];
    a.name = "Player0";
    a.skin = kSkins[1];
    a.hair = kHair[0];
    a.shirt = {0.78f, 0.12f, 0.12f, 1.0f};
    a.sleeve = a.shirt;
    a.accent = {0.95f, 0.95f, 0.95f, 1.0f};
    a.trousers = {0.12f, 0.14f, 0.22f, 1.0f};
    a.jacket = true;
    a.headTop = HeadTop::shortHair;
    a.height = 1.84f;

    // A heavy-set man in a green tank top and a backwards-facing cap.
    CharacterLook& b = looks[1];
    b.name = "Player1";
    b.skin = kSkins[3];
    // With a cap on the head this colours the cap, as no hair is drawn under it.
    b.hair = {0.95f, 0.80f, 0.10f, 1.0f};
    b.shirt = {0.20f, 0.55f, 0.25f, 1.0f};
    // Bare forearms: the skin must be assigned before it is copied here.
    b.sleeve = b.skin;
    b.trousers = {0.40f, 0.35f, 0.25f, 1.0f};
    b.shoes = {0.92f, 0.92f, 0.92f, 1.0f};
    b.headTop = HeadTop::cap;
    b.build = 1.25f;
    b.height = 1.78f;

    // A slim woman with long blonde hair in a purple top.
    CharacterLook& c = looks[2];
    c.name = "Player2";
    c.gender = Gender::woman;
    c.skin = kSkins[0];
    c.hair = kHair[3];
    c.shirt = {0.60f, 0.25f, 0.70f, 1.0f};
    c.sleeve = c.skin;
    c.trousers = {0.10f, 0.10f, 0.12f, 1.0f};
    c.shoes = {0.70f, 0.10f, 0.15f, 1.0f};
    c.headTop = HeadTop::longHair;
    c.build = 0.85f;
    c.height = 1.70f;

    // A bald man in an orange hoodie and grey trousers.
    CharacterLook& d = looks[3];
    d.name = "Player3";
    d.skin = kSkins[4];
    d.shirt = {0.95f, 0.55f, 0.10f, 1.0f};
    d.sleeve = d.shirt;
    d.trousers = {0.45f, 0.45f, 0.48f, 1.0f};
    d.shoes = {0.15f, 0.15f, 0.15f, 1.0f};
    d.headTop = HeadTop::bald;
    d.build = 1.1f;
    d.height = 1.80f;
    return looks;
}

}  // namespace

const std::array<CharacterLook, 4>& playerLooks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<CharacterLook, 4> looks = makePlayerLooks();
    return looks;
}

CharacterLook pedestrianLook(std::uint32_t seed, Gender gender) {
    // The seed is widened before the shift; in 32 bits, shifting by 20 would drop its upper 20
    // bits. Seed 1 starts the generator at 0x70656473 ^ 0x100000 ^ 1 = 0x70756472.
    platform::Random random(0x70656473ull ^ (static_cast<std::uint64_t>(seed) << 20) ^ seed);
    const bool woman = gender == Gender::woman;
    CharacterLook look;
    look.name = "Pedestrian";
    look.gender = gender;
    look.skin = pick(random, kSkins);
    look.hair = pick(random, kHair);
    look.shirt = pick(random, kShirts);
    // Half the draws give long sleeves in the shirt's colour, the other half bare forearms.
    look.sleeve = random.value() < 0.5f ? look.shirt : look.skin;
    look.trousers = pick(random, kTrousers);
    look.shoes = pick(random, kShoes);
    look.accent = pick(random, kShirts);
    // The draws above do not depend on gender, so a man and a woman of the same seed share skin,
    // clothes and shoe colours and part ways from here on.
    look.height = woman ? random.Range(1.56f, 1.78f) : random.Range(1.62f, 1.92f);
    look.build = woman ? random.Range(0.8f, 1.0f) : random.Range(0.85f, 1.25f);
    // Repeated entries are weights: short hair has two chances in six here, and long hair three in
    // five in the women's list.
    constexpr HeadTop kTops[] = {HeadTop::shortHair, HeadTop::shortHair, HeadTop::longHair,
                                 HeadTop::bald,      HeadTop::cap,       HeadTop::beanie};
    constexpr HeadTop kWomensTops[] = {HeadTop::longHair, HeadTop::longHair, HeadTop::longHair,
                                       HeadTop::shortHair, HeadTop::beanie};
    look.headTop = woman ? pick(random, kWomensTops) : pick(random, kTops);
    // The hair colour doubles as the hat's colour, so a hat gets a clothing colour instead. This
    // extra draw happens for hats only, and the jacket draw below then uses the next number.
    if (look.headTop == HeadTop::cap || look.headTop == HeadTop::beanie) {
        look.hair = pick(random, kShirts);
    }
    look.jacket = random.value() < 0.3f;
    return look;
}

CharacterLook policeLook(std::uint32_t seed, Gender gender) {
    platform::Random random(0x706f6c69ull ^ seed);
    const bool woman = gender == Gender::woman;
    CharacterLook look;
    look.name = "Police";
    look.gender = gender;
    look.skin = pick(random, kSkins);
    // Colours the hat, since the police hat is drawn without hair.
    look.hair = {0.08f, 0.10f, 0.22f, 1.0f};
    look.shirt = {0.55f, 0.68f, 0.85f, 1.0f};
    look.sleeve = look.shirt;
    look.trousers = {0.08f, 0.10f, 0.22f, 1.0f};
    look.shoes = {0.05f, 0.05f, 0.05f, 1.0f};
    look.accent = {0.95f, 0.80f, 0.25f, 1.0f};
    look.headTop = HeadTop::policeHat;
    look.badge = true;
    look.height = woman ? random.Range(1.66f, 1.80f) : random.Range(1.74f, 1.90f);
    look.build = woman ? random.Range(0.9f, 1.05f) : random.Range(1.0f, 1.2f);
    return look;
}

Gender genderFor(std::uint32_t seed, float womanShare) {
    // Its own stream, so the gender does not follow the colours drawn from the same seed.
    platform::Random random(0x67656e64ull ^ (static_cast<std::uint64_t>(seed) << 24) ^ seed);
    // The share is in percent: a draw of 0.2 becomes 20, which is a woman at a share of 25 and a
    // man at a share of 20, as the comparison is strict.
    return random.value() * 100.0f < womanShare ? Gender::woman : Gender::man;
}

}  // namespace scenes
