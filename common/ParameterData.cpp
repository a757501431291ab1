/*
 * Holds the rule parameters as one array of integers addressed by the Param indices: the
 * constructor fills it with defaults, Read lays a file's numbers over whatever is there, and the
 * loss methods pass a low and high pair from it to RandomLoss. Read does not go back to the
 * defaults first, so an object that is read into twice keeps earlier values wherever the second
 * file is shorter or older. Each loss draws from the shared random generator, so the number and
 * order of the calls affect later draws.
 */
#include "common/ParameterData.h"

#include <cmath>
#include <limits>

#include "common/Random.h"

namespace {

// Does no range check of its own: first + count must not exceed kCount.
void Fill(std::array<std::int32_t, Param::kCount>& v, int first, int count, std::int32_t value) {
    for (int i = first; i < first + count; ++i)
        v[i] = value;
}

} // namespace

// Both numbers are drawn before any return, so a call uses up two draws even when base is 0 or the
// result is clamped. With base 1000 and the range 6 to 60, lo is 0.6 and hi is 6.0; u1 = 0.5 gives
// d = 3.3, which becomes 4 when u2 is below 0.3 and 3 otherwise.
int RandomLoss(double base, std::int32_t low, std::int32_t high) {
    const double u1 = RandomUniform();
    const double u2 = RandomUniform();
    const double lo = base * low / 10000.0;
    const double hi = base * high / 10000.0;
    const double d = lo + u1 * (hi - lo);
    // Keep the conversion defined for results beyond the integer range.
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // Written as a negated comparison so that a NaN also ends here instead of reaching the cast.
    // Past this test d is below 2147483647, so its whole part is at most 2147483646 and adding one
    // cannot overflow.
    if (!(d < kMax))
        return std::numeric_limits<int>::max();
    if (!(d > kMin))
        return std::numeric_limits<int>::min();
    const double whole = std::trunc(d);
    return static_cast<int>(whole) + (u2 < d - whole ? 1 : 0);
}

// These values also serve older files: a version-1 file read into a fresh object leaves smoke
// height 20, jungle fire allowed and tunnel cost 3 from here.
ParameterData::ParameterData() {
    using namespace Param;
    auto& v = values_;
    v[kVersion] = kCurrentVersion;
    v[kStackingMax] = 40;
    v[kRoadStacking] = 10;
    v[kInfantryAllowance] = 24;
    v[kElevationCost] = 12;
    v[kFromGroundCost] = 3;
    v[kFlyingMoveCost] = 3;
    v[kNavalMoveCost] = 3;
    v[kTurnDelta] = 5;
    v[kFireLow] = 6;
    v[kFireHigh] = 60;
    v[kAttackLow] = 24;
    v[kAttackHigh] = 240;
    v[kDefendLow] = 12;
    v[kDefendHigh] = 120;
    Fill(v, kTerrainHeight, kTerrainCount, 0);
    Fill(v, kInfantryTerrainCost, kTerrainCount, 1);
    Fill(v, kWheeledTerrainCost, kTerrainCount, 1);
    Fill(v, kTrackedTerrainCost, kTerrainCount, 1);
    Fill(v, kInfantryHexsideCost, kHexsideLayerCount, 0);
    Fill(v, kWheeledHexsideCost, kHexsideLayerCount, 0);
    Fill(v, kTrackedHexsideCost, kHexsideLayerCount, 0);
    Fill(v, kInfantryConditions, kConditionCount, 100);
    Fill(v, kTrackedConditions, kConditionCount, 100);
    Fill(v, kWheeledConditions, kConditionCount, 100);
    v[kInfantryProtection] = 4;
    Fill(v, kTerrainProtection, kTerrainCount, 0);
    Fill(v, kHexsideProtection, kHexsideLayerCount, 0);
    v[kElevationProtection] = 0;
    v[kInfantryAssault] = 20;
    v[kHardVehicleArmor] = 24;
    v[kVehicleInfantry] = 10;
    v[kImprovedProtection] = 8;
    v[kTrenchProtection] = 16;
    v[kBunkerProtection] = 24;
    v[kPillboxProtection] = 32;
    v[kImmobileProbability] = 10;
    v[kMoveImmobileFactor] = 600;
    v[kFlyingHeight] = 30;
    v[kVehicleFireFactor] = 50;
    v[kSmokeHeight] = 20;
    v[kTunnelMoveCost] = 3;
    jungleIndirectFire_ = true;
}

bool ParameterData::Read(std::istream& in) {
    using namespace Param;
    // Saved before reading because the values are overwritten in place, and the two divisors may
    // have to be put back at the end.
    const std::int32_t oldArmor = values_[kHardVehicleArmor];
    const std::int32_t oldImmobile = values_[kMoveImmobileFactor];

    // Each value is stored only when it was read whole.
    auto one = [&](int index) {
        // A failed extraction can still write to its target (0, or the nearest limit on overflow),
        // so the number goes through a local first.
        std::int32_t value = 0;
        if (!(in >> value).fail())
            values_[index] = value;
        return !in.fail();
    };
    auto block = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            if (!one(i))
                return false;
        return true;
    };

    // The lambda lets any failed step leave the reading early while the version and divisor steps
    // below still run.
    const bool ok = [&] {
        if (!block(kVersion, 1) || !block(kStackingMax, 8))
            return false;
        // The file has the defend pair before the attack pair, the reverse of their indices, so
        // this cannot be one block of six.
        for (const int i : {kFireLow, kFireHigh, kDefendLow, kDefendHigh, kAttackLow, kAttackHigh})
            if (!one(i))
                return false;
        for (const int first :
             {kTerrainHeight, kInfantryTerrainCost, kWheeledTerrainCost, kTrackedTerrainCost})
            if (!block(first, kTerrainCount))
                return false;
        for (const int first : {kInfantryHexsideCost, kWheeledHexsideCost, kTrackedHexsideCost})
            if (!block(first, kHexsideLayerCount))
                return false;
        // Wheeled comes before tracked in the file, though its indices (173 on) lie after the
        // tracked ones (168 on).
        for (const int first : {kInfantryConditions, kWheeledConditions, kTrackedConditions})
            if (!block(first, kConditionCount))
                return false;
        if (!one(kInfantryProtection) || !one(kElevationProtection))
            return false;
        if (!block(kTerrainProtection, kTerrainCount) ||
            !block(kHexsideProtection, kHexsideLayerCount))
            return false;
        // One run of consecutive indices, 222 to 232, so 11 values; renumbering a constant in
        // between changes what the file's numbers are stored as.
        if (!block(kInfantryAssault, kVehicleFireFactor - kInfantryAssault + 1))
            return false;
        const std::int32_t version = values_[kVersion];
        if (version > 1) {
            if (!one(kSmokeHeight))
                return false;
            std::int32_t jungle = 0;
            if ((in >> jungle).fail())
                return false;
            jungleIndirectFire_ = jungle != 0;
        }
        if (version > 2 && !one(kTunnelMoveCost))
            return false;
        return true;
    }();

    // Must follow the version tests above, which need the file's own number. It is set after a
    // failed read too.
    values_[kVersion] = kCurrentVersion;
    // The assault rules divide by the hard vehicle armor value and the immobilisation roll
    // by the move immobile factor: a file that sets either to 0 or below is refused.
    bool divisorsOk = true;
    // Only the refused divisor goes back; the file's other values stay although the result is
    // false.
    if (values_[kHardVehicleArmor] <= 0) {
        values_[kHardVehicleArmor] = oldArmor;
        divisorsOk = false;
    }
    if (values_[kMoveImmobileFactor] <= 0) {
        values_[kMoveImmobileFactor] = oldImmobile;
        divisorsOk = false;
    }
    return ok && divisorsOk;
}

int ParameterData::FireLoss(double base) const {
    return RandomLoss(base, values_[Param::kFireLow], values_[Param::kFireHigh]);
}

// The factor scales the base before rounding: base 200 with the range 6 to 60 gives a loss between
// 0.6 and 6, rounded once.
int ParameterData::ScaledFireLoss(double base) const {
    return RandomLoss(5 * base, values_[Param::kFireLow], values_[Param::kFireHigh]);
}

int ParameterData::AttackLoss(double base) const {
    return RandomLoss(base, values_[Param::kAttackLow], values_[Param::kAttackHigh]);
}

int ParameterData::DefendLoss(double base) const {
    return RandomLoss(base, values_[Param::kDefendLow], values_[Param::kDefendHigh]);
}
