// The program's name as the platform knows it: the caption of every message box, the
// application of the settings store, and the organisation the store is kept under.
#pragma once

namespace kovra::ui {

inline constexpr char kAppName[] = "Kovra";
inline constexpr char kSettingsOrganisation[] = "VARNHOLT";

}  // namespace kovra::ui
