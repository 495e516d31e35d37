// The application object: the program's start-up, its one modal main window and its end.
//
// In this order: finish a restart hand-over (wait up to 10 s for the previous instance; if it
// does not end, leave at once with exit code 0 and without touching the profile), bring up Qt,
// make sure the default log folder exists, read the profile, choose the language and install its
// library and Qt's own translations, set VersionText and AppTitle, run the main window modally,
// write the profile back. --help and --version are answered before any of it.
#pragma once

namespace kovra {

struct AppProfile;
struct LaunchOptions;

class CKovraApp {
public:
    // Returns the process's exit code, always 0.
    int run(int argc, char** argv);

private:
    void runMainWindow(AppProfile& profile, const LaunchOptions& options);
};

}  // namespace kovra
