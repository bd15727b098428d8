/*
 * Divides each ordinary block into lots, gives every lot a use and adds what that use needs to the
 * plan. planLots makes inner lots courtyards, hands out shops, garages and car parks over a
 * shuffled order, and leaves the rest as buildings. The builders work in a Frame, which measures
 * along and inward from the street, so one piece of code serves all four directions. All of them
 * draw from the one random sequence in the context, so adding, dropping or moving a draw changes
 * everything laid out after it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "scenes/city/PlanSteps.h"

namespace scenes::cityplan {
namespace {

constexpr float kAlley = 0.8f;        // half the gap between neighbouring buildings
constexpr float kBayWidth = 2.6f;     // a parking bay across
constexpr float kBayLength = 5.0f;    // and along
constexpr float kAisle = 6.0f;        // driving lane between rows of bays
constexpr float kShopFront = 14.0f;   // street front of a gun shop
constexpr float kGarageFront = 8.6f;  // street front of a garage: the bay and two side walls

// One lot of a building block, before it is given a use.
struct Lot {
    std::size_t block = 0;    // index into plan.blocks
    CityRect rect;            // its ground
    bool street = false;      // it touches the block's pavement
    Side side = Side::South;  // the street it faces (the first one, for corner lots)
    bool corner = false;      // it touches two streets
    // Indices 0 to 3 stand for south, north, west and east. Code here casts between these indices
    // and Side, so both must keep the same order.
    bool sides[4] = {};       // which of its sides are street sides (Side order)
};

// Coordinates along a lot's front: u runs along the street, v from the front inward.
struct Frame {
    // u grows east or north whichever way the lot faces, so it is not mirrored for opposite sides.
    // A negative v lies in front of the lot, on the pavement.
    CityRect rect;
    Side side;

    float u0() const { return alongX() ? rect.minX : rect.minZ; }
    float u1() const { return alongX() ? rect.maxX : rect.maxZ; }
    float depth() const { return alongX() ? rect.depth() : rect.width(); }
    bool alongX() const { return side == Side::South || side == Side::North; }
    // The world rectangle of u in [a0, a1], v in [b0, b1].
    CityRect at(float a0, float a1, float b0, float b1) const {
        // With a lot from z = 0 to 30, v from 0 to 12 gives z 0 to 12 facing south but 18 to 30
        // facing north. Swapping b0 and b1 for north and east keeps the minimum below the maximum.
        switch (side) {
            case Side::South:
                return {a0, rect.minZ + b0, a1, rect.minZ + b1};
            case Side::North:
                return {a0, rect.maxZ - b1, a1, rect.maxZ - b0};
            case Side::West:
                return {rect.minX + b0, a0, rect.minX + b1, a1};
            case Side::East:
                return {rect.maxX - b1, a0, rect.maxX - b0, a1};
        }
        return rect;
    }
    // The ground point at (u, v).
    platform::Vector3 point(float u, float v, float y) const {
        // A rectangle of no size has both corners on the wanted point, so at() does the direction
        // handling here too.
        const CityRect r = at(u, u, v, v);
        return {r.minX, y, r.minZ};
    }
};

const platform::Color kResidential[] = {
    {0.72f, 0.36f, 0.27f, 1}, {0.82f, 0.66f, 0.46f, 1}, {0.90f, 0.86f, 0.76f, 1},
    {0.60f, 0.68f, 0.74f, 1}, {0.80f, 0.52f, 0.36f, 1}, {0.66f, 0.58f, 0.50f, 1},
    {0.86f, 0.78f, 0.58f, 1}, {0.55f, 0.30f, 0.26f, 1}, {0.74f, 0.78f, 0.70f, 1},
};
const platform::Color kOffice[] = {
    {0.62f, 0.66f, 0.70f, 1}, {0.48f, 0.55f, 0.64f, 1}, {0.78f, 0.76f, 0.70f, 1},
    {0.40f, 0.46f, 0.52f, 1}, {0.70f, 0.72f, 0.76f, 1}, {0.56f, 0.62f, 0.58f, 1},
};

template <std::size_t N>
platform::Color pick(PlanContext& ctx, const platform::Color (&palette)[N]) {
    // The palette's size comes from its type, so a new colour needs no change here, though it does
    // alter the plan that a given config produces.
    return palette[static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(N)))];
}

// Cuts [lo, hi] into `parts` pieces of roughly equal size.
std::vector<float> cuts(PlanContext& ctx, float lo, float hi, int parts) {
    std::vector<float> at{lo};
    const float step = (hi - lo) / static_cast<float>(parts);
    for (int i = 1; i < parts; ++i) {
        // Each inner cut moves by at most 0.15 of a step, so cuts cannot cross: over 90 m in three
        // parts they fall at 25.5 to 34.5 and 55.5 to 64.5.
        at.push_back(lo + step * (static_cast<float>(i) + ctx.between(-0.15f, 0.15f)));
    }
    // The end is added as given, not computed, so the last lot meets the pavement without a
    // rounding gap.
    at.push_back(hi);
    return at;
}

std::vector<Lot> layOutLots(PlanContext& ctx) {
    std::vector<Lot> lots;
    for (std::size_t b = 0; b < ctx.plan.blocks.size(); ++b) {
        const BlockPlan& block = ctx.plan.blocks[b];
        if (block.kind != BlockKind::Buildings) {
            continue;
        }
        const CityRect& in = block.interior;
        const std::vector<float> xs = cuts(ctx, in.minX, in.maxX, ctx.between(2, 4));
        const std::vector<float> zs = cuts(ctx, in.minZ, in.maxZ, ctx.between(2, 4));
        const std::size_t cols = xs.size() - 1;
        const std::size_t rows = zs.size() - 1;
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < cols; ++c) {
                Lot lot;
                lot.block = b;
                lot.rect = {xs[c], zs[r], xs[c + 1], zs[r + 1]};
                // A lot is on the street where it lies on the edge of the block's table. Three by
                // three lots give four corners, four with a single street side and one inner lot.
                lot.sides[0] = r == 0;
                lot.sides[1] = r + 1 == rows;
                lot.sides[2] = c == 0;
                lot.sides[3] = c + 1 == cols;
                const int count = lot.sides[0] + lot.sides[1] + lot.sides[2] + lot.sides[3];
                lot.street = count > 0;
                lot.corner = count > 1;
                // Counting down lets the lowest index win, so a south-west corner lot faces south.
                for (int s = 3; s >= 0; --s) {
                    if (lot.sides[s]) {
                        lot.side = static_cast<Side>(s);
                    }
                }
                lots.push_back(lot);
            }
        }
    }
    return lots;
}

// The lot's building ground: pulled back from its neighbours, flush with the street.
CityRect buildableRect(const Lot& lot) {
    // Street sides stay on the building line; every other side gives up 0.8 m, and two neighbours
    // together leave a 1.6 m alley.
    CityRect r = lot.rect;
    r.minZ += lot.sides[0] ? 0.0f : kAlley;
    r.maxZ -= lot.sides[1] ? 0.0f : kAlley;
    r.minX += lot.sides[2] ? 0.0f : kAlley;
    r.maxX -= lot.sides[3] ? 0.0f : kAlley;
    return r;
}

void addLotGround(PlanContext& ctx, const CityRect& rect, Surface surface) {
    ctx.plan.ground.push_back({boxOn(rect, kGroundBottom, ctx.kerb), surface});
}

void addBuilding(PlanContext& ctx, const Lot& lot) {
    CityPlan& plan = ctx.plan;
    const CityConfig& c = plan.config;
    CityRect footprint = buildableRect(lot);
    // Deep lots of non-corner fronts keep a yard behind the building.
    if (!lot.corner) {
        const Frame f{footprint, lot.side};
        // A 30 m deep lot with a draw of 0.7 gets a 21 m building; at 15 m and 0.6, the 9 m result
        // is raised to 12. The min below then keeps a lot shallower than 12 m from being overrun.
        const float depth = std::max(12.0f, f.depth() * ctx.between(0.6f, 1.0f));
        footprint = f.at(f.u0(), f.u1(), 0.0f, std::min(depth, f.depth()));
    }
    // Taller toward the middle of the city.
    const float reach = std::hypot(plan.land.width(), plan.land.depth()) * 0.5f;
    const platform::Vector3 c0 = footprint.center();
    // Falls from 1 at the origin to 0 at about 71% of reach (1 / 1.4) and stays 0 beyond.
    const float t = 1.0f - std::min(1.0f, std::hypot(c0.x, c0.z) / reach * 1.4f);
    // With 2 to 20 floors, the limit is 20 at the centre, about 8.5 where t is 0.5, and 4.7 at the
    // outskirts.
    const float top = static_cast<float>(c.minFloors) +
                      static_cast<float>(c.maxFloors - c.minFloors) * (0.15f + 0.85f * t * t);
    // The rounded limit is only the upper end of the draw, so low buildings turn up in the centre
    // too. The inner max keeps the range from turning upside down.
    const int floors =
        ctx.between(c.minFloors, std::max(c.minFloors, static_cast<int>(std::lround(top))));

    BuildingPlan building;
    building.footprint = footprint;
    building.base = ctx.kerb;
    building.height = static_cast<float>(floors) * c.floorHeight + 0.6f;
    building.style =
        ctx.chance(floors > 8 ? 0.5f : 0.15f) ? BuildingStyle::Office : BuildingStyle::Residential;
    building.color =
        building.style == BuildingStyle::Office ? pick(ctx, kOffice) : pick(ctx, kResidential);
    // The chance is drawn only when both sides exceed 12 m, so the size tests also decide how many
    // random numbers a building uses.
    building.rooftopUnit =
        footprint.width() > 12.0f && footprint.depth() > 12.0f && ctx.chance(0.45f);
    building.front = outwardOf(lot.side);
    building.shopfront = ctx.chance(0.35f);
    plan.buildings.push_back(building);
}

// Measures the front after the alleys are taken off, so a 15.6 m lot between two neighbours has 14
// m.
float frontage(const Lot& lot) {
    const Frame f{buildableRect(lot), lot.side};
    return f.u1() - f.u0();
}

// The lot cut along its front into a middle unit `width` wide and what lies either side of it;
// the sides where the pieces meet are alleys, not streets.
struct FrontSplit {
    Lot left;
    Lot unit;
    Lot right;
};

FrontSplit splitFront(const Lot& lot, float width) {
    const Frame f{lot.rect, lot.side};
    // The unit sits in the middle: a 30 m front cut for a 14 m shop gives pieces of 8, 14 and 8 m.
    const float uc = (f.u0() + f.u1()) * 0.5f;
    const float a = uc - width * 0.5f;
    const float b = uc + width * 0.5f;
    FrontSplit split{lot, lot, lot};
    split.left.rect = f.at(f.u0(), a, 0.0f, f.depth());
    split.unit.rect = f.at(a, b, 0.0f, f.depth());
    split.right.rect = f.at(b, f.u1(), 0.0f, f.depth());
    // Pieces lower along u face the unit on their high side and the other way round.
    const int high = f.alongX() ? static_cast<int>(Side::East) : static_cast<int>(Side::North);
    const int low = f.alongX() ? static_cast<int>(Side::West) : static_cast<int>(Side::South);
    // Clearing these flags makes buildableRect pull both pieces back from the cut, so a 14 m unit
    // ends up as a 12.4 m building.
    split.left.sides[high] = false;
    split.unit.sides[high] = false;
    split.unit.sides[low] = false;
    split.right.sides[low] = false;
    return split;
}

// Ordinary buildings either side of a special unit, where there is room for one.
void addNeighbours(PlanContext& ctx, const FrontSplit& split) {
    for (const Lot* piece : {&split.left, &split.right}) {
        // An 8 m piece keeps 6.4 m after its alleys and is built on; a 7 m piece keeps 5.4 m and
        // stays open ground.
        if (frontage(*piece) >= 6.0f) {
            addBuilding(ctx, *piece);
        }
    }
}

void addShop(PlanContext& ctx, const Lot& lot) {
    CityPlan& plan = ctx.plan;
    const float pw = plan.config.pavementWidth;
    const Frame f{buildableRect(lot), lot.side};
    ShopPlan shop;
    shop.building.footprint = f.at(f.u0(), f.u1(), 0.0f, std::min(14.0f, f.depth()));
    shop.building.base = ctx.kerb;
    shop.building.height = 5.2f;
    shop.building.color = {0.30f, 0.30f, 0.33f, 1};
    const float uc = (f.u0() + f.u1()) * 0.5f;
    shop.door = f.point(uc, 0.0f, ctx.kerb);
    shop.outward = outwardOf(lot.side);
    // Negative v puts the area on the pavement: 5 m wide, from the building line to 0.3 m short of
    // the kerb.
    const CityRect area = f.at(uc - 2.5f, uc + 2.5f, -(pw - 0.3f), 0.0f);
    shop.area = boxOn(area, ctx.kerb, ctx.kerb + 2.5f);
    plan.shops.push_back(shop);
    ctx.keepClear.push_back({shop.door + shop.outward * (pw * 0.5f), 4.0f});
}

void addGarage(PlanContext& ctx, const Lot& lot) {
    CityPlan& plan = ctx.plan;
    const float pw = plan.config.pavementWidth;
    const Frame f{buildableRect(lot), lot.side};
    GaragePlan garage;
    const float height = garage.doorHeight + 1.4f;
    // The bay is 9 m deep by default, so 3 m are left for the solid part behind it. The depth test
    // in planLots guarantees room for both.
    const float depth = std::min(f.depth(), garage.bayDepth + 3.0f);
    const float bay = garage.doorWidth + 0.4f;
    const float uc = (f.u0() + f.u1()) * 0.5f;
    const float b0 = uc - bay * 0.5f;
    const float b1 = uc + bay * 0.5f;
    const float floor = ctx.kerb;
    // Left side, right side, back, and the piece over the bay from the top of the door up to the
    // roof. The space below that last box stays empty so a vehicle can drive in.
    garage.walls = {
        boxOn(f.at(f.u0(), b0, 0.0f, depth), floor, floor + height),
        boxOn(f.at(b1, f.u1(), 0.0f, depth), floor, floor + height),
        boxOn(f.at(b0, b1, garage.bayDepth, depth), floor, floor + height),
        boxOn(f.at(b0, b1, 0.0f, garage.bayDepth), floor + garage.doorHeight, floor + height)};
    garage.color = pick(ctx, kResidential);
    garage.door = f.point(uc, 0.0f, floor);
    garage.outward = outwardOf(lot.side);
    // Reaches from 1 m inside the bay to 1.5 m past the pavement. It starts below road level, so a
    // vehicle still on the carriageway is inside it.
    garage.trigger = boxOn(f.at(b0, b1, -(pw + 1.5f), 1.0f), -0.2f, floor + 3.0f);
    plan.garages.push_back(garage);
    ctx.keepClear.push_back({garage.door + garage.outward * (pw * 0.5f), 4.0f});
}

void addCarPark(PlanContext& ctx, const Lot& lot) {
    CityPlan& plan = ctx.plan;
    const Frame f{lot.rect, lot.side};
    CarParkPlan park;
    park.area = lot.rect;
    park.baysAlongX = !f.alongX();
    // Cars face away from the street: on a south-facing lot they look north, which is yaw 0.
    const float yaw = platform::EulerAngles(platform::LookRotation(-outwardOf(lot.side))).y;
    // Rows are placed from the back toward the street, 11 m apart. A 25 m deep lot gets rows at
    // 19.5 to 24.5 and 8.5 to 13.5; a third would come closer than 1 m to the front, so the loop
    // ends.
    for (float top = f.depth() - 0.5f; top - kBayLength >= 1.0f; top -= kBayLength + kAisle) {
        for (float u = f.u0() + 1.0f; u + kBayWidth <= f.u1() - 1.0f; u += kBayWidth) {
            park.bays.push_back(
                {f.point(u + kBayWidth * 0.5f, top - kBayLength * 0.5f, ctx.kerb), yaw});
        }
    }
    plan.carParks.push_back(park);
    const float uc = (f.u0() + f.u1()) * 0.5f;
    // Covers the whole front and 1 m more at each end, since cars may cross the pavement anywhere
    // along it.
    ctx.keepClear.push_back({f.point(uc, -plan.config.pavementWidth * 0.5f, ctx.kerb),
                             (f.u1() - f.u0()) * 0.5f + 1.0f});
}

void addCourtyard(PlanContext& ctx, const Lot& lot) {
    // Courtyard lots touch no street, so all four sides give up the alley, as buildableRect would
    // do.
    const CityRect yard = lot.rect.shrunk(kAlley);
    ctx.plan.courtyards.push_back(yard);
    const int trees = ctx.between(1, 3);
    for (int i = 0; i < trees; ++i) {
        TreePlan tree;
        // The braces guarantee that x is drawn before z; the arguments of an ordinary function
        // call have no fixed order, which could change the plan between compilers.
        tree.position = {ctx.between(yard.minX + 2.0f, yard.maxX - 2.0f), ctx.kerb,
                         ctx.between(yard.minZ + 2.0f, yard.maxZ - 2.0f)};
        tree.scale = ctx.between(0.8f, 1.2f);
        tree.variant = ctx.random.Range(0, 3);
        ctx.plan.trees.push_back(tree);
    }
}

// Deterministic shuffle with the plan's random sequence.
void shuffle(PlanContext& ctx, std::vector<std::size_t>& order) {
    // Swaps each place, from the last down, with a random one at or before it. The result of
    // std::shuffle can differ between standard libraries, so it would not give the same city
    // everywhere.
    for (std::size_t i = order.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(i)));
        std::swap(order[i - 1], order[j]);
    }
}

enum class Use { Building, Shop, Garage, CarPark, Courtyard };

// Gives `wanted` street lots that pass `fits` the use `use`; with `spread`, at most one per
// block. Logs when the city has no room for all of them.
void assign(const std::vector<Lot>& lots, std::vector<Use>& uses,
            const std::vector<std::size_t>& order, int wanted, Use use, bool spread,
            bool (*fits)(const Lot&), const char* what) {
    // Belongs to this one call, so a block can hold a shop and a garage, but not two shops.
    std::vector<std::size_t> usedBlocks;
    int placed = 0;
    for (std::size_t i : order) {
        if (placed == wanted) {
            break;
        }
        const Lot& lot = lots[i];
        // Only lots still marked Building can be claimed, so an earlier call keeps what it took.
        // Corner lots are passed over, which leaves exactly one street side for the use to face.
        if (uses[i] != Use::Building || !lot.street || lot.corner || !fits(lot)) {
            continue;
        }
        if (spread &&
            std::find(usedBlocks.begin(), usedBlocks.end(), lot.block) != usedBlocks.end()) {
            continue;
        }
        uses[i] = use;
        usedBlocks.push_back(lot.block);
        ++placed;
    }
    if (placed < wanted) {
        platform::Log::Warning("City plan: room for only " + std::to_string(placed) + " of " +
                               std::to_string(wanted) + " " + what);
    }
}

}  // namespace

void planLots(PlanContext& ctx) {
    const CityConfig& c = ctx.plan.config;
    const std::vector<Lot> lots = layOutLots(ctx);
    std::vector<Use> uses(lots.size(), Use::Building);
    for (std::size_t i = 0; i < lots.size(); ++i) {
        // Inner lots exist only in blocks cut into at least three by three.
        if (!lots[i].street) {
            uses[i] = Use::Courtyard;
        }
    }
    std::vector<std::size_t> order(lots.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Without the shuffle, the special uses would fill up the first blocks in the south-west.
    shuffle(ctx, order);
    // The order of these calls is a priority: shops choose first, and garages and car parks take
    // what is left. The tests must capture nothing, as assign takes a plain function pointer.
    assign(
        lots, uses, order, c.gunShops, Use::Shop, true,
        [](const Lot& l) { return frontage(l) >= kShopFront; }, "gun shops");
    assign(
        lots, uses, order, c.garages, Use::Garage, true,
        [](const Lot& l) {
            const Frame f{buildableRect(l), l.side};
            // 13 m leaves room for the 9 m bay and the 3 m behind it.
            return frontage(l) >= kGarageFront && f.depth() >= 13.0f;
        },
        "garages");
    assign(
        lots, uses, order, c.carParks, Use::CarPark, true,
        [](const Lot& l) {
            const Frame f{l.rect, l.side};
            // The depth test ensures at least one row: on a 7 m lot it lies between 1.5 and 6.5 m
            // from the street.
            return frontage(l) >= 16.0f && f.depth() >= kBayLength + 2.0f;
        },
        "car parks");

    // Builds in lot order, not in shuffled order, so the plan's lists run block by block.
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const Lot& lot = lots[i];
        switch (uses[i]) {
            case Use::Building:
                // The ground covers the full lot and not just the footprint, so alleys and back
                // yards have a floor as well.
                addLotGround(ctx, lot.rect, Surface::Lot);
                addBuilding(ctx, lot);
                break;
            case Use::Shop: {
                addLotGround(ctx, lot.rect, Surface::Lot);
                // Cuts the full lot, not the buildable part, because each piece takes off its own
                // alleys later.
                const FrontSplit split = splitFront(lot, kShopFront);
                addShop(ctx, split.unit);
                addNeighbours(ctx, split);
                break;
            }
            case Use::Garage: {
                addLotGround(ctx, lot.rect, Surface::Lot);
                const FrontSplit split = splitFront(lot, kGarageFront);
                addGarage(ctx, split.unit);
                addNeighbours(ctx, split);
                break;
            }
            case Use::CarPark:
                addLotGround(ctx, lot.rect, Surface::Asphalt);
                addCarPark(ctx, lot);
                break;
            case Use::Courtyard:
                addLotGround(ctx, lot.rect, Surface::Grass);
                addCourtyard(ctx, lot);
                break;
        }
    }
}

}  // namespace scenes::cityplan
