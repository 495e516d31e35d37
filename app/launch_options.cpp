/*
 * Reads --demo and --extra-port pairs from the arguments and turns them back into a list, so a
 * restarted instance gets the same options.
 */
#include "app/launch_options.h"

namespace kovra {

namespace {

constexpr char kDemoOption[] = "--demo";
constexpr char kExtraPortOption[] = "--extra-port";

}  // namespace

QStringList LaunchOptions::arguments() const {
    QStringList list;
    if (demo) list << QString::fromUtf8(kDemoOption);
    for (const std::string& path : extraPorts) {
        list << QString::fromUtf8(kExtraPortOption) << QString::fromStdString(path);
    }
    return list;
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == kDemoOption) {
            options.demo = true;
        } else if (args[i] == kExtraPortOption && i + 1 < args.size()) {
            // ++i consumes the path. A trailing --extra-port without a path is ignored, and a
            // repeated --demo only sets the flag again.
            options.extraPorts.push_back(args[++i]);
        }
    }
    return options;
}

}  // namespace kovra
