#pragma once
// The table of every operation the tool can call, built from the slot list so that it can never
// disagree with the interface.
#include <string>
#include <utility>
#include <vector>

#include "RefrigerantInterface.h"

namespace vuvo {

using Field = std::pair<const char*, double>;

struct Result {
    bool hasValue = false;
    double value = 0.0;
    bool hasStatus = false;
    int status = 0;
    std::vector<Field> fields; // a record's fields, or the (p, x) of a solver
    std::string text;          // text queries
};

using Caller = void (*)(RefrigerantProperties::RefrigerantInterface&, const double* args, Result& out);

// How an operation answers: one number; one number and a status (the quality solvers); a record with
// a status; the (p, x) of a state solver with a status; a text; fields without a status.
enum class Shape { Value, ValueWithStatus, Record, StatePair, Text, Fields };

struct Operation {
    const char* name;
    int arity;
    Shape shape;
    Caller call;
};

const std::vector<Operation>& operations();
const Operation* findOperation(const std::string& name);

// The input quantities an operation name carries in its suffix, e.g. "px_TdTsh" -> {"T", "dTsh"}.
std::vector<std::string> inputQuantities(const std::string& name, int arity);

} // namespace vuvo
