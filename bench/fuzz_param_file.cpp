// libFuzzer target for the parameter file loader: any bytes as a ".mon" file, for both models.
// The loader reads from a path, so each input goes through a file in memory (/dev/shm).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "params/headless_param_page.h"
#include "params/param_file.h"

namespace {

using namespace kovra;

class SilentPage : public HeadlessParamPage {
public:
    void showMessage(const ParamMessage&) override {}
};

const std::string& inputPath() {
    static const std::string path = "/dev/shm/kovra-fuzz-" + std::to_string(getpid()) + ".mon";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        SilentPage page;
        loadParamFile(inputPath(), model, page);
    }
    return 0;
}
