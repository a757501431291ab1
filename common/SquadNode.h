/*
 * Holds a squad's strength, quality and picture behind overridden accessors and moves them to and
 * from one line of text. Read checks strength and quality before it replaces anything.
 */
#pragma once
// A squad of the order of battle (letter S): "id strength quality picture name".

#include <cstdint>

#include "common/UnitNode.h"

class SquadNode : public UnitNode {
public:
    using UnitNode::UnitNode;

    bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
              std::string& why) override;
    bool Write(std::ostream& out, int indent) const override;
    std::int32_t Kind() const override { return OobKind::kSquad; }
    // Stored as given: the range test is made in Read, so the caller must pass a valid quality.
    void SetQuality(std::int32_t quality) override { quality_ = quality; }
    std::int32_t Strength() const override { return strength_; }
    void SetStrength(std::int32_t strength) override { strength_ = strength; }
    std::int32_t Quality() const override { return quality_; }
    std::int32_t Picture() const override { return picture_; }
    void SetPicture(std::int32_t picture) override { picture_ = picture; }

private:
    std::int32_t strength_ = 1; // men
    std::int32_t quality_ = 4;
    std::int32_t picture_ = 0;
};
