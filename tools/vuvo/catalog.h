#pragma once
// What the tool says about an operation: its group, its inputs and outputs with units and meaning.
#include <string>
#include <vector>

#include "operations.h"
#include "units.h"

namespace vuvo {

enum class Group {
    PropertyAtPx,
    SaturatedAtPx,
    DerivativeAtPx,
    PropertyFromPair,
    QualitySolver,
    StateSolver,
    RecordAtPx,
    StateRecord,
    Constant,
    Metadata
};

Group groupOf(const Operation& op);
const char* groupTitle(Group g);
const std::vector<Group>& allGroups();

// The quantity an operation returns: "T" for T_px, "n_is" for n_is_px, "pc" for pc.
std::string outputStem(const Operation& op);
// One line on what a quantity is, e.g. "pressure" or "d(T)/dp at constant x".
std::string meaningOf(const std::string& quantity);
const char* statusMeaning(int status);

struct Quantity {
    std::string name, unit, meaning;
};

struct Description {
    std::string summary;
    std::vector<Quantity> inputs;
    std::vector<Quantity> outputs;
    bool hasStatus;
};

// Built by calling the operation once, so that a record's field list is the one it really fills.
Description describe(RefrigerantProperties::RefrigerantInterface& r, const Operation& op, const Units& units);
// "T_px(p [Pa], x [-]) -> T [K]"
std::string signature(const Operation& op, const Description& d);

} // namespace vuvo
