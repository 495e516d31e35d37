// The simulated driver's own parameter memory: one value per address 30 to 149, checked against
// the model's table (read flag and range) the way the driver refuses requests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "params/param_tables.h"
#include "sim/driver_model.h"

namespace kovra::sim {

enum class WriteResult { Ok, Ng };

class ParamStore {
public:
    // Starts with the factory defaults of `model`.
    explicit ParamStore(ModelKind model);

    // The value as the read reply carries it (16-bit two's complement), or nothing for NG: an
    // address outside 30 to 149 or one that is not readable.
    std::optional<uint16_t> read(int address) const;
    // NG for an address outside 30 to 149 or a value (taken as signed 16-bit) outside the
    // entry's range. Writing 0 to the initialise address restores the factory defaults.
    WriteResult write(int address, uint16_t word);
    void restoreFactoryDefaults();

    int32_t value(int address) const;
    // The ramp and time-out parameters in seconds, for the motor model.
    ModelSettings modelSettings() const;

private:
    struct Entry {
        int32_t readable;
        int32_t minValue;
        int32_t maxValue;
        int32_t value;
    };

    static bool exists(int address);

    ModelKind model_;
    std::array<Entry, kParamCount> entries_;
};

}  // namespace kovra::sim
