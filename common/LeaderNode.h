/*
 * Supplies the leader's answers to the UnitNode interface: quality and picture are stored here,
 * while id and name are inherited.
 */
#pragma once
// A leader of the order of battle (letter L): "id quality picture name".

#include <cstdint>

#include "common/UnitNode.h"

class LeaderNode : public UnitNode {
public:
    using UnitNode::UnitNode;

    bool Read(std::istream& in, const WeaponTable& weapons, const VehicleTable& vehicles,
              std::string& why) override;
    bool Write(std::ostream& out, int indent) const override;
    std::int32_t Kind() const override { return OobKind::kLeader; }
    // Stores the value as given; the range is checked in Read.
    void SetQuality(std::int32_t quality) override { quality_ = quality; }
    // Fixed at one, whatever the quality, and so absent from the text line.
    std::int32_t Strength() const override { return 1; }
    std::int32_t Quality() const override { return quality_; }
    std::int32_t Picture() const override { return picture_; }
    void SetPicture(std::int32_t picture) override { picture_ = picture; }

private:
    std::int32_t quality_ = 0;
    std::int32_t picture_ = 0;
};
