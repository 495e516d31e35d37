// Lists the range caption the dialog templates carry, one "address<TAB>caption" line per
// parameter that has one, for the template generator (scripts/make_templates.py), so the
// templates take their ranges from the parameter tables.
#include <cstdio>

#include "params/param_tables.h"
#include "params/range_captions.h"

int main() {
    for (int address = kovra::kFirstParamAddress; address <= kovra::kLastParamAddress; ++address) {
        if (const auto caption = kovra::templateRangeCaption(address)) {
            std::printf("%d\t%s\n", address, caption->c_str());
        }
    }
    return 0;
}
