#include "sim/param_store.h"

#include "sim/driver_constants.h"

namespace kovra::sim {

ParamStore::ParamStore(ModelKind model) : model_(model) {
    // Only the constant fields of the shared table are copied: its values belong to the page.
    const ParamTable table = paramTable(model);
    // The driver answers every parameter the tool reads: the Read list (readFlag) and the
    // page's entries, which the read-back after an initialise asks for, the unused ones included.
    for (int i = 0; i < kParamCount; ++i) {
        const int32_t readable = table[i].readFlag | table[i].showFlag;
        entries_[i] = Entry{readable, table[i].minValue, table[i].maxValue, 0};
    }
    restoreFactoryDefaults();
}

bool ParamStore::exists(int address) {
    return address >= kFirstParamAddress && address <= kLastParamAddress;
}

std::optional<uint16_t> ParamStore::read(int address) const {
    if (!exists(address)) return std::nullopt;
    const Entry& entry = entries_[paramIndexOfAddress(address)];
    if (entry.readable == 0) return std::nullopt;
    return static_cast<uint16_t>(entry.value);
}

WriteResult ParamStore::write(int address, uint16_t word) {
    if (address == kInitializeAddress && word == 0) {
        restoreFactoryDefaults();
        return WriteResult::Ok;
    }
    if (!exists(address)) return WriteResult::Ng;
    Entry& entry = entries_[paramIndexOfAddress(address)];
    const int32_t value = static_cast<int16_t>(word);
    if (value < entry.minValue || value > entry.maxValue) return WriteResult::Ng;
    entry.value = value;
    return WriteResult::Ok;
}

void ParamStore::restoreFactoryDefaults() {
    for (Entry& entry : entries_) entry.value = 0;
    for (const FactoryDefaultRun& run : kFactoryDefaults) {
        const int32_t first = model_ == kModelRx11 ? run.rx11Value : run.rx12Value;
        for (int address = run.firstAddress; address <= run.lastAddress; ++address) {
            entries_[paramIndexOfAddress(address)].value =
                first + run.step * (address - run.firstAddress);
        }
    }
}

int32_t ParamStore::value(int address) const {
    return entries_[paramIndexOfAddress(address)].value;
}

ModelSettings ParamStore::modelSettings() const {
    return ModelSettings{
        .accelerationTimeS = value(kAccelerationTimeAddress) * kRampTimeUnitS,
        .decelerationTimeS = value(kDecelerationTimeAddress) * kRampTimeUnitS,
        .stopTimeS = value(kStopTimeAddress) * kRampTimeUnitS,
        .commTimeoutS = value(kCommTimeoutAddress) * kCommTimeoutUnitS,
    };
}

}  // namespace kovra::sim
